/*
 * Answers from the /proc link, the environment and the user database, with an empty result where
 * these say nothing.
 */
#include "machine/system_places.h"

#include <pwd.h>
#include <unistd.h>

#include "machine/environment.h"

namespace fs = std::filesystem;

fs::path runningProgramFolder() {
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    // The link names the program file, so its parent is the folder; programFolderWritable refuses
    // the empty path.
    return ec ? fs::path() : program.parent_path();
}

bool programFolderWritable(const fs::path& folder) { return !folder.empty() && ::access(folder.c_str(), W_OK) == 0; }

fs::path administratorSettingsFolder(const fs::path&) { return {}; }

std::string configurationHome() { return environmentValue("XDG_CONFIG_HOME"); }

std::string stateHome() { return environmentValue("XDG_STATE_HOME"); }

std::string userHome() {
    std::string home = environmentValue("HOME");
    // An unset or empty HOME falls back to the entry of the real user id.
    if (home.empty())
        if (const passwd* user = ::getpwuid(::getuid())) home = user->pw_dir;
    return home;
}

std::string settingsFolderName() { return "wuppika"; }
