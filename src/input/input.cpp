#include "input/input.h"

#include "machine/keyboard.h"
#include "machine/mouse.h"
#include "machine/speaker.h"

namespace {

// One flag for the whole program: a press is reported once, to the first caller that reads it.
int16_t clickLatch = 0;

}  // namespace

void resetMouse() { mouseDriver(0); }
void showMouse() { mouseDriver(1); }
void hideMouse() { mouseDriver(2); }

void readMouse(MouseState& state) {
    const MouseReading m = mouseDriver(3);
    state.x = m.x;
    state.y = m.y;
    if (m.buttons == 1 && clickLatch == 0) {
        clickLatch = 1;
        state.click = 1;
        tone(50, 0.03f);
    } else if (m.buttons == 2 && clickLatch == 0) {
        clickLatch = 1;
        state.click = 2;
        playMusic("t254 l64 o3 c o4 a");
    } else if (m.buttons == 0 && clickLatch == 1) {
        clickLatch = 0;
        state.click = 0;
    }
    // Anything else (a held button, both together, the middle one) leaves the click as it was.
}

void flushKeyboard() { clearKeyboard(); }

void waitForKeyOrClick() {
    MouseState fresh;
    for (;;) {
        const std::string key = pollKey();
        readMouse(fresh);
        if (!key.empty() || fresh.click == 1 || fresh.click == 2) return;
    }
}

void resetClickLatch() { clickLatch = 0; }
