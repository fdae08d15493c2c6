// On Windows the folders below the user's profile are the user's alone already.
#include <windows.h>

#include <vector>

#include "machine/user_folders.h"
#include "machine/windows_system.h"

namespace fs = std::filesystem;

FileError makeUserFolders(const fs::path& folder) {
    // From the last folder that is there (a drive's root, a share of a server) down.
    std::vector<fs::path> missing;
    for (fs::path part = folder; GetFileAttributesW(part.c_str()) == INVALID_FILE_ATTRIBUTES; part = part.parent_path()) {
        if (part == part.parent_path()) break;
        missing.push_back(part);
    }
    for (auto part = missing.rbegin(); part != missing.rend(); ++part)
        if (!CreateDirectoryW(part->c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return lastWindowsFault();
    // A file in a folder's place: the save then names the fault of the folder missing.
    return {};
}
