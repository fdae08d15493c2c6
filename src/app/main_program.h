#pragma once
// The whole program: start-up, introduction, game screen, game loop and exit.
#include <optional>
#include <string>

#include "settings/settings.h"

// The settings a run starts with: read from their place, or, where no file can be kept for the
// user, the default's values and why, told over the game screen before play.
struct SettingsStart {
    SettingsPlace place;
    std::optional<GameSettings> values;  // used instead of reading the place's file
    std::string notice;                  // code page 437; empty where the settings are kept
};

// Runs the game on the files of the current directory and the settings; returns the exit status
// (0, or 1 after a failure).
int runMainProgram(const SettingsStart& settings);
// The same with the settings read from the file and saved there.
int runMainProgram(const std::string& settingsFile = "wuppika.set");
