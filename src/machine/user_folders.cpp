/*
 * Walks the path from its root down, since mkdir makes one level at a time; existing parts are
 * passed over.
 */
#include "machine/user_folders.h"

#include <sys/stat.h>

#include <cerrno>

namespace fs = std::filesystem;

FileError makeUserFolders(const fs::path& folder) {
    fs::path partial;
    for (const fs::path& part : folder) {
        partial /= part;
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return faultOfErrno(errno);
    }
    return {};
}
