#include "machine/save_steps.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "machine/save_temporaries.h"

namespace {

FileError lastError() { return faultOfErrno(errno); }

// The mode a new file gets: what the umask leaves of rw-rw-rw-.
mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// So the rename itself survives the machine being switched off.
void flushFolder(const Descriptor& folder) {
    const Descriptor listing(::openat(folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Some file systems cannot flush a folder; the file itself is already on the disk.
    if (listing.valid()) ::fsync(listing.get());
}

// The temporary file's mode and group: those of the file it replaces, or a new file's mode.
FileError carryOver(const Descriptor& temporary, const Descriptor* old, bool& keepRefused) {
    if (!old) return ::fchmod(temporary.get(), newFileMode()) == 0 ? FileError{} : lastError();
    struct stat was {};
    struct stat made {};
    if (::fstat(old->get(), &was) != 0 || ::fstat(temporary.get(), &made) != 0) return lastError();
    if (made.st_gid != was.st_gid && ::fchown(temporary.get(), static_cast<uid_t>(-1), was.st_gid) != 0) {
        keepRefused = true;
        return lastError();
    }
    return ::fchmod(temporary.get(), was.st_mode & 07777) == 0 ? FileError{} : lastError();
}

// Opening it for writing asks the system whether the saver may. A link put in its place since the
// walk is not followed; another file is judged again as what it is; O_NONBLOCK keeps a FIFO from
// waiting.
Descriptor openNotFollowing(const FilePlace& place, int flags, FileError& error) {
    Descriptor fd(::openat(place.folder.get(), place.name.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600));
    if (!fd.valid()) error = errno == ELOOP || errno == ENXIO ? FileError{FileFault::Replaced} : lastError();
    return fd;
}

}  // namespace

Descriptor openToRewrite(const FilePlace& place, FileError& error) { return openNotFollowing(place, O_RDWR, error); }

Descriptor openToAppend(const FilePlace& place, FileError& error) {
    return openNotFollowing(place, O_RDWR | O_APPEND | (place.exists ? 0 : O_CREAT), error);
}

FileError replaceByNewFile(const FilePlace& place, std::string_view bytes, Descriptor* old, bool& keepRefused,
                           FileIdentity& made) {
    std::string temporary;
    FileError error;
    Descriptor fd = makeTemporary(place.folder, place.name, temporary, error);
    if (!fd.valid()) return error;
    error = carryOver(fd, old, keepRefused);
    if (!error) error = writeAt(fd, bytes, 0);
    if (!error) error = flushFile(fd);
    FileEntry entry;
    if (!error) error = describeOpenFile(fd, entry);
    if (!error && ::close(fd.release()) != 0) error = lastError();
    if (!error && ::renameat(place.folder.get(), temporary.c_str(), place.folder.get(), place.name.c_str()) != 0)
        error = lastError();
    if (error) {
        ::unlinkat(place.folder.get(), temporary.c_str(), 0);
        return error;
    }
    flushFolder(place.folder);
    made = entry.identity;
    return {};
}
