#include "machine/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "machine/file_write.h"

namespace fs = std::filesystem;

namespace {

// Links may point on to further links; a loop gives ELOOP as open() would.
constexpr int kMaxLinks = 40;

// The file a chain of symbolic links ends at (the path itself when it is none); the end may be missing.
int linkTarget(const fs::path& file, fs::path& target) {
    target = file;
    for (int i = 0; i < kMaxLinks; ++i) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(target, ec))) return 0;
        const fs::path next = fs::read_symlink(target, ec);
        if (ec) return ec.value();
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return ELOOP;
}

// The mode a new file gets: what the umask leaves of rw-rw-rw-.
mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// So the rename itself survives the machine being switched off.
void flushFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);  // some file systems cannot flush a folder; the file itself is already on the disk
    ::close(fd);
}

// Into the open temporary file: the owner and mode of the old file, the bytes, flushed to the
// disk, closed.
int fillTemporary(int fd, std::string_view bytes, mode_t mode, const struct stat* old) {
    // Only root may give a file away: a teacher's copy saved by root stays the teacher's. Elsewhere
    // the file is the user's own anyway. A file system without owners (a memory stick) keeps none,
    // and the save goes on.
    if (old && ::geteuid() == 0) {
        [[maybe_unused]] const int owned = ::fchown(fd, old->st_uid, old->st_gid);
    }
    int error = ::fchmod(fd, mode) != 0 ? errno : 0;
    if (!error) error = writeWhole(fd, bytes);
    if (!error && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && !error) error = errno;
    return error;
}

}  // namespace

int replaceFile(const fs::path& file, std::string_view bytes) {
    fs::path target;
    if (const int error = linkTarget(file, target)) return error;
    mode_t mode = newFileMode();
    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing) {
        if (S_ISDIR(old.st_mode)) return EISDIR;
        if (!S_ISREG(old.st_mode)) return EINVAL;  // a device or a pipe is not a file to replace
        // Read-only means read-only, also for a user whom the system would let write anyway.
        if ((old.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0) return EACCES;
        mode = old.st_mode & 07777;
    } else if (errno != ENOENT) {
        return errno;
    }
    // Unique in the same folder, so two copies saving at once never share one, and the rename
    // stays on one file system.
    std::string temp = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return errno;
    int error = fillTemporary(fd, bytes, mode, replacing ? &old : nullptr);
    if (!error && ::rename(temp.c_str(), target.c_str()) != 0) error = errno;
    if (error) {
        ::unlink(temp.c_str());
        return error;
    }
    flushFolder(target.parent_path());
    return 0;
}

bool diskFull(int error) { return error == ENOSPC || error == EDQUOT; }
