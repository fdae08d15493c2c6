#pragma once
// Handing a file to the desktop, which opens it with the program the user chose for it.
#include <filesystem>

// Where a desktop runs (a display is named), starts xdg-open on the file without waiting for it and
// without the terminal; false where there is no desktop or it could not be started.
bool showOnDesktop(const std::filesystem::path& file);
