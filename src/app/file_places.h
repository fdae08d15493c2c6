#pragma once
// Where the game reads its delivered files and keeps its settings.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_program.h"

// What the places are found from: the program's own folder, the build's choice and the environment.
struct PlaceFacts {
    std::filesystem::path programFolder;          // the folder of the running program
    bool filesBesideProgram = false;              // the delivered files lie in it (the font is there)
    bool programFolderWritable = false;           // the user may make files in it
    std::filesystem::path installedDataFolder;    // where the installation put the delivered files
    std::filesystem::path installedConfigFolder;  // where it put the administrator's default settings
    std::filesystem::path administratorFolder;    // the system's own place for them (Windows' %ProgramData%)
    std::filesystem::path startFolder;            // the current directory at start
    std::string configHome;                       // $XDG_CONFIG_HOME (empty when not set), Windows' %APPDATA%
    std::string home;                             // $HOME, or the home folder of the user
    std::string settingsFolderName = "wuppika";   // the game's folder in the configuration folder
    std::string settingsOption;                   // the file named by --settings, empty when none
    std::string stateHome;                        // $XDG_STATE_HOME (empty when not set), Windows' %LOCALAPPDATA%
    std::string recordOption;                     // the file named by --verlauf, empty when none
    bool noRecordOption = false;                  // --kein-verlauf
    bool recordingSwitchedOff = false;            // by the administrator, for everyone
};

struct FilePlaces {
    std::filesystem::path dataFolder;    // pictures, font and the default settings
    std::filesystem::path settingsFile;  // read at start, written by the settings dialog; empty
                                         // when the user has no home folder to keep it in
    // The user's own settings file is made from the first of these that is there when it is
    // missing; none where the settings file is not the user's own and must be there.
    std::vector<std::filesystem::path> defaultSettings;
};

// The file the data folder is recognised by.
inline constexpr const char* kFontFileName = "wuppika.fnt";

// Portable use when the delivered files lie beside the program: its folder is the data folder,
// and its settings file is used while the folder is writable. Otherwise, and for a portable copy
// in a folder the user may not write, the settings are the user's own in
// $XDG_CONFIG_HOME/wuppika/wuppika.set (~/.config when not set; on Windows
// %APPDATA%\Mathe-WUPPIKA\wuppika.set), made from the administrator's default of an
// installation (in the system's own place for it first, where there is one), else from the data
// folder's.
FilePlaces findPlaces(const PlaceFacts& facts);

// The folders an installation puts its files in.
struct InstalledFolders {
    std::filesystem::path data;    // pictures, font, the delivered default settings
    std::filesystem::path config;  // the administrator's default settings and the record's switch
};
// The installed folders of a program in the folder: those its installation put beside it (below
// the same prefix) when the data folder there holds the font, else those the build was
// configured for.
InstalledFolders installedFoldersOf(const std::filesystem::path& programFolder);
// The facts of this run: the program's folder from the system, the environment, the options, the
// administrator's switch.
PlaceFacts factsOfThisRun(const std::string& settingsOption, const std::string& recordOption = "",
                          bool noRecordOption = false);
// The settings the run starts with. A missing user's file is made first as a copy of the default
// (read as its writer meant, written in the game's own form), with the folders it lies in (only
// the user may enter those); where that fails, the run plays with the default's values and says
// why on the screen. A default that cannot be read ends the program with the message naming it.
SettingsStart prepareSettings(const FilePlaces& places);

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
