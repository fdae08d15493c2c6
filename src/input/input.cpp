#include "input/input.h"

#include "machine/clock.h"
#include "machine/keyboard.h"
#include "machine/mouse.h"
#include "machine/speaker.h"

void readMouse(MouseState& state) {
    const MouseReading m = mouseDriverRead();
    state.x = m.x;
    state.y = m.y;
    // One latch for the whole program: a press is reported once, to the first caller that reads it;
    // anything else (a held button, both together, the middle one) leaves the click as it was.
    switch (latchButtons(m.buttons)) {
        case LatchChange::LeftPress:
            state.click = Click::Left;
            tone(50, 0.03f);
            break;
        case LatchChange::RightPress:
            state.click = Click::Right;
            playMusic("t254 l64 o3 c o4 a");
            break;
        case LatchChange::Released:
            state.click = Click::None;
            break;
        case LatchChange::None:
            break;
    }
}

void waitForKeyOrClick() {
    MouseState fresh;
    for (;;) {
        skipIdlePasses();
        const std::string key = pollKey();
        readMouse(fresh);
        if (!key.empty() || fresh.click != Click::None) return;
    }
}

