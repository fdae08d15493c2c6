// Adding to a file at its end through POSIX, past the same link rules as a save.
#include "machine/append_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "machine/file_write.h"
#include "machine/path_walk.h"

namespace {

FileError lastError() { return faultOfErrno(errno); }

// The first n bytes and the last one of the open file of the size.
FileError readEnds(int fd, uint64_t size, size_t n, AppendFile& out) {
    out.start.assign(static_cast<size_t>(std::min<uint64_t>(n, size)), '\0');
    if (::pread(fd, out.start.data(), out.start.size(), 0) != static_cast<ssize_t>(out.start.size()))
        return {FileFault::DeviceError};
    out.last = '\n';
    if (size > 0 && ::pread(fd, &out.last, 1, static_cast<off_t>(size - 1)) != 1) return {FileFault::DeviceError};
    return {};
}

}  // namespace

FileError openForAppending(const std::filesystem::path& file, size_t startBytes, AppendFile& out) {
    FilePlace place;
    if (const FileError error = walkPath(file, place)) return error;
    if (const FileError error = place.exists ? mayWrite(place, place.entry) : mayMake(place)) return error;
    // A link put in its place since the walk is not followed; O_NONBLOCK keeps a FIFO from waiting.
    const int flags = O_RDWR | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (place.exists ? 0 : O_CREAT);
    Descriptor fd(::openat(place.folder.get(), place.name.c_str(), flags, 0600));
    if (!fd.valid()) return errno == ELOOP ? FileError{FileFault::Replaced} : lastError();
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return lastError();
    if (const FileError error = mayWrite(place, info)) return error;
    AppendFile opened;
    if (const FileError error = readEnds(fd.get(), static_cast<uint64_t>(info.st_size), startBytes, opened)) return error;
    opened.handle = fd.release();
    opened.sizeAtOpen = static_cast<uint64_t>(info.st_size);
    out = std::move(opened);
    return {};
}

FileError syncToDisk(AppendFile& file) {
    if (!file.open()) return faultOfErrno(EBADF);
    return ::fsync(static_cast<int>(file.handle)) == 0 ? FileError{} : lastError();
}

void closeAppendFile(AppendFile& file) {
    if (!file.open()) return;
    ::close(static_cast<int>(file.handle));
    file.handle = -1;
}
