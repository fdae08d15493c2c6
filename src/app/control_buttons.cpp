#include "app/control_buttons.h"

#include "input/input.h"
#include "settings/settings_dialog.h"
#include "ui/game_screen.h"
#include "ui/info_screens.h"

namespace {

// The control buttons' regions between icons.
constexpr ScreenRegion kAuthorRegion = {256, 358, 458, 468};
constexpr ScreenRegion kSettingsRegion = {136, 238, 458, 468};
// The stop sign's top rows answer only while an icon is visible (the game loop records those).
constexpr ScreenRegion kPauseRegion = {372, 399, 437, 473};

bool fires(int16_t request, const MouseState& m, const ScreenRegion& r) {
    return request == 1 || (m.click == 1 && pointerIn(m, r));
}

}  // namespace

void serveControlButtons(Display& d, MouseState& mouse, ButtonRequest& requests, GameSettings& settings,
                         const std::string& settingsFile) {
    if (fires(requests.author, mouse, kAuthorRegion)) {
        hideMouse();
        drawControlButton(d, ControlButton::Author, true);
        showAuthorScreen(d, 10, 85, 500, 120);
        drawControlButton(d, ControlButton::Author, false);
        showMouse();
        mouse.click = 0;
        requests.author = 0;
    }
    if (fires(requests.settings, mouse, kSettingsRegion)) {
        hideMouse();
        drawControlButton(d, ControlButton::Settings, true);
        showMouse();
        runSettingsDialog(d, settings, settingsFile, 10, 85, 400, 240);
        hideMouse();
        drawControlButton(d, ControlButton::Settings, false);
        showMouse();
        mouse.click = 0;
        requests.settings = 0;
    }
    if (fires(requests.pause, mouse, kPauseRegion)) {
        hideMouse();
        drawStopSign(d, 0);
        drawHintPanel(d, 1, "PAUSE - weiter geht's mit einer Taste.", 15);
        showMouse();
        waitForKeyOrClick();
        hideMouse();
        drawStopSign(d, 1);
        drawHint(d);
        showMouse();
        mouse.click = 0;
        requests.pause = 0;
    }
}
