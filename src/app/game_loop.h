#pragma once
// The game loop: the icon cycle, catches, fog and the control buttons, until BEENDEN.
#include <cstdint>

struct Display;
struct GameSettings;

// Runs until the quit button is pressed.
void runGameLoop(Display& d, GameSettings& settings, int16_t numberRange, int16_t& score, int16_t& wrongInARow);
