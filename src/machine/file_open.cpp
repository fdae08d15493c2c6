// Opening a file to read, through POSIX.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "machine/failure.h"
#include "machine/file_fault.h"
#include "machine/files.h"

namespace {

// Why the name cannot be opened: a link to nothing is there, only its target is missing.
[[noreturn]] void failOpening(const std::string& name, int error) {
    struct stat link {};
    if (error != ENOENT) failReading(name, faultOfErrno(error));
    if (::lstat(name.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) failReading(name, {FileFault::DanglingLink});
    fail(fileNotFound(name));
}

}  // namespace

InputFile openInput(const std::string& name) {
    // O_NONBLOCK keeps a FIFO in the file's place from waiting for a writer for ever; only a regular
    // file is read, so the flag changes nothing for what is read afterwards.
    const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) failOpening(name, errno);
    struct stat info {};
    const int statError = ::fstat(fd, &info) == 0 ? 0 : errno;
    if (statError != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        if (statError != 0) failReading(name, faultOfErrno(statError));
        failReading(name, {S_ISDIR(info.st_mode) ? FileFault::FolderInPlace : FileFault::NotRegular});
    }
    InputFile file(::fdopen(fd, "rb"));
    if (!file) {
        const int error = errno;
        ::close(fd);
        failReading(name, faultOfErrno(error));
    }
    return file;
}

FileIdentity identityOf(const InputFile& file) {
    struct stat info {};
    if (::fstat(::fileno(file.get()), &info) != 0) return {};
    return {static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
}
