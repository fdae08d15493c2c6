// On Windows the folders below the user's profile are the user's alone already.
#include "machine/user_folders.h"

namespace fs = std::filesystem;

bool makeUserFolders(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    return !ec && fs::is_directory(folder, ec);
}
