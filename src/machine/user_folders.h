#pragma once
// The user's own folders (configuration, cache), found as the XDG base directories say and made
// for the user alone.
#include <filesystem>
#include <string_view>

#include "machine/environment.h"
#include "machine/file_fault.h"

// `value` (such as $XDG_CONFIG_HOME) when it is an absolute path (a relative one is to be
// ignored), else `fallback` in the home folder; empty without a home folder.
inline std::filesystem::path userBaseFolder(std::string_view value, std::string_view home, std::string_view fallback) {
    if (std::filesystem::path(value).is_absolute()) return std::filesystem::path(value);
    if (std::filesystem::path(home).is_absolute()) return std::filesystem::path(home) / fallback;
    return {};
}
// Makes each missing folder of the path with access for the user alone; the fault of the folder
// that could not be made.
FileError makeUserFolders(const std::filesystem::path& folder);
