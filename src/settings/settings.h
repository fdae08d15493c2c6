#pragma once
// The four persisted settings, held as values that keep their texts, and the file "wuppika.set".
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "machine/files.h"
#include "settings/setting_values.h"

struct GameSettings {
    NumberSetting pauseTicks;      // passes between two icons
    NumberSetting visibleTicks;    // passes an icon stays
    OperationsSetting operations;  // switched-on operators, in the order + - * :
    NumberSetting numberRange;     // bound of the problems' numbers
};

inline constexpr const char* kSettingsFileName = "wuppika.set";
// Only the start of the settings file is read: the four values need a few dozen bytes, and an
// endless or huge file then costs no more than this.
inline constexpr size_t kSettingsFileMaxBytes = 64 * 1024;

// The settings file of a run: its name, and which file was read from it (a save writes no other
// file in place). The user's own file lies in folders the game makes when they are missing; any
// other file's folder must be there.
struct SettingsFile {
    std::string name = kSettingsFileName;  // empty: nowhere, every save fails
    std::optional<FileIdentity> read;      // none before the first read
    bool ownFolders = false;               // its missing folders are made (for the user alone)
};

// The four values of a settings file's bytes (a leading UTF-8 byte-order mark skipped); fewer
// than four end the program with a message naming the file, and so does a file that is no text
// (UTF-16, control characters): "Keine Textdatei: wuppika.set (UTF-16)".
GameSettings parseSettings(std::string_view bytes, const std::string& name = kSettingsFileName);
// A file written by hand (an administrator's default, a copy kept by a browser) read as its writer
// meant: a line feed alone ends a line as CR LF does. Nothing when it holds fewer than four values
// or is no text.
std::optional<GameSettings> parseHandEditedSettings(std::string_view bytes);
// The file's bytes for the settings: four lines ended by CR LF.
std::string formatSettings(const GameSettings& settings);
// Reads the settings file and notes which file it was.
GameSettings readSettingsFile(SettingsFile& file);
// Reads a settings file by name ("wuppika.set" in the current directory unless another is named).
GameSettings readSettingsFile(const std::string& file = kSettingsFileName);
// Reads a file written by hand leniently; fewer than four values end the program with a message
// naming the file.
GameSettings readHandEditedSettingsFile(const std::string& file);

// A save that failed says why, in German, naming the file: "Zugriff verweigert: wuppika.set".
struct SaveOutcome {
    bool saved = true;
    std::string message;  // code page 437; empty when saved
};
// Replaces the settings file safely (machine/file_replace.h): on any failure the old file stays as
// it was. Another user's file, or one with links or an ACL, is rewritten only when it is the file read.
[[nodiscard]] SaveOutcome writeSettingsFile(const GameSettings& settings, SettingsFile& file);
// The same for a file not read before: whatever file the name leads to now.
[[nodiscard]] SaveOutcome writeSettingsFile(const GameSettings& settings, const std::string& file = kSettingsFileName);

// Saves the settings to their file, the user's own file's missing folders made first; a folder
// that cannot be made fails as the write would, naming the cause and the file. A file without a
// name (a user without a home folder) is nowhere to save.
[[nodiscard]] SaveOutcome saveSettings(const GameSettings& settings, SettingsFile& file);
