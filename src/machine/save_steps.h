#pragma once
// The system's part of a save, below the rules of replaceFile (file_replace.h): opening the file
// found, writing it in place, and replacing it by a new file.
#include <cstdint>
#include <string>
#include <string_view>

#include "machine/descriptor.h"
#include "machine/file_fault.h"
#include "machine/path_walk.h"

// Opens the file at the place for reading and writing, without waiting and without following a
// link put in its place since the walk (that is Replaced).
Descriptor openToRewrite(const FilePlace& place, FileError& error);
// Reads bytes.size() bytes at the offset; fewer is a device error.
FileError readAt(const Descriptor& file, std::string& bytes, uint64_t at);
// Writes all the bytes at the offset.
FileError writeAt(const Descriptor& file, std::string_view bytes, uint64_t at);
// Makes the file this long.
FileError cutTo(const Descriptor& file, uint64_t size);
// Waits until the file's bytes are on the disk.
FileError flushFile(const Descriptor& file);
// A new file beside the name gets the bytes, is flushed to the disk and takes the name's place in
// one step. It carries over what the open file `old` (null for a file not there before) has
// besides its bytes: on Linux its mode and group, on Windows its attributes, owner and access
// list. When the saver may not give it one of those, `keepRefused` is set and nothing has changed.
// Windows renames only over a file nobody holds open: there `old` is closed on the way and, when
// the rename is refused, opened again with `keepRefused` set, so that it can be rewritten instead.
// The identity of the file that now holds the bytes goes to `made`.
FileError replaceByNewFile(const FilePlace& place, std::string_view bytes, Descriptor* old, bool& keepRefused,
                           FileIdentity& made);
