#pragma once
// Handing a file to the desktop, which opens it with the program the user chose for it.
#include <filesystem>

// Where a desktop runs (on Linux: a display is named), has it open the file without waiting for it
// (xdg-open, apart from the terminal; Windows' shell); false where there is no desktop or it could
// not be asked.
bool showOnDesktop(const std::filesystem::path& file);
