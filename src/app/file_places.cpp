#include "app/file_places.h"

#include "machine/failure.h"
#include "machine/path_text.h"
#include "machine/system_places.h"
#include "machine/user_folders.h"
#include "settings/settings.h"

namespace fs = std::filesystem;

namespace {

bool isRegularFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// The name is in the folder, whatever lies behind it: a font there that cannot be read is named as
// such, instead of the game looking for its files elsewhere.
bool nameIsThere(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// The user's configuration folder: $XDG_CONFIG_HOME, else .config in the home folder.
fs::path configFolder(const PlaceFacts& facts) { return userBaseFolder(facts.configHome, facts.home, ".config"); }

}  // namespace

FilePlaces findPlaces(const PlaceFacts& facts) {
    FilePlaces places;
    const bool portable = facts.filesBesideProgram;
    places.dataFolder = portable ? facts.programFolder : facts.installedDataFolder;
    if (!facts.settingsOption.empty()) {
        places.settingsFile = (facts.startFolder / pathOfUtf8(facts.settingsOption)).lexically_normal();
    } else if (portable && facts.programFolderWritable) {
        places.settingsFile = facts.programFolder / kSettingsFileName;
    } else if (const fs::path config = configFolder(facts); !config.empty()) {
        places.settingsFile = config / facts.settingsFolderName / kSettingsFileName;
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
    facts.programFolder = runningProgramFolder();
    const bool known = !facts.programFolder.empty();
    facts.filesBesideProgram = known && nameIsThere(facts.programFolder / kFontFileName);
    facts.programFolderWritable = known && programFolderWritable(facts.programFolder);
    facts.installedDataFolder = installedDataFolderOf(facts.programFolder);
    facts.startFolder = fs::current_path(ec);
    facts.configHome = configurationHome();
    facts.home = userHome();
    facts.settingsFolderName = settingsFolderName();
    facts.settingsOption = settingsOption;
    return facts;
}

void makeSettingsFile(const FilePlaces& places) {
    std::error_code ec;
    if (places.defaultSettings.empty() || fs::exists(places.settingsFile, ec) || ec) return;
    // Read and written as the game does, so the copy holds the four values the game would read.
    const GameSettings defaults = readSettingsFile(utf8OfPath(places.defaultSettings));
    makeUserFolders(places.settingsFile.parent_path());  // the write names a fault
    const SaveOutcome made = writeSettingsFile(defaults, utf8OfPath(places.settingsFile));
    if (!made.saved) fail(made.message);
}
