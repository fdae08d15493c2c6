/*
 * Resolves a path one name at a time, so that each symbolic link is seen and noted here instead of
 * being followed by the kernel. walkPath holds the folder reached and a queue of names still to
 * go; a link's target goes to the front of that queue. The walk ends with the open folder, the
 * last name and, if something lies there, its description, made by the same conversion that
 * describes an open file.
 */
#include "machine/path_walk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <deque>

namespace fs = std::filesystem;

namespace {

// Links may point on to further links; more than this many is a loop, as for the kernel.
constexpr int kMostLinks = 40;

// The names of a path in order, without empty ones and ".".
std::deque<std::string> namesOf(const std::string& path) {
    std::deque<std::string> names;
    size_t start = 0;
    // The end is clipped to the path's size, so the last name is taken too and start then passes
    // the size; "a//./b/" gives "a" and "b".
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        std::string name = path.substr(start, end - start);
        if (!name.empty() && name != ".") names.push_back(std::move(name));
        start = end + 1;
    }
    return names;
}

// O_PATH asks for no read permission on the folder itself, and O_NOFOLLOW makes the open fail if
// the name has become a link since it was looked at.
Descriptor openFolder(int at, const char* name) {
    return Descriptor(::openat(at, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

// The target of the link, or an errno.
int readLink(int folder, const std::string& name, std::string& target) {
    std::string buffer(256, '\0');
    for (;;) {
        const ssize_t n = ::readlinkat(folder, name.c_str(), buffer.data(), buffer.size());
        if (n < 0) return errno;
        // readlinkat cuts a long target without an error, so a full buffer may hold only part of
        // it: exactly 256 bytes are read again into 512.
        if (static_cast<size_t>(n) < buffer.size()) {
            target.assign(buffer.data(), static_cast<size_t>(n));
            return target.empty() ? ENOENT : 0;
        }
        buffer.resize(buffer.size() * 2);
    }
}

OwnerId ownerOf(uid_t user) { return {std::to_string(user)}; }

FileEntry entryOf(const struct stat& info) {
    FileEntry entry;
    entry.kind = S_ISREG(info.st_mode) ? EntryKind::Regular : S_ISDIR(info.st_mode) ? EntryKind::Folder : EntryKind::Other;
    entry.owner = ownerOf(info.st_uid);
    // Any one of the owner, group and other write bits is enough; whether this user may write is
    // not asked.
    entry.writable = (info.st_mode & 0222) != 0;
    entry.links = static_cast<uint64_t>(info.st_nlink);
    entry.size = info.st_size > 0 ? static_cast<uint64_t>(info.st_size) : 0;
    entry.identity = {static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
    return entry;
}

}  // namespace

FileError walkPath(const fs::path& path, FilePlace& place) {
    const std::string text = path.string();
    std::deque<std::string> names = namesOf(text);
    Descriptor folder = openFolder(AT_FDCWD, path.is_absolute() ? "/" : ".");
    place = FilePlace{};
    int links = 0;
    while (!names.empty()) {
        if (!folder.valid()) return faultOfErrno(errno);
        const std::string name = std::move(names.front());
        names.pop_front();
        const bool last = names.empty();
        // Taken from the folder really reached, so after a followed link ".." is the parent of the
        // link's target.
        if (name == "..") {
            if (last) return {FileFault::FolderInPlace};
            folder = openFolder(folder.get(), "..");
            continue;
        }
        struct stat entry {};
        if (::fstatat(folder.get(), name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) {
            // Only the last name may be missing; place.exists then stays false.
            if (errno != ENOENT || !last) return faultOfErrno(errno);
            place.folder = std::move(folder);
            place.name = name;
            return {};
        }
        if (S_ISLNK(entry.st_mode)) {
            if (++links > kMostLinks) return {FileFault::LinkLoop};
            std::string target;
            if (const int error = readLink(folder.get(), name, target)) return faultOfErrno(error);
            place.linkOwners.push_back(ownerOf(entry.st_uid));
            // The link stood for the last name: what it leads to is a name no one gave the game.
            if (last) place.nameFromLink = true;
            const std::deque<std::string> targetNames = namesOf(target);
            // With "x" still to go, a link to "../d" leaves "..", "d", "x", walked from the folder
            // holding the link. An absolute target restarts at "/"; readLink has already turned
            // away an empty one, so front() has a character.
            names.insert(names.begin(), targetNames.begin(), targetNames.end());
            if (target.front() == '/') folder = openFolder(AT_FDCWD, "/");
            if (names.empty()) return {FileFault::FolderInPlace};  // a link to "/" or "."
            continue;
        }
        if (last) {
            place.folder = std::move(folder);
            place.name = name;
            place.exists = true;
            place.entry = entryOf(entry);
            return {};
        }
        if (!S_ISDIR(entry.st_mode)) return {FileFault::FolderMissing};
        folder = openFolder(folder.get(), name.c_str());
    }
    return {FileFault::FolderInPlace};  // the path names a folder ("", ".", "/")
}

// Asks the descriptor, not a name, so a rename in the meantime does not change which file is
// described.
FileError describeOpenFile(const Descriptor& file, FileEntry& entry) {
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) return faultOfErrno(errno);
    entry = entryOf(info);
    return {};
}

// The effective user id counts, as it is the one Linux checks for file access.
bool isSaver(const OwnerId& owner) { return owner == ownerOf(::geteuid()); }

bool isAdministrator(const OwnerId& owner) { return owner == ownerOf(0); }
