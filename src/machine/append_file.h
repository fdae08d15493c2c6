#pragma once
// A file that lines are added to at its end, each with one write, so that a killed program leaves
// every line it wrote whole.
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "machine/file_fault.h"
#include "machine/file_write.h"

// The open file (a descriptor on POSIX systems, a HANDLE on Windows) and what it held when it was
// opened; closed with the object.
struct AppendFile {
    intptr_t handle = -1;
    uint64_t sizeAtOpen = 0;  // 0: the file was made, or was empty
    std::string start;        // its first bytes, as many as were asked for or it had
    char last = '\n';         // its last byte; a line feed for an empty file

    bool open() const { return handle != -1; }

    AppendFile() = default;
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;
    AppendFile(AppendFile&& other) noexcept;
    AppendFile& operator=(AppendFile&& other) noexcept;
    ~AppendFile();
};

// Opens the file for adding at its end, made for the user alone when missing, and reads its first
// startBytes and its last byte through the same opening, so that what they say is true of the
// file written to. Symbolic links are followed as a save follows them: never to make a file at a
// link's end, nor past a lesser user's link to another's file. A folder, a device, a pipe or a
// file without write permission is refused.
FileError openForAppending(const std::filesystem::path& file, size_t startBytes, AppendFile& out);
// Adds the bytes at the end with as few writes as the system allows (one for a line). Nothing waits
// for the disk: the bytes are in the system's hands.
inline FileError appendBytes(AppendFile& file, std::string_view bytes) {
    if (!file.open()) return faultOfErrno(EBADF);
    return faultOfErrno(writeWhole(file.handle, bytes));
}
// Waits until what was added is on the disk.
FileError syncToDisk(AppendFile& file);
// Closes the file (nothing when it is not open).
void closeAppendFile(AppendFile& file);

inline AppendFile::AppendFile(AppendFile&& other) noexcept
    : handle(std::exchange(other.handle, -1)),
      sizeAtOpen(other.sizeAtOpen),
      start(std::move(other.start)),
      last(other.last) {}

inline AppendFile& AppendFile::operator=(AppendFile&& other) noexcept {
    if (this != &other) {
        closeAppendFile(*this);
        handle = std::exchange(other.handle, -1);
        sizeAtOpen = other.sizeAtOpen;
        start = std::move(other.start);
        last = other.last;
    }
    return *this;
}

inline AppendFile::~AppendFile() { closeAppendFile(*this); }
