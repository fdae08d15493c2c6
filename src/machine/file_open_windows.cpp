// Opening a file to read, on Windows: the UTF-8 name as UTF-16, so any folder name works.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>

#include "machine/failure.h"
#include "machine/files.h"
#include "machine/path_text.h"

InputFile openInput(const std::string& name) {
    // Not inherited by anything the game might start; a device name (CON, NUL) is no regular file.
    const int fd = ::_wopen(pathOfUtf8(name).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (fd < 0) fail(errno == ENOENT ? fileNotFound(name) : readFailure(name));
    struct _stat64 info {};
    if (::_fstat64(fd, &info) != 0 || (info.st_mode & _S_IFMT) != _S_IFREG) {
        ::_close(fd);
        fail(readFailure(name));
    }
    InputFile file(::_fdopen(fd, "rb"));
    if (!file) {
        ::_close(fd);
        fail(readFailure(name));
    }
    return file;
}
