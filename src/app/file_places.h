#pragma once
// Where the game reads its delivered files and keeps its settings.
#include <filesystem>
#include <string>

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
// The facts of this run: the program's folder from the system, the environment, the option.
PlaceFacts factsOfThisRun(const std::string& settingsOption);
// Makes a missing settings file as a copy of the default, with the folders it lies in (only the
// user may enter those); a failure ends the program with the message naming the file.
void makeSettingsFile(const FilePlaces& places);
