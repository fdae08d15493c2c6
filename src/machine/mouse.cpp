#include "machine/mouse.h"

#include <algorithm>
#include <deque>

#include "machine/clock.h"
#include "machine/display.h"
#include "platform/host_input.h"

namespace {

struct DriverState {
    int shown = -1;  // the driver's cursor flag: the pointer shows when it is 0
    int buttons = 0;
    std::deque<int> changes;  // button states not yet seen by a read, oldest first
    int16_t x = kScreenWidth / 2;
    int16_t y = kScreenHeight / 2;
    bool clickLatched = false;  // the program's, not the driver's: service 0 leaves it alone
};

DriverState& driver() {
    static DriverState s;
    return s;
}

}  // namespace

void resetMouse() {
    DriverState& s = driver();
    s.shown = -1;
    s.x = kScreenWidth / 2;
    s.y = kScreenHeight / 2;
}

void showMouse() {
    // The driver's flag stops at 0, so a show too many is lost.
    if (driver().shown < 0) ++driver().shown;
}

void hideMouse() { --driver().shown; }

MouseReading mouseDriverRead() {
    DriverState& s = driver();
    nextPass();
    if (!s.changes.empty()) {
        s.buttons = s.changes.front();
        s.changes.pop_front();
    }
    return MouseReading{s.buttons, s.x, s.y};
}

bool mouseButtonsWaiting() { return !driver().changes.empty(); }

bool mousePointerShown() { return driver().shown == 0; }

void mouseMoved(int x, int y) {
    driver().x = static_cast<int16_t>(std::clamp(x, 0, kScreenWidth - 1));
    driver().y = static_cast<int16_t>(std::clamp(y, 0, kScreenHeight - 1));
}

// A press and its release can both come while the game is busy (a foreground tune, a quick tap):
// every state is kept for one read, so no click is lost between two reads.
void mouseButtonsChanged(int buttons) {
    constexpr size_t kMostChanges = 16;
    DriverState& s = driver();
    if (s.changes.size() >= kMostChanges) s.changes.pop_front();
    s.changes.push_back(buttons);
}

LatchChange latchButtons(int buttons) {
    bool& latched = driver().clickLatched;
    if (buttons == 1 && !latched) {
        latched = true;
        return LatchChange::LeftPress;
    }
    if (buttons == 2 && !latched) {
        latched = true;
        return LatchChange::RightPress;
    }
    if (buttons == 0 && latched) {
        latched = false;
        return LatchChange::Released;
    }
    return LatchChange::None;
}

void resetMouseDriver() { driver() = DriverState{}; }
