#pragma once
// Reading the game's files from the current directory, with the failure reports that name them.
#include <cstdio>
#include <memory>
#include <string>

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using InputFile = std::unique_ptr<std::FILE, FileCloser>;

// Opens a regular file for reading without ever blocking; a missing one ends the program with
// "Datei nicht gefunden: NAME", anything else that cannot be read (a FIFO, a device, a folder, a
// link loop, no permission) with "Lesefehler: NAME".
InputFile openInput(const std::string& name);
// Reads up to n bytes, fewer at the end of the file; a failing read ends with "Lesefehler: NAME".
size_t readInput(const InputFile& file, const std::string& name, void* out, size_t n);
// The first bytes of the file, at most maxBytes of them, however long the file is.
std::string readFileStart(const std::string& name, size_t maxBytes);
// The last bytes of the file, at most maxBytes of them; `cut` says whether earlier ones were left.
std::string readFileEnd(const std::string& name, size_t maxBytes, bool& cut);
