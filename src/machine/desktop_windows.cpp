// Handing a file to Windows' shell, which opens it with the program chosen for its kind.
#include <windows.h>
#include <shellapi.h>

#include "machine/desktop.h"

bool showOnDesktop(const std::filesystem::path& file) {
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // Above 32 the shell started the program; below, it says why not.
    return result > 32;
}
