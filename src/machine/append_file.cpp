#include "machine/append_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "machine/file_errors.h"

AppendFile::AppendFile(AppendFile&& other) noexcept
    : descriptor(std::exchange(other.descriptor, -1)), sizeAtOpen(other.sizeAtOpen) {}

AppendFile& AppendFile::operator=(AppendFile&& other) noexcept {
    if (this != &other) {
        closeAppendFile(*this);
        descriptor = std::exchange(other.descriptor, -1);
        sizeAtOpen = other.sizeAtOpen;
    }
    return *this;
}

AppendFile::~AppendFile() { closeAppendFile(*this); }

int openForAppending(const std::filesystem::path& file, AppendFile& out) {
    // O_NONBLOCK keeps a FIFO in the file's place from waiting for a reader.
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0600);
    if (fd < 0) return errno;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return EINVAL;
    }
    closeAppendFile(out);
    out.descriptor = fd;
    out.sizeAtOpen = static_cast<uint64_t>(info.st_size);
    return 0;
}

int appendBytes(AppendFile& file, std::string_view bytes) {
    if (file.descriptor < 0) return EBADF;
    return writeWhole(file.descriptor, bytes);
}

int syncToDisk(AppendFile& file) {
    if (file.descriptor < 0) return EBADF;
    return ::fsync(file.descriptor) == 0 ? 0 : errno;
}

void closeAppendFile(AppendFile& file) {
    if (file.descriptor < 0) return;
    ::close(file.descriptor);
    file.descriptor = -1;
}
