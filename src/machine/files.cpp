#include "machine/files.h"

#include <cerrno>

#include "machine/failure.h"
#include "machine/file_fault.h"

size_t readInput(const InputFile& file, const std::string& name, void* out, size_t n) {
    errno = 0;
    const size_t got = std::fread(out, 1, n, file.get());
    if (std::ferror(file.get())) fail(readFailure(name, causeOf(faultOfErrno(errno != 0 ? errno : EIO), "Fehler")));
    return got;
}

std::string readFileStart(const std::string& name, size_t maxBytes, FileIdentity* read) {
    const InputFile file = openInput(name);
    if (read) *read = identityOf(file);
    std::string bytes(maxBytes, '\0');
    bytes.resize(readInput(file, name, bytes.data(), maxBytes));
    return bytes;
}
