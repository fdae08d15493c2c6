#pragma once
// The game loop: the icon cycle, catches, fog and the control buttons, until BEENDEN.
#include <cstdint>

namespace pc { struct Display; }
struct GameSettings;
struct LearningRecord;
struct SettingsFile;

// Runs until the quit button is pressed; the settings dialog saves to settingsFile, and every
// exercise goes into the learning record.
void runGameLoop(pc::Display& d, GameSettings& settings, SettingsFile& settingsFile, int16_t numberRange,
                 int16_t& score, int16_t& wrongInARow, LearningRecord& record);
