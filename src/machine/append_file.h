#pragma once
// A file that lines are added to at its end, each with one write, so that a killed program leaves
// every line it wrote whole.
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <utility>

// The open file (a descriptor on POSIX systems, a HANDLE on Windows); closed with the object.
struct AppendFile {
    intptr_t handle = -1;
    uint64_t sizeAtOpen = 0;  // 0: the file was made, or was empty

    bool open() const { return handle != -1; }

    AppendFile() = default;
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;
    AppendFile(AppendFile&& other) noexcept;
    AppendFile& operator=(AppendFile&& other) noexcept;
    ~AppendFile();
};

// Opens the file for adding at its end, made for the user alone when missing; a folder, a device
// or a pipe in its place is refused. Returns 0 or the errno of the failure.
int openForAppending(const std::filesystem::path& file, AppendFile& out);
// Adds the bytes at the end with as few writes as the system allows (one for a line); returns 0
// or the errno. Nothing waits for the disk: the bytes are in the system's hands.
int appendBytes(AppendFile& file, std::string_view bytes);
// Waits until what was added is on the disk; returns 0 or the errno.
int syncToDisk(AppendFile& file);
// Closes the file (nothing when it is not open).
void closeAppendFile(AppendFile& file);


inline AppendFile::AppendFile(AppendFile&& other) noexcept
    : handle(std::exchange(other.handle, -1)), sizeAtOpen(other.sizeAtOpen) {}

inline AppendFile& AppendFile::operator=(AppendFile&& other) noexcept {
    if (this != &other) {
        closeAppendFile(*this);
        handle = std::exchange(other.handle, -1);
        sizeAtOpen = other.sizeAtOpen;
    }
    return *this;
}

inline AppendFile::~AppendFile() { closeAppendFile(*this); }
