#include "machine/user_folders.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

namespace fs = std::filesystem;

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

fs::path userBaseFolder(std::string_view value, std::string_view home, std::string_view fallback) {
    if (fs::path(value).is_absolute()) return fs::path(value);
    if (fs::path(home).is_absolute()) return fs::path(home) / fallback;
    return {};
}

int makeUserFolders(const fs::path& folder) {
    fs::path partial;
    for (const fs::path& part : folder) {
        partial /= part;
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    }
    return 0;
}
