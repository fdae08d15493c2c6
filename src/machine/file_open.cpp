// Opening a file to read, through POSIX.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "machine/failure.h"
#include "machine/files.h"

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
