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

}  // namespace

Descriptor openToRewrite(const FilePlace& place, FileError& error) {
    // Opening it for writing asks the system whether the saver may. A link put in its place since
    // the walk is not followed; another file is judged again as what it is.
    Descriptor fd(::openat(place.folder.get(), place.name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid()) error = errno == ELOOP || errno == ENXIO ? FileError{FileFault::Replaced} : lastError();
    return fd;
}

FileError readAt(const Descriptor& file, std::string& bytes, uint64_t at) {
    const ssize_t n = ::pread(file.get(), bytes.data(), bytes.size(), static_cast<off_t>(at));
    return n == static_cast<ssize_t>(bytes.size()) ? FileError{} : FileError{FileFault::DeviceError};
}

FileError writeAt(const Descriptor& file, std::string_view bytes, uint64_t at) {
    while (!bytes.empty()) {
        const ssize_t n = ::pwrite(file.get(), bytes.data(), bytes.size(), static_cast<off_t>(at));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return lastError();
        if (n == 0) return {FileFault::DeviceError};
        bytes.remove_prefix(static_cast<size_t>(n));
        at += static_cast<uint64_t>(n);
    }
    return {};
}

FileError cutTo(const Descriptor& file, uint64_t size) {
    return ::ftruncate(file.get(), static_cast<off_t>(size)) == 0 ? FileError{} : lastError();
}

FileError flushFile(const Descriptor& file) { return ::fsync(file.get()) == 0 ? FileError{} : lastError(); }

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
