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

// Host side: the pointer moved to a surface pixel (clamped to 0-639, 0-479).
void mouseMoved(int x, int y);
// Host side: the buttons now held.
void mouseButtonsChanged(int buttons);
// Back to the start: pointer hidden at the centre, no button held.
void resetMouseDriver();
