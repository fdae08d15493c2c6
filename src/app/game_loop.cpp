// Stub until its owner lands the real code.
#include "app/game_loop.h"
#include "input/input.h"
void runGameLoop(Display&, GameSettings&, int16_t, int16_t&, int16_t&) { waitForKeyOrClick(); }
