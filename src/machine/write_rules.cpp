/*
 * Both checks return an empty FileError as permission, otherwise the first fault met. They share
 * one link rule; mayMake has no file whose owner could excuse a link, so it passes null.
 */
#include "machine/write_rules.h"

namespace {

bool linksMayBeFollowed(const FilePlace& place, const OwnerId* fileOwner) {
    for (const OwnerId& owner : place.linkOwners)
        if (!isSaver(owner) && !isAdministrator(owner) && !(fileOwner && owner == *fileOwner)) return false;
    return true;
}

}  // namespace

FileError mayMake(const FilePlace& place) {
    if (place.nameFromLink) return {FileFault::DanglingLink};
    if (!linksMayBeFollowed(place, nullptr)) return {FileFault::ForeignLink};
    return {};
}

FileError mayWrite(const FilePlace& place, const FileEntry& file) {
    if (!linksMayBeFollowed(place, &file.owner)) return {FileFault::ForeignLink};
    // Tested before the general kind check, which would otherwise report a folder as NotRegular.
    if (file.kind == EntryKind::Folder) return {FileFault::FolderInPlace};
    if (file.kind != EntryKind::Regular) return {FileFault::NotRegular};
    if (!file.writable) return {FileFault::NoAccess};
    return {};
}
