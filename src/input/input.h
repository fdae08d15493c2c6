#pragma once
// The screens' reading of mouse and keyboard: clicks through the program's latch, with their sound,
// and the wait for a key or a click. Pointer and keys themselves are the machine's (mouse.h, keyboard.h).
#include <cstdint>

#include "machine/geometry.h"

// A new press of the left or the right button, reported once.
enum class Click { None, Left, Right };

struct MouseState {
    int16_t x = 0;
    int16_t y = 0;
    Click click = Click::None;  // the caller sets it back to None once it has served it
};

// True when the pointer lies in the screen's rectangle, bounds included.
constexpr bool pointerIn(const MouseState& m, const Rect& r) { return contains(r, m.x, m.y); }

// Reads the pointer and turns a new button press into one click, with its sound.
void readMouse(MouseState& state);
// Returns after a key press or a new mouse-button press; the key is used up.
void waitForKeyOrClick();
