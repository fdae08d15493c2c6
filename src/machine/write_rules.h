#pragma once
// Whether what a walk found may be written (a save, a line added to a file): the rule for links on
// the way, and what a file must be.
#include "machine/file_fault.h"
#include "machine/path_walk.h"

// Whether a missing file may be made where the walk ended: not at a link's end, and not past a
// link of a lesser user (links are followed only where they belong to the saver, an
// administrator or root, or the owner of the file they lead to; a new file would be the saver's).
FileError mayMake(const FilePlace& place);
// Whether the file that the walk found, or that was opened, may be written at all: a regular file
// with a write permission, reached past no link of a lesser user unless the file is that user's.
// Read-only means read-only, also for a user whom the system would let write anyway.
FileError mayWrite(const FilePlace& place, const FileEntry& file);
