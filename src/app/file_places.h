#pragma once
// Where the game reads its delivered files and keeps its settings.
#include <filesystem>
#include <string>
#include <string_view>

// What the places are found from: the program's own folder, the build's choice and the environment.
struct PlaceFacts {
    std::filesystem::path programFolder;        // the folder of the running program
    bool filesBesideProgram = false;            // the delivered files lie in it (the font is there)
    bool programFolderWritable = false;         // the user may make files in it
    std::filesystem::path installedDataFolder;  // where the installation put the delivered files
    std::filesystem::path startFolder;          // the current directory at start
    std::string configHome;                     // $XDG_CONFIG_HOME (empty when not set), Windows' %APPDATA%
    std::string home;                           // $HOME, or the home folder of the user
    std::string settingsFolderName = "wuppika";  // the game's folder in the configuration folder
    std::string settingsOption;                 // the file named by --settings, empty when none
    std::string stateHome;                      // $XDG_STATE_HOME (empty when not set), Windows' %LOCALAPPDATA%
    std::string recordOption;                   // the file named by --verlauf, empty when none
    bool noRecordOption = false;                // --kein-verlauf
    bool recordingSwitchedOff = false;          // by the administrator, for everyone
};

struct FilePlaces {
    std::filesystem::path dataFolder;       // pictures, font and the default settings
    std::filesystem::path settingsFile;     // read at start, written by the settings dialog; empty
                                            // when the user has no home folder to keep it in
    std::filesystem::path defaultSettings;  // copied to the settings file when that is missing;
                                            // empty where a missing settings file is a failure
};

// The file the data folder is recognised by.
inline constexpr const char* kFontFileName = "wuppika.fnt";

// Portable use when the delivered files lie beside the program: its folder is the data folder,
// and its settings file is used while the folder is writable. Otherwise, and for a portable copy
// in a folder the user may not write, the settings are the user's own in
// $XDG_CONFIG_HOME/wuppika/wuppika.set (~/.config when not set; on Windows
// %APPDATA%\Mathe-WUPPIKA\wuppika.set), made from the data folder's.
FilePlaces findPlaces(const PlaceFacts& facts);
// The installed data folder of a program in the folder: the one its installation put beside it
// (below the same prefix) when it holds the font, else the one the build was configured for.
std::filesystem::path installedDataFolderOf(const std::filesystem::path& programFolder);
// The facts of this run: the program's folder from the system, the environment, the options, the
// administrator's switch.
PlaceFacts factsOfThisRun(const std::string& settingsOption, const std::string& recordOption = "",
                          bool noRecordOption = false);
// Makes a missing settings file as a copy of the default, with the folders it lies in (only the
// user may enter those); a failure ends the program with the message naming the file.
void makeSettingsFile(const FilePlaces& places);

// Where the learning record is kept and its report written.
struct RecordPlaces {
    std::filesystem::path recordFile;  // empty when the user has no home folder to keep it in
    bool recording = true;             // false: --kein-verlauf, or switched off for everyone
    std::filesystem::path reportFile;  // the report page when --bericht names none
};

// The file in the installation's configuration folder with which an administrator switches the
// learning record off for everyone.
inline constexpr const char* kRecordSwitchFileName = "lernverlauf.conf";

// The record lies where the settings lie in portable use, otherwise in the user's state folder,
// $XDG_STATE_HOME/wuppika/verlauf.csv (~/.local/state when not set; on Windows
// %LOCALAPPDATA%\Mathe-WUPPIKA\verlauf.csv); --verlauf names another. The
// report page goes into the same folder: bericht.html, or bericht-NAME.html for the record NAME.csv.
RecordPlaces findRecordPlaces(const PlaceFacts& facts);
// The administrator's switch: a file that is there switches recording off, unless its first line
// (blank lines and lines starting with # left aside) says "an".
bool switchTextTurnsRecordingOff(std::string_view text);
// The switch in the file: off when it is there and says so, or cannot be read.
bool recordingSwitchedOffIn(const std::filesystem::path& file);
