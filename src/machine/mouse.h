#pragma once
// The mouse driver: reset, show, hide (hides nest) and read.
#include <cstdint>

struct MouseReading {
    int buttons = 0;  // bit 0 left, bit 1 right, bit 2 middle
    int16_t x = 0;
    int16_t y = 0;
};

// Service 0 reset, 1 show pointer, 2 hide pointer, 3 read; reading is one pass of a polling loop.
MouseReading mouseDriver(int service);
// True while the pointer is shown (as many shows as hides since the reset).
bool mousePointerShown();

// What the program's click latch makes of the buttons now held.
enum class LatchChange { None, LeftPress, RightPress, Released };
// The program-wide click latch: a new left or right press is reported once and latches; letting
// go of every button unlatches; anything else (a held button, both, the middle one) reports None.
LatchChange latchButtons(int buttons);

// Back to the start: pointer hidden at the centre, no button held, nothing latched.
void resetMouseDriver();
