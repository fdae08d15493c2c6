#include "machine/file_replace.h"

#include <string>

#include "machine/file_attributes.h"
#include "machine/path_walk.h"
#include "machine/save_steps.h"
#include "machine/save_temporaries.h"
#include "machine/write_rules.h"

namespace fs = std::filesystem;

namespace {

// The open file rewritten with the bytes, its size cut to theirs, flushed; on a failure the bytes it
// held before are written back, all of them: a cut that went through before the flush failed has
// taken the old tail too.
FileError rewriteInPlace(const Descriptor& fd, const FileEntry& file, std::string_view bytes) {
    std::string old(static_cast<size_t>(file.size), '\0');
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
