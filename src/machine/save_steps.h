#pragma once
// The system's part of a save, below the rules of replaceFile (file_replace.h): opening the file
// found, writing it in place, and replacing it by a new file.
#include <string>
#include <string_view>

#include "machine/descriptor.h"
#include "machine/file_fault.h"
#include "machine/file_write.h"
#include "machine/path_walk.h"

// Opens the file at the place for reading and writing, without waiting and without following a
// link put in its place since the walk (that is Replaced).
Descriptor openToRewrite(const FilePlace& place, FileError& error);
// The same for adding to the file at its end, which is made (for the user alone) when the walk
// found none.
Descriptor openToAppend(const FilePlace& place, FileError& error);
// A new file beside the name gets the bytes, is flushed to the disk and takes the name's place in
// one step. It carries over what the open file `old` (null for a file not there before) has
// besides its bytes: on Linux its mode and group, on Windows its attributes, owner and access
// list. When the saver may not give it one of those, `keepRefused` is set and nothing has changed.
// Windows renames only over a file nobody holds open: there `old` is closed on the way and, when
// the rename is refused, opened again with `keepRefused` set, so that it can be rewritten instead.
// The identity of the file that now holds the bytes goes to `made`.
FileError replaceByNewFile(const FilePlace& place, std::string_view bytes, Descriptor* old, bool& keepRefused,
                           FileIdentity& made);
