#pragma once
// The settings dialog over the game screen; every closing writes the settings file.
#include <cstdint>

namespace pc { struct Display; }
struct GameSettings;
struct SettingsFile;

// Runs the dialog at (x0, y0) of size w x h, changing the settings in place and saving them to file.
void runSettingsDialog(pc::Display& d, GameSettings& settings, SettingsFile& file, int16_t x0, int16_t y0, int16_t w,
                       int16_t h);
// The numbers as the dialog shows and saves them from its opening on: their plain integers ("0100"
// as "100", "2.5" as "2", "abc" as "0").
void makeNumbersPlain(GameSettings& settings);
// Redraws the four marks and the four value fields.
void drawSettingsValues(pc::Display& d, const GameSettings& settings, int16_t x0, int16_t y0);
// The pause after each step of a value, timed by the tick count: about half a second.
void stepRepeatDelay();
