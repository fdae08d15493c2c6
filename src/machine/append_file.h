#pragma once
// A file that lines are added to at its end, each with one write, so that a killed program leaves
// every line it wrote whole.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "machine/descriptor.h"
#include "machine/file_fault.h"

// The open file and what it held when it was opened; closed with the object.
struct AppendFile {
    Descriptor file;
    uint64_t sizeAtOpen = 0;  // 0: the file was made, or was empty
    std::string start;        // its first bytes, as many as were asked for or it had
    char last = '\n';         // its last byte; a line feed for an empty file

    bool open() const { return file.valid(); }
};

// Opens the file for adding at its end, made for the user alone when missing, and reads its first
// startBytes and its last byte through the same opening, so that what they say is true of the
// file written to. Links are followed as a save follows them: never to make a file at a link's
// end, nor past a lesser user's link to another's file. A folder, a device, a pipe or a file
// without write permission is refused.
FileError openForAppending(const std::filesystem::path& file, size_t startBytes, AppendFile& out);
// Adds the bytes at the end with as few writes as the system allows (one for a line). Nothing waits
// for the disk: the bytes are in the system's hands.
FileError appendBytes(AppendFile& file, std::string_view bytes);
// Waits until what was added is on the disk.
FileError syncToDisk(AppendFile& file);
// Closes the file (nothing when it is not open).
void closeAppendFile(AppendFile& file);
