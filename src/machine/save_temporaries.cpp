/*
 * Creates exclusively named temporary files in an open folder and sweeps out stale ones, working
 * relative to the folder's descriptor so that a renamed path cannot redirect either.
 */
#include "machine/save_temporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "machine/temporary_names.h"

Descriptor makeTemporary(const Descriptor& folder, const std::string& name, std::string& temporary, FileError& error) {
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        temporary = drawTemporaryName(name);
        Descriptor fd(::openat(folder.get(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (fd.valid()) return fd;
        // O_EXCL makes a taken name fail with EEXIST, the one error another draw can cure.
        if (errno != EEXIST) break;
    }
    error = faultOfErrno(errno);
    return Descriptor();
}

void removeStaleTemporaries(const Descriptor& folder, const std::string& name) {
    // A descriptor of its own, because fdopendir takes it over and closedir closes it, while the
    // caller's folder stays open.
    const int listing = ::openat(folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return;
    DIR* dir = ::fdopendir(listing);
    if (!dir) {
        ::close(listing);
        return;
    }
    const time_t now = std::time(nullptr);
    while (const dirent* e = ::readdir(dir)) {
        if (!isTemporaryOf(e->d_name, name)) continue;
        struct stat info {};
        if (::fstatat(listing, e->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        // A link fails S_ISREG, being examined unfollowed; a modification time in the future gives
        // a negative age, so that file stays.
        if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid() || now - info.st_mtime <= kStaleTemporarySeconds) continue;
        ::unlinkat(listing, e->d_name, 0);
    }
    ::closedir(dir);
}
