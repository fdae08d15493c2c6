#include "machine/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "machine/failure.h"

InputFile openInput(const std::string& name) {
    // O_NONBLOCK keeps a FIFO in the file's place from waiting for a writer for ever; only a regular
    // file is read, so the flag changes nothing for what is read afterwards.
    const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) fail(errno == ENOENT ? fileNotFound(name) : readFailure(name));
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        fail(readFailure(name));
    }
    InputFile file(::fdopen(fd, "rb"));
    if (!file) {
        ::close(fd);
        fail(readFailure(name));
    }
    return file;
}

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
    struct stat info {};
    if (::fstat(::fileno(file.get()), &info) != 0) fail(readFailure(name));
    const auto size = static_cast<uint64_t>(info.st_size);
    cut = size > maxBytes;
    if (cut && ::fseeko(file.get(), static_cast<off_t>(size - maxBytes), SEEK_SET) != 0) fail(readFailure(name));
    std::string bytes(cut ? maxBytes : static_cast<size_t>(size), '\0');
    bytes.resize(readInput(file, name, bytes.data(), bytes.size()));
    return bytes;
}
