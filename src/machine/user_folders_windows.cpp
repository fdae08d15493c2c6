// On Windows the folders below the user's profile are the user's alone already.
#include "machine/user_folders.h"

#include <cerrno>

namespace fs = std::filesystem;

int makeUserFolders(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The system's error as the errno it stands for, as the save reports its causes.
    if (ec) return ec.default_error_condition().value();
    return fs::is_directory(folder, ec) ? 0 : ENOTDIR;
}
