#include "machine/files.h"

#include <cerrno>

#include "machine/failure.h"

InputFile openInput(const std::string& name) {
    errno = 0;
    InputFile file(std::fopen(name.c_str(), "rb"));
    if (!file) fail(errno == ENOENT ? fileNotFound(name) : readFailure(name));
    return file;
}

size_t readInput(const InputFile& file, const std::string& name, void* out, size_t n) {
    const size_t got = std::fread(out, 1, n, file.get());
    if (std::ferror(file.get())) fail(readFailure(name));
    return got;
}
