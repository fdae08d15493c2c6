#pragma once
// Where the game reads its delivered files and keeps its settings.
#include <filesystem>
#include <string>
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
    std::filesystem::path config;  // the administrator's default settings
};
// The installed folders of a program in the folder: those its installation put beside it (below
// the same prefix) when the data folder there holds the font, else those the build was
// configured for.
InstalledFolders installedFoldersOf(const std::filesystem::path& programFolder);
// The facts of this run: the program's folder from the system, the environment, the option.
PlaceFacts factsOfThisRun(const std::string& settingsOption);
// The settings the run starts with. A missing user's file is made first as a copy of the default
// (read as its writer meant, written in the game's own form), with the folders it lies in (only
// the user may enter those); where that fails, the run plays with the default's values and says
// why on the screen. A default that cannot be read ends the program with the message naming it.
SettingsStart prepareSettings(const FilePlaces& places);
