#pragma once
// The user's own folders (configuration, cache), found as the XDG base directories say and made
// for the user alone.
#include <filesystem>
#include <string>
#include <string_view>

// The value of an environment variable, empty when it is not set.
std::string environmentValue(const char* name);
// `value` (such as $XDG_CONFIG_HOME) when it is an absolute path (a relative one is to be
// ignored), else `fallback` in the home folder; empty without a home folder.
std::filesystem::path userBaseFolder(std::string_view value, std::string_view home, std::string_view fallback);
// Makes each missing folder of the path with access for the user alone; 0, or the errno of the
// folder that could not be made.
int makeUserFolders(const std::filesystem::path& folder);
