// Adding to a file at its end through POSIX.
#include "machine/append_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "machine/file_write.h"

int openForAppending(const std::filesystem::path& file, AppendFile& out) {
    // O_NONBLOCK keeps a FIFO in the file's place from waiting for a reader.
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0600);
    if (fd < 0) return errno;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return ENXIO;  // no file that lines are added to
    }
    closeAppendFile(out);
    out.handle = fd;
    out.sizeAtOpen = static_cast<uint64_t>(info.st_size);
    return 0;
}

int appendBytes(AppendFile& file, std::string_view bytes) {
    if (!file.open()) return EBADF;
    return writeWhole(file.handle, bytes);
}

int syncToDisk(AppendFile& file) {
    if (!file.open()) return EBADF;
    return ::fsync(static_cast<int>(file.handle)) == 0 ? 0 : errno;
}

void closeAppendFile(AppendFile& file) {
    if (!file.open()) return;
    ::close(static_cast<int>(file.handle));
    file.handle = -1;
}
