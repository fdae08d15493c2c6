#include "app/control_buttons.h"

#include "machine/mouse.h"
#include "settings/settings_dialog.h"
#include "ui/game_screen.h"
#include "ui/info_screens.h"

namespace {

static_assert(regionOf(Control::Quit).control == Control::Quit && regionOf(Control::Pause).control == Control::Pause,
              "the region table is in the order of the controls");

constexpr std::string_view kPauseHint = "PAUSE - weiter geht's mit einer Taste.";

// The pause shows on the stop sign and in the hint panel.
void drawPauseLook(pc::Display& d, bool pressed) {
    drawStopSign(d, pressed ? Bevel::Sunken : Bevel::Raised);
    if (pressed)
        drawHintPanel(d, Colour::Blue, kPauseHint, Colour::White);
    else
        drawHint(d);
}

// A control fires on its recorded request or on the loop's left click in its region: it shows
// pressed, does its part, shows raised again and uses the click and the request up.
template <typename Look, typename Act>
void serveControl(pc::Display& d, MouseState& mouse, bool& request, Control control, Look look, Act act) {
    if (!request && !(mouse.click == Click::Left && pointerIn(mouse, regionOf(control).betweenIcons))) return;
    {
        const PointerHidden hidden;
        look(d, true);
    }
    act();
    {
        const PointerHidden hidden;
        look(d, false);
    }
    mouse.click = Click::None;
    request = false;
}

}  // namespace

void serveControlButtons(pc::Display& d, MouseState& mouse, ButtonRequest& requests, GameSettings& settings,
                         SettingsFile& settingsFile) {
    const auto buttonLook = [](ControlButton button) {
        return [button](pc::Display& s, bool pressed) { drawControlButton(s, button, pressed); };
    };
    serveControl(d, mouse, requests.author, Control::Author, buttonLook(ControlButton::Author), [&] {
        // The pointer stays hidden while the author panel is up.
        const PointerHidden hidden;
        showAuthorScreen(d, 10, 85, 500, 120);
    });
    serveControl(d, mouse, requests.settings, Control::Settings, buttonLook(ControlButton::Settings),
                 [&] { runSettingsDialog(d, settings, settingsFile, 10, 85, 400, 240); });
    serveControl(d, mouse, requests.pause, Control::Pause, drawPauseLook, [] { waitForKeyOrClick(); });
}
