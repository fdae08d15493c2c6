#pragma once
// Replacing a file's whole contents so that a failure at any point leaves the old file as it was.
#include <filesystem>
#include <string_view>

// Writes the bytes to a fresh temporary file beside the real one, flushes it to the disk, renames
// it over the real one and flushes the folder. A symbolic link is followed and stays; the new file
// keeps the old one's permissions. A file without write permission (read-only) is not replaced.
// Returns 0, or the errno of the first step that failed (the temporary file is removed then).
int replaceFile(const std::filesystem::path& file, std::string_view bytes);
// True when the error number says the disk, or the user's share of it, is full.
bool diskFull(int error);
