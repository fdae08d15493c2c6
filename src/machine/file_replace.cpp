#include "machine/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "machine/file_attributes.h"
#include "machine/path_walk.h"
#include "machine/save_temporaries.h"

namespace fs = std::filesystem;

namespace {

FileIdentity identityOf(const struct stat& info) {
    return {static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
}

FileError lastError() { return faultOfErrno(errno); }

FileError writeAllAt(int fd, std::string_view bytes, off_t at) {
    while (!bytes.empty()) {
        const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return lastError();
        if (n == 0) return {FileFault::DeviceError};
        bytes.remove_prefix(static_cast<size_t>(n));
        at += n;
    }
    return {};
}

// The mode a new file gets: what the umask leaves of rw-rw-rw-.
mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// So the rename itself survives the machine being switched off.
void flushFolder(int folder) {
    const Descriptor listing(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Some file systems cannot flush a folder; the file itself is already on the disk.
    if (listing.valid()) ::fsync(listing.get());
}

// The open file rewritten with the bytes, its size cut to theirs, flushed; on a failure the bytes it
// held before are written back.
FileError rewriteInPlace(int fd, std::string_view bytes, const struct stat& info) {
    std::string old(std::min(static_cast<size_t>(info.st_size), bytes.size()), '\0');
    if (::pread(fd, old.data(), old.size(), 0) != static_cast<ssize_t>(old.size())) return {FileFault::DeviceError};
    FileError error = writeAllAt(fd, bytes, 0);
    if (!error && static_cast<size_t>(info.st_size) > bytes.size() && ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0)
        error = lastError();
    if (!error && ::fsync(fd) != 0) error = lastError();
    if (error) {
        writeAllAt(fd, old, 0);
        [[maybe_unused]] const int cut = ::ftruncate(fd, info.st_size);
        ::fsync(fd);
    }
    return error;
}

// Into a new temporary file beside the name: the mode and group, the bytes, flushed to the disk; then
// renamed over the name. A group the saver may not give (not one of the saver's) sets `groupRefused`.
FileError replaceByNewFile(const FilePlace& place, std::string_view bytes, mode_t mode, const gid_t* group,
                           bool& groupRefused) {
    std::string temporary;
    Descriptor fd = makeTemporary(place.folder.get(), place.name, temporary);
    if (!fd.valid()) return lastError();
    struct stat made {};
    FileError error = ::fstat(fd.get(), &made) == 0 ? FileError{} : lastError();
    if (!error && group && made.st_gid != *group && ::fchown(fd.get(), static_cast<uid_t>(-1), *group) != 0) {
        groupRefused = true;
        error = lastError();
    }
    if (!error && ::fchmod(fd.get(), mode) != 0) error = lastError();
    if (!error) error = writeAllAt(fd.get(), bytes, 0);
    if (!error && ::fsync(fd.get()) != 0) error = lastError();
    if (!error && ::close(fd.release()) != 0) error = lastError();
    if (!error && ::renameat(place.folder.get(), temporary.c_str(), place.folder.get(), place.name.c_str()) != 0)
        error = lastError();
    if (error) {
        ::unlinkat(place.folder.get(), temporary.c_str(), 0);
        return error;
    }
    flushFolder(place.folder.get());
    return {};
}

// The identity of the file the name now holds (after a rename, the new one).
void noteWritten(const FilePlace& place, std::optional<FileIdentity>& read) {
    struct stat info {};
    if (::fstatat(place.folder.get(), place.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) read = identityOf(info);
}

FileError makeNewFile(const FilePlace& place, std::string_view bytes, std::optional<FileIdentity>& read) {
    bool groupRefused = false;
    const FileError error = replaceByNewFile(place, bytes, newFileMode(), nullptr, groupRefused);
    if (!error) noteWritten(place, read);
    return error;
}

FileError writeExistingFile(const FilePlace& place, std::string_view bytes, std::optional<FileIdentity>& read) {
    // Opening it for writing asks the system whether the saver may. A link put in its place since
    // the walk is not followed; another file is judged again as what it is.
    const Descriptor fd(::openat(place.folder.get(), place.name.c_str(),
                                 O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid()) return errno == ELOOP || errno == ENXIO ? FileError{FileFault::Replaced} : lastError();
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return lastError();
    if (const FileError error = mayWrite(place, info)) return error;

    // The saver's own file, not shared and without attributes, loses nothing to a replacement, and
    // the replacement is whole at every instant. Another file of the saver's in its place (another
    // copy of the game saved meanwhile) is replaced as well: nobody else's file is touched.
    if (info.st_uid == ::geteuid() && info.st_nlink == 1 && !hasExtendedAttributes(fd.get())) {
        bool groupRefused = false;
        const FileError error = replaceByNewFile(place, bytes, info.st_mode & 07777, &info.st_gid, groupRefused);
        if (!error) noteWritten(place, read);
        if (!groupRefused) return error;
    }
    // Any other file keeps its owner, group, mode, links and attributes by being rewritten, and so
    // only when it is the very file that was read.
    if (read && *read != identityOf(info)) return {FileFault::Replaced};
    if (const FileError error = rewriteInPlace(fd.get(), bytes, info)) return error;
    read = identityOf(info);
    return {};
}

}  // namespace

FileError replaceFile(const fs::path& file, std::string_view bytes, std::optional<FileIdentity>& read) {
    FilePlace place;
    if (const FileError error = walkPath(file, place)) return error;
    if (const FileError error = place.exists ? mayWrite(place, place.entry) : mayMake(place)) return error;
    // Only in a folder the save may write to: a refused save changes nothing anywhere.
    removeStaleTemporaries(place.folder.get(), place.name);
    return place.exists ? writeExistingFile(place, bytes, read) : makeNewFile(place, bytes, read);
}

