#pragma once
// Reading the game's files from the current directory, with the failure reports that name them.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using InputFile = std::unique_ptr<std::FILE, FileCloser>;

// Which file a name led to: its device and inode. A save rewrites no other file than the one read.
struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

struct FileError;
// Ends the program with "Lesefehler: NAME (WHY)", the cause in the game's words.
[[noreturn]] void failReading(const std::string& name, const FileError& error);

// Opens a regular file for reading without ever blocking; a missing one ends the program with
// "Datei nicht gefunden: NAME", anything else that cannot be read with "Lesefehler: NAME (WHY)":
// a FIFO or a device, a folder, a link loop or a link to nothing, no permission.
InputFile openInput(const std::string& name);
// The device and inode of the open file.
FileIdentity identityOf(const InputFile& file);
// Reads up to n bytes, fewer at the end of the file; a failing read ends with "Lesefehler: NAME (WHY)".
size_t readInput(const InputFile& file, const std::string& name, void* out, size_t n);
// The first bytes of the file, at most maxBytes of them, however long the file is; the file's
// identity goes to `read` when one is given.
std::string readFileStart(const std::string& name, size_t maxBytes, FileIdentity* read = nullptr);
// The last bytes of the file, at most maxBytes of them; `cut` says whether earlier ones were left.
std::string readFileEnd(const std::string& name, size_t maxBytes, bool& cut);
