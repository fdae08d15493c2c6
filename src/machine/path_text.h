#pragma once
// File names as the game holds them (UTF-8 text) and as the system takes them: on Linux the same
// bytes, on Windows UTF-16, which the library's narrow conversion would read in the ANSI code page.
#include <filesystem>
#include <string>
#include <string_view>

// The path a UTF-8 file name stands for.
inline std::filesystem::path pathOfUtf8(std::string_view name) {
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

// The UTF-8 text of a path.
inline std::string utf8OfPath(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}
