#include "machine/files.h"

#include <filesystem>

#include "machine/failure.h"
#include "machine/path_text.h"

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

std::string readFileEnd(const std::string& name, size_t maxBytes, bool& cut) {
    const InputFile file = openInput(name);
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(pathOfUtf8(name), ec);
    if (ec) fail(readFailure(name));
    cut = size > maxBytes;
    // From the end, so that the offset is small whatever the file's size.
    if (cut && std::fseek(file.get(), -static_cast<long>(maxBytes), SEEK_END) != 0) fail(readFailure(name));
    std::string bytes(cut ? maxBytes : static_cast<size_t>(size), '\0');
    bytes.resize(readInput(file, name, bytes.data(), bytes.size()));
    return bytes;
}
