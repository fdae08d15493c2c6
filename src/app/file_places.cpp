#include "app/file_places.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "machine/failure.h"
#include "settings/settings.h"

namespace fs = std::filesystem;

namespace {

bool isRegularFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

bool writableFolder(const fs::path& p) { return ::access(p.c_str(), W_OK) == 0; }

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The user's configuration folder: $XDG_CONFIG_HOME when it is an absolute path (a relative one
// is to be ignored), else .config in the home folder; none without a home folder.
fs::path configFolder(const PlaceFacts& facts) {
    if (fs::path(facts.configHome).is_absolute()) return facts.configHome;
    if (fs::path(facts.home).is_absolute()) return fs::path(facts.home) / ".config";
    return {};
}

// Each missing folder of the path, made for the user alone.
void makeFolders(const fs::path& folder) {
    fs::path partial;
    for (const fs::path& part : folder) {
        partial /= part;
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return;  // the write names the fault
    }
}

}  // namespace

FilePlaces findPlaces(const PlaceFacts& facts) {
    FilePlaces places;
    const bool portable = facts.filesBesideProgram;
    places.dataFolder = portable ? facts.programFolder : facts.installedDataFolder;
    if (!facts.settingsOption.empty()) {
        places.settingsFile = (facts.startFolder / facts.settingsOption).lexically_normal();
    } else if (portable && facts.programFolderWritable) {
        places.settingsFile = facts.programFolder / kSettingsFileName;
    } else if (const fs::path config = configFolder(facts); !config.empty()) {
        places.settingsFile = config / "wuppika" / kSettingsFileName;
        places.defaultSettings = places.dataFolder / kSettingsFileName;
    }
    return places;
}

fs::path installedDataFolderOf(const fs::path& programFolder) {
    if (!programFolder.is_absolute()) return WUPPIKA_DATA_DIR;
    const fs::path beside = (programFolder / WUPPIKA_DATA_FROM_PROGRAM).lexically_normal();
    return isRegularFile(beside / kFontFileName) ? beside : fs::path(WUPPIKA_DATA_DIR);
}

PlaceFacts factsOfThisRun(const std::string& settingsOption) {
    PlaceFacts facts;
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    facts.programFolder = ec ? fs::path() : program.parent_path();
    facts.filesBesideProgram = !ec && isRegularFile(facts.programFolder / kFontFileName);
    facts.programFolderWritable = !ec && writableFolder(facts.programFolder);
    facts.installedDataFolder = installedDataFolderOf(facts.programFolder);
    facts.startFolder = fs::current_path(ec);
    facts.configHome = environment("XDG_CONFIG_HOME");
    facts.home = environment("HOME");
    if (facts.home.empty())
        if (const passwd* user = ::getpwuid(::getuid())) facts.home = user->pw_dir;
    facts.settingsOption = settingsOption;
    return facts;
}

void makeSettingsFile(const FilePlaces& places) {
    std::error_code ec;
    if (places.defaultSettings.empty() || fs::exists(places.settingsFile, ec) || ec) return;
    // Read and written as the game does, so the copy holds the four values the game would read.
    const GameSettings defaults = readSettingsFile(places.defaultSettings.string());
    makeFolders(places.settingsFile.parent_path());
    const SaveOutcome made = writeSettingsFile(defaults, places.settingsFile.string());
    if (!made.saved) fail(made.message);
}
