#include "machine/file_replace.h"

#include <algorithm>
#include <string>

#include "machine/file_attributes.h"
#include "machine/path_walk.h"
#include "machine/save_steps.h"
#include "machine/save_temporaries.h"

namespace fs = std::filesystem;

namespace {

// A link that a lesser user put in the way may lead the save only to that user's own files (a new
// file would be the saver's: none).
bool linksMayBeFollowed(const FilePlace& place, const OwnerId* fileOwner) {
    for (const OwnerId& owner : place.linkOwners)
        if (!isSaver(owner) && !isAdministrator(owner) && !(fileOwner && owner == *fileOwner)) return false;
    return true;
}

// Whether a missing file may be made where the walk ended.
FileError mayMake(const FilePlace& place) {
    if (place.nameFromLink) return {FileFault::DanglingLink};
    if (!linksMayBeFollowed(place, nullptr)) return {FileFault::ForeignLink};
    return {};
}

// Whether the file that the walk found, or that was opened, may be written at all.
FileError mayWrite(const FilePlace& place, const FileEntry& file) {
    if (!linksMayBeFollowed(place, &file.owner)) return {FileFault::ForeignLink};
    if (file.kind == EntryKind::Folder) return {FileFault::FolderInPlace};
    if (file.kind != EntryKind::Regular) return {FileFault::NotRegular};
    // Read-only means read-only, also for a user whom the system would let write anyway.
    if (!file.writable) return {FileFault::NoAccess};
    return {};
}

// The open file rewritten with the bytes, its size cut to theirs, flushed; on a failure the bytes it
// held before are written back.
FileError rewriteInPlace(const Descriptor& fd, const FileEntry& file, std::string_view bytes) {
    std::string old(std::min(static_cast<size_t>(file.size), bytes.size()), '\0');
    if (const FileError error = readAt(fd, old, 0)) return error;
    FileError error = writeAt(fd, bytes, 0);
    if (!error && file.size > bytes.size()) error = cutTo(fd, bytes.size());
    if (!error) error = flushFile(fd);
    if (error) {
        writeAt(fd, old, 0);
        cutTo(fd, file.size);
        flushFile(fd);
    }
    return error;
}

FileError makeNewFile(const FilePlace& place, std::string_view bytes, std::optional<FileIdentity>& read) {
    bool keepRefused = false;
    FileIdentity made;
    const FileError error = replaceByNewFile(place, bytes, nullptr, keepRefused, made);
    if (!error) read = made;
    return error;
}

FileError writeExistingFile(const FilePlace& place, std::string_view bytes, std::optional<FileIdentity>& read) {
    FileError error;
    Descriptor fd = openToRewrite(place, error);
    if (!fd.valid()) return error;
    FileEntry file;
    if ((error = describeOpenFile(fd, file))) return error;
    if ((error = mayWrite(place, file))) return error;

    // The saver's own file, not shared and without attributes, loses nothing to a replacement, and
    // the replacement is whole at every instant. Another file of the saver's in its place (another
    // copy of the game saved meanwhile) is replaced as well: nobody else's file is touched.
    if (isSaver(file.owner) && file.links == 1 && !hasExtendedAttributes(fd)) {
        bool keepRefused = false;
        FileIdentity made;
        error = replaceByNewFile(place, bytes, &fd, keepRefused, made);
        if (!error) read = made;
        if (!keepRefused) return error;
    }
    // Any other file keeps its owner, group, mode, links and attributes by being rewritten, and so
    // only when it is the very file that was read.
    if (read && *read != file.identity) return {FileFault::Replaced};
    if ((error = rewriteInPlace(fd, file, bytes))) return error;
    read = file.identity;
    return {};
}

}  // namespace

FileError replaceFile(const fs::path& file, std::string_view bytes, std::optional<FileIdentity>& read) {
    FilePlace place;
    if (const FileError error = walkPath(file, place)) return error;
    if (const FileError error = place.exists ? mayWrite(place, place.entry) : mayMake(place)) return error;
    // Only in a folder the save may write to: a refused save changes nothing anywhere.
    removeStaleTemporaries(place.folder, place.name);
    return place.exists ? writeExistingFile(place, bytes, read) : makeNewFile(place, bytes, read);
}
