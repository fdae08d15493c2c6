#pragma once
// The whole program: start-up, introduction, game screen, game loop and exit.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/host.h"
#include "record/record_bounds.h"
#include "settings/settings.h"

// The settings a run starts with: read from their file, or, where no file can be kept for the
// user, the default's values and why, told over the game screen before play.
struct SettingsStart {
    SettingsFile file;
    std::optional<GameSettings> values;  // used instead of reading the file
    std::string notice;                  // code page 437; empty where the settings are kept
};

// Runs the game on the files of the current directory and the settings, its window opening in the
// given mode, with every exercise added to the learning record (none when its name is empty), which
// is made as small as the limit at the start; returns the exit status (0, or 1 after a failure).
int runMainProgram(const SettingsStart& settings, host::WindowMode window = host::WindowMode::Fullscreen,
                   const std::string& recordFile = "", uint64_t recordLimit = kRecordSizeLimit);
// The same with the settings read from the file and saved there.
int runMainProgram(const std::string& settingsFile = "wuppika.set",
                   host::WindowMode window = host::WindowMode::Fullscreen, const std::string& recordFile = "");
