#pragma once
// The mouse driver: reset, show, hide (hides nest) and read.
#include <cstdint>

struct MouseReading {
    int buttons = 0;  // bit 0 left, bit 1 right, bit 2 middle
    int16_t x = 0;
    int16_t y = 0;
};

// The driver's four services. Reset: pointer hidden at the centre (the game never asks whether a
// mouse is there).
void resetMouse();
// Shows the pointer; one show undoes one hide, and shows never go beyond visible.
void showMouse();
// Hides the pointer; hides nest.
void hideMouse();
// The buttons and the position; each read is one pass of a polling loop.
MouseReading mouseDriverRead();
// True when a change of the buttons waits for the next read.
bool mouseButtonsWaiting();
// True while the pointer is shown (as many shows as hides since the reset).
bool mousePointerShown();

// Keeps the pointer hidden for the life of the scope, so that nothing drawn meanwhile is saved or
// restored with the pointer in it; it shows again however the scope is left.
class PointerHidden {
public:
    PointerHidden() { hideMouse(); }
    ~PointerHidden() { showMouse(); }
    PointerHidden(const PointerHidden&) = delete;
    PointerHidden& operator=(const PointerHidden&) = delete;
};

// What the program's click latch makes of the buttons now held.
enum class LatchChange { None, LeftPress, RightPress, Released };
// The program-wide click latch: a new left or right press is reported once and latches; letting
// go of every button unlatches; anything else (a held button, both, the middle one) reports None.
LatchChange latchButtons(int buttons);

// Back to the start: pointer hidden at the centre, no button held, nothing latched.
void resetMouseDriver();
