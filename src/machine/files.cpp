#include "machine/files.h"

#include "machine/failure.h"

size_t readInput(const InputFile& file, const std::string& name, void* out, size_t n) {
    const size_t got = std::fread(out, 1, n, file.get());
    if (std::ferror(file.get())) fail(readFailure(name));
    return got;
}

std::string readFileStart(const std::string& name, size_t maxBytes) {
    const InputFile file = openInput(name);
    std::string bytes(maxBytes, '\0');
    bytes.resize(readInput(file, name, bytes.data(), maxBytes));
    return bytes;
}
