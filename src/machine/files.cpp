/*
 * Reads pieces of named files through C streams and hands a failing read or seek to failReading,
 * which does not return. The readers of a file's start and end open it themselves, make a string
 * as long as the most they may get, let readInput fill it and shrink it to what came.
 */
#include "machine/files.h"

#include <cerrno>
#include <filesystem>

#include "machine/failure.h"
#include "machine/file_fault.h"
#include "machine/path_text.h"

void failReading(const std::string& name, const FileError& error) { fail(readFailure(name, causeOf(error, "Fehler"))); }

size_t readInput(const InputFile& file, const std::string& name, void* out, size_t n) {
    // Cleared so that an earlier call's error is not reported; EIO stands in when the stream fails
    // without setting errno.
    errno = 0;
    const size_t got = std::fread(out, 1, n, file.get());
    if (std::ferror(file.get())) failReading(name, faultOfErrno(errno != 0 ? errno : EIO));
    return got;
}

std::string readFileStart(const std::string& name, size_t maxBytes, FileIdentity* read) {
    const InputFile file = openInput(name);
    if (read) *read = identityOf(file);
    std::string bytes(maxBytes, '\0');
    bytes.resize(readInput(file, name, bytes.data(), maxBytes));
    return bytes;
}

std::string readFileEnd(const std::string& name, size_t maxBytes, bool& cut) {
    const InputFile file = openInput(name);
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(pathOfUtf8(name), ec);
    if (ec) failReading(name, faultOfErrno(ec.value()));
    // With maxBytes 100, a file of 100 bytes is not cut; one of 250 is, and reading starts at byte
    // 150.
    cut = size > maxBytes;
    // From the end, so that the offset is small whatever the file's size.
    if (cut && std::fseek(file.get(), -static_cast<long>(maxBytes), SEEK_END) != 0)
        failReading(name, faultOfErrno(errno));
    std::string bytes(cut ? maxBytes : static_cast<size_t>(size), '\0');
    bytes.resize(readInput(file, name, bytes.data(), bytes.size()));
    return bytes;
}
