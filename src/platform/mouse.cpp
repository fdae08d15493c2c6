/*
 * Keeps one pointer state, which the host's input calls write and mouseDriver reads or changes by
 * service number.
 */
#include "platform/mouse.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/display.h"

namespace {

struct DriverState {
    int shown = -1;  // the driver's cursor flag: the pointer shows when it is 0
    int buttons = 0;
    int16_t x = kScreenWidth / 2;
    int16_t y = kScreenHeight / 2;
};

DriverState& driver() {
    static DriverState s;
    return s;
}

}  // namespace

MouseReading mouseDriver(int service) {
    DriverState& s = driver();
    switch (service) {
        case 0:
            // Held buttons outlast this reset; resetMouseDriver clears them too.
            s.shown = -1;
            s.x = kScreenWidth / 2;
            s.y = kScreenHeight / 2;
            break;
        case 1:
            if (s.shown < 0) ++s.shown;  // shows never go beyond visible, as the driver's flag stops at 0
            break;
        case 2:
            // Hides add up: two from 0 give -2, and only two shows bring the pointer back.
            --s.shown;
            break;
        case 3:
            // The pass runs before the state is read, so input it delivers is already in the
            // reading.
            nextPass();
            return MouseReading{s.buttons, s.x, s.y};
        default:
            break;
    }
    // Services other than 3 report no buttons, even while some are held.
    return MouseReading{0, s.x, s.y};
}

bool mousePointerShown() { return driver().shown == 0; }

void mouseMoved(int x, int y) {
    driver().x = static_cast<int16_t>(std::clamp(x, 0, kScreenWidth - 1));
    driver().y = static_cast<int16_t>(std::clamp(y, 0, kScreenHeight - 1));
}

void mouseButtonsChanged(int buttons) { driver().buttons = buttons; }

void resetMouseDriver() { driver() = DriverState{}; }
