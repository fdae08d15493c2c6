#pragma once
// What the system says about where this program runs and where its user keeps things.
#include <filesystem>
#include <string>

// The folder of the running program; empty when the system does not say.
std::filesystem::path runningProgramFolder();
// True when the user may make files in the folder (and it is no installer's copy, whose files are
// kept apart from every user's own).
bool programFolderWritable(const std::filesystem::path& folder);
// Where an administrator keeps the default settings of the installation the program belongs to,
// where the system has a place of its own for them: on Windows %ProgramData%\Mathe-WUPPIKA for the
// installer's copy; empty for any other copy, and on Linux (an installation keeps its default
// below its prefix).
std::filesystem::path administratorSettingsFolder(const std::filesystem::path& programFolder);
// The user's configuration folder as the system names it: $XDG_CONFIG_HOME on Linux (empty when
// not set), the roaming application data on Windows.
std::string configurationHome();
// The user's folder for what programs keep between runs (the learning record): $XDG_STATE_HOME on
// Linux (empty when not set), the local application data on Windows.
std::string stateHome();
// The user's home folder: $HOME, else the user database's; the profile folder on Windows.
std::string userHome();
// The name of the game's own folder inside the configuration folder.
std::string settingsFolderName();
