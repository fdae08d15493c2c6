// Adding to a file at its end, past the same link rules as a save.
#include "machine/append_file.h"

#include <algorithm>
#include <cerrno>

#include "machine/file_write.h"
#include "machine/path_walk.h"
#include "machine/save_steps.h"
#include "machine/write_rules.h"

namespace {

// The first n bytes and the last one of the open file of the size.
FileError readEnds(const Descriptor& fd, uint64_t size, size_t n, AppendFile& out) {
    out.start.assign(static_cast<size_t>(std::min<uint64_t>(n, size)), '\0');
    if (const FileError error = readAt(fd, out.start, 0)) return error;
    std::string last(1, '\n');
    // An empty file has no last byte, and size - 1 would wrap round to a huge offset; the line
    // feed set above stands in for it.
    if (size > 0)
        if (const FileError error = readAt(fd, last, size - 1)) return error;
    out.last = last[0];
    return {};
}

}  // namespace

FileError openForAppending(const std::filesystem::path& file, size_t startBytes, AppendFile& out) {
    FilePlace place;
    if (const FileError error = walkPath(file, place)) return error;
    // An existing entry must be writable; a missing one must be allowed to be made.
    if (const FileError error = place.exists ? mayWrite(place, place.entry) : mayMake(place)) return error;
    FileError error;
    AppendFile opened;
    opened.file = openToAppend(place, error);
    if (!opened.open()) return error;
    FileEntry entry;
    if ((error = describeOpenFile(opened.file, entry))) return error;
    // The rules are asked again of the file really opened, as the path may name another one since
    // the walk.
    if ((error = mayWrite(place, entry))) return error;
    if ((error = readEnds(opened.file, entry.size, startBytes, opened))) return error;
    opened.sizeAtOpen = entry.size;
    // Only a full success reaches out; on an earlier return opened closes its own descriptor and
    // out stays as it was.
    out = std::move(opened);
    return {};
}

FileError appendBytes(AppendFile& file, std::string_view bytes) {
    return file.open() ? writeWhole(file.file, bytes) : faultOfErrno(EBADF);
}

FileError syncToDisk(AppendFile& file) { return file.open() ? flushFile(file.file) : faultOfErrno(EBADF); }

// Assigning an empty descriptor closes the old one; sizeAtOpen, start and last keep their values.
void closeAppendFile(AppendFile& file) { file.file = Descriptor(); }
