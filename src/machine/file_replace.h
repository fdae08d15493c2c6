#pragma once
// Saving a file's whole contents so that a failure at any point leaves the old file as it was, and
// so that nobody who may change the folder can make the save write another file.
#include <filesystem>
#include <optional>
#include <string_view>

#include "machine/file_fault.h"
#include "machine/files.h"

// Writes the bytes as the file's whole contents:
// - Symbolic links on the way are followed only where each belongs to the saver, to root or to the
//   owner of the file they lead to (the kernel's rule for links in sticky folders, which it cannot
//   apply here because the save follows them itself); never to make a new file at a link's end.
// - A missing file is made, with what the umask leaves of rw-rw-rw-.
// - The saver's own file with one link and no extended attributes is replaced: a new file beside
//   it gets its mode and group and the bytes, is flushed to the disk and renamed over it.
// - Any other regular file (another user's, one with hard links, an ACL or extended attributes) is
//   rewritten in place with one write and a flush, so that it keeps all of them; only when it is
//   the file read (`read`, when given). A failure puts its old bytes back.
// - A file without any write permission is never written, also not by root.
// Stale temporary files of earlier saves (the saver's own, older than a minute) are removed. On
// success `read` becomes the file that now holds the bytes.
FileError replaceFile(const std::filesystem::path& file, std::string_view bytes, std::optional<FileIdentity>& read);
