/*
 * Works out where a run finds its pictures, font, settings and learning record, and makes the
 * user's settings file when it is missing. factsOfThisRun gathers what depends on the system and
 * the options into one PlaceFacts; findPlaces and findRecordPlaces then choose their paths from
 * that value. prepareSettings takes the chosen FilePlaces and does the copying. An empty path
 * stands for a place that could not be determined.
 */
#include "app/file_places.h"

#include <algorithm>
#include <cctype>

#include "machine/failure.h"
#include "machine/files.h"
#include "machine/path_text.h"
#include "machine/system_places.h"
#include "machine/user_folders.h"
#include "settings/settings.h"

namespace fs = std::filesystem;

namespace {

// The error_code overload turns a missing or unreachable path into false instead of an exception.
// A link counts when it leads to a regular file.
bool isRegularFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// The name is in the folder, whatever lies behind it: a font there that cannot be read is named as
// such, instead of the game looking for its files elsewhere.
bool nameIsThere(const fs::path& p) {
    // symlink_status looks at the entry itself, so a link whose target is gone still counts.
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// The user's configuration folder: $XDG_CONFIG_HOME, else .config in the home folder.
fs::path configFolder(const PlaceFacts& facts) { return userBaseFolder(facts.configHome, facts.home, ".config"); }

constexpr const char* kRecordFileName = "verlauf.csv";

// The first of the files that is there; the last when none is, so that reading it names it.
fs::path firstPresent(const std::vector<fs::path>& files) {
    for (const fs::path& file : files) {
        std::error_code ec;
        if (fs::exists(file, ec)) return file;
    }
    // The list must not be empty, as back() would have no element to return; prepareSettings
    // returns before the call in that case.
    return files.back();
}

}  // namespace

// Three cases in order: the file named by the option, the program's folder in writable portable
// use, the user's own folder. The first two return with defaultSettings empty, which tells
// prepareSettings to create nothing.
FilePlaces findPlaces(const PlaceFacts& facts) {
    FilePlaces places;
    const bool portable = facts.filesBesideProgram;
    places.dataFolder = portable ? facts.programFolder : facts.installedDataFolder;
    if (!facts.settingsOption.empty()) {
        // Appending an absolute path replaces the left side, so only a relative option counts from
        // the start folder: ../a.set from /home/u gives /home/a.set.
        places.settingsFile = (facts.startFolder / pathOfUtf8(facts.settingsOption)).lexically_normal();
        return places;
    }
    if (portable && facts.programFolderWritable) {
        places.settingsFile = facts.programFolder / kSettingsFileName;
        return places;
    }
    if (const fs::path config = configFolder(facts); !config.empty())
        places.settingsFile = config / facts.settingsFolderName / kSettingsFileName;
    // A portable copy brings its own default; an installation's administrator may change its.
    if (!facts.administratorFolder.empty()) places.defaultSettings.push_back(facts.administratorFolder / kSettingsFileName);
    if (!portable && !facts.installedConfigFolder.empty())
        places.defaultSettings.push_back(facts.installedConfigFolder / kSettingsFileName);
    // Added without a condition, so the list is never empty in this case, and last, so that an
    // administrator's file wins over the delivered one.
    places.defaultSettings.push_back(places.dataFolder / kSettingsFileName);
    return places;
}

InstalledFolders installedFoldersOf(const fs::path& programFolder) {
    const InstalledFolders configured{WUPPIKA_DATA_DIR, WUPPIKA_CONFIG_DIR};
    // An empty folder is not absolute either, so an unknown program folder also ends here.
    if (!programFolder.is_absolute()) return configured;
    const fs::path data = (programFolder / WUPPIKA_DATA_FROM_PROGRAM).lexically_normal();
    // The font is the proof that an installation lies there. Both folders then come from beside
    // the program, so data and configuration are never mixed from two installations.
    if (!isRegularFile(data / kFontFileName)) return configured;
    return InstalledFolders{data, (programFolder / WUPPIKA_CONFIG_FROM_PROGRAM).lexically_normal()};
}

PlaceFacts factsOfThisRun(const std::string& settingsOption, const std::string& recordOption, bool noRecordOption) {
    PlaceFacts facts;
    std::error_code ec;
    facts.programFolder = runningProgramFolder();
    // With an empty folder the font's bare name would be looked up in the current directory, so
    // both tests below need this one first.
    const bool known = !facts.programFolder.empty();
    facts.filesBesideProgram = known && nameIsThere(facts.programFolder / kFontFileName);
    facts.programFolderWritable = known && programFolderWritable(facts.programFolder);
    const InstalledFolders installed = installedFoldersOf(facts.programFolder);
    facts.installedDataFolder = installed.data;
    facts.installedConfigFolder = installed.config;
    facts.administratorFolder = administratorSettingsFolder(facts.programFolder);
    // On failure this is an empty path, and a relative option then stays relative.
    facts.startFolder = fs::current_path(ec);
    facts.configHome = configurationHome();
    facts.home = userHome();
    facts.settingsFolderName = settingsFolderName();
    facts.settingsOption = settingsOption;
    facts.stateHome = stateHome();
    facts.recordOption = recordOption;
    facts.noRecordOption = noRecordOption;
    // Beside the administrator's default settings, where they are.
    const fs::path administrators = facts.administratorFolder.empty() ? facts.installedConfigFolder : facts.administratorFolder;
    facts.recordingSwitchedOff = recordingSwitchedOffIn(administrators / kRecordSwitchFileName);
    return facts;
}

SettingsStart prepareSettings(const FilePlaces& places) {
    SettingsStart start;
    start.file.name = utf8OfPath(places.settingsFile);
    start.file.ownFolders = !places.defaultSettings.empty();
    std::error_code ec;
    if (places.defaultSettings.empty() || (!places.settingsFile.empty() && fs::exists(places.settingsFile, ec)))
        return start;
    // Missing, or out of reach (a folder the user may not enter): the copy tells which.
    const GameSettings defaults = readHandEditedSettingsFile(utf8OfPath(firstPresent(places.defaultSettings)));
    // An existing file was left alone above, so this save does not overwrite one it could see.
    // start.values is filled only when saving fails.
    if (const SaveOutcome made = saveSettings(defaults, start.file); !made.saved) {
        start.values = defaults;
        start.notice = made.message;
    }
    return start;
}

// --settings has no part in this choice. The paths are filled in even when recording is false, so
// the places of an earlier record and its report stay known.
RecordPlaces findRecordPlaces(const PlaceFacts& facts) {
    RecordPlaces places;
    places.recording = !facts.noRecordOption && !facts.recordingSwitchedOff;
    fs::path folder;
    if (facts.filesBesideProgram && facts.programFolderWritable)
        folder = facts.programFolder;
    else if (const fs::path state = userBaseFolder(facts.stateHome, facts.home, ".local/state"); !state.empty())
        folder = state / facts.settingsFolderName;
    if (!facts.recordOption.empty()) {
        places.recordFile = (facts.startFolder / pathOfUtf8(facts.recordOption)).lexically_normal();
        // The page goes to the usual folder, not beside the named record: klasse/3b.csv gives
        // bericht-3b.html there. The char8_t pieces keep the name UTF-8 whatever the system's
        // narrow encoding is.
        if (!folder.empty()) places.reportFile = folder / (u8"bericht-" + places.recordFile.stem().u8string() + u8".html");
    } else if (!folder.empty()) {
        places.recordFile = folder / kRecordFileName;
        places.reportFile = folder / "bericht.html";
    }
    return places;
}

bool switchTextTurnsRecordingOff(std::string_view text) {
    while (!text.empty()) {
        // The last line may lack its newline: find then gives npos, and the two min calls keep the
        // cuts inside the text. For a final "an", end is 2 and two characters are removed, not
        // three.
        const size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front()))) line.remove_prefix(1);
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        std::string word(line);
        for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // The first line that counts decides, in upper or lower case: " An " keeps recording on,
        // "an bitte" switches it off, and later lines are not looked at.
        return word != "an";
    }
    // An empty text, or one of only blank lines and comments, switches recording off.
    return true;
}

bool recordingSwitchedOffIn(const fs::path& file) {
    std::error_code ec;
    // Only a definite not_found leaves recording on here. A dangling link or another status error
    // goes on to the reading below, where a FatalError counts as switched off.
    if (fs::symlink_status(file, ec).type() == fs::file_type::not_found) return false;
    try {
        return switchTextTurnsRecordingOff(readFileStart(utf8OfPath(file), 4096));
    } catch (const FatalError&) {
        return true;
    }
}
