#pragma once
// Reading and writing an open file alike on every system, through the C library's descriptor (on
// Windows one the library keeps for a system handle); a failure is the fault it stands for.
#include <cstdint>
#include <string>
#include <string_view>

#include "machine/descriptor.h"
#include "machine/file_fault.h"

// Reads bytes.size() bytes at the offset; fewer is a device error.
FileError readAt(const Descriptor& file, std::string& bytes, uint64_t at);
// Writes all the bytes at the offset.
FileError writeAt(const Descriptor& file, std::string_view bytes, uint64_t at);
// Writes all the bytes where the file stands (at its end, for a file opened to add to it), again
// where the system took only a part.
FileError writeWhole(const Descriptor& file, std::string_view bytes);
// Makes the file this long.
FileError cutTo(const Descriptor& file, uint64_t size);
// Waits until the file's bytes are on the disk.
FileError flushFile(const Descriptor& file);
