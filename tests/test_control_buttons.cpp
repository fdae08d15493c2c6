/*
 * Runs serveControlButtons against simulated time and input, and judges the result by what the
 * screen shows. A test first schedules its probes, keys and clicks on the headless host, then
 * calls serve(), which returns once the requested actions have ended. The probes run while an
 * action is waiting for input and compare parts of the display with fresh drawings of the expected
 * look. Requests come either from flags set beforehand or from a click in the mouse state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/control_buttons.h"
#include "input/input.h"
#include "machine/display.h"
#include "machine/keyboard.h"
#include "hosts/headless/headless.h"
#include "screen_fixtures.h"
#include "screen_region.h"
#include "settings/settings.h"
#include "support/harness.h"
#include "ui/game_screen.h"

namespace {

// Compared as drawn pixels, so it has to match the pause text shown on screen character for
// character.
constexpr const char* kPauseText = "PAUSE - weiter geht's mit einer Taste.";

class ControlButtons : public ::testing::Test {
protected:
    void SetUp() override {
        headless::reset();
        dir.copyRunFiles({"stop.ega"});
        drawPanelPieces(*d);
    }

    // The pieces of the control panel that the buttons change, in their usual look.
    static void drawPanelPieces(pc::Display& s) {
        drawHint(s);
        drawControlButton(s, ControlButton::Settings, false);
        drawControlButton(s, ControlButton::Author, false);
        drawStopSign(s, Bevel::Raised);
    }

    // The AUTOR or EINSTELLEN button's well and face in the given look.
    bool buttonShows(ControlButton button, bool pressed) const {
        // The two buttons share one size and differ in their left edge. The compared area is 109 x
        // 16 pixels, both ends included, for example x 253 to 361 for the author button.
        const int left = button == ControlButton::Author ? 253 : 133;
        return looksLike(
            *d, [&](pc::Display& r) { drawControlButton(r, button, pressed); }, left, 455, left + 108, 470);
    }
    bool authorPressed() const { return buttonShows(ControlButton::Author, true); }
    bool authorRaised() const { return buttonShows(ControlButton::Author, false); }
    bool settingsPressed() const { return buttonShows(ControlButton::Settings, true); }
    bool settingsRaised() const { return buttonShows(ControlButton::Settings, false); }
    // The stop sign and the hint panel as the pause shows them, or as they are otherwise.
    bool pauseShows(bool pausing) const {
        // The stop sign and the hint must both match. A half-changed panel therefore satisfies
        // neither paused() nor notPaused(), which is why the tests check both instead of negating
        // one. The same goes for the pressed and raised checks.
        auto stopSign = [&](pc::Display& r) { drawStopSign(r, pausing ? Bevel::Sunken : Bevel::Raised); };
        auto hint = [&](pc::Display& r) {
            if (pausing)
                drawHintPanel(r, Colour::Blue, kPauseText, Colour::White);
            else
                drawHint(r);
        };
        return looksLike(*d, stopSign, 372, 426, 399, 473) && looksLike(*d, hint, 7, 425, 367, 449);
    }
    bool paused() const { return pauseShows(true); }
    bool notPaused() const { return pauseShows(false); }
    // Which actions show their look now, as "author", "settings", "pause" or "none".
    std::string activeLooks() const {
        // Looks are joined without a separator, so two actions showing at once give a string such
        // as "authorsettings", which matches no expected value.
        std::string seen;
        if (authorPressed()) seen += "author";
        if (settingsPressed()) seen += "settings";
        if (paused()) seen += "pause";
        return seen.empty() ? "none" : seen;
    }

    // Whatever is to happen during an action must be scheduled before this call, since control
    // does not come back until the action is over.
    void serve() { serveControlButtons(*d, mouse, requests, settings, settingsFile); }

    ScratchDir dir;
    std::unique_ptr<pc::Display> d = makeDisplay();
    MouseState mouse;
    ButtonRequest requests;
    GameSettings settings{"1000", "500", "+:", "100"};
    SettingsFile settingsFile;
};

TEST_F(ControlButtons, RecordedRequestsAreServedAuthorThenSettingsThenPause) {
    // With all three flags set at once, the order of service has to come from the code under test.
    // The probes at 50, 150 and 250 ms fall between the keys at 100, 200 and 300 ms, so each sees
    // one action at work.
    requests = ButtonRequest{true, true, true};
    std::string order;
    headless::at(50, [&] {
        order += activeLooks();
        EXPECT_TRUE(settingsRaised());
        EXPECT_TRUE(notPaused());
    });
    headless::typeKey(100, "a");  // ends the author panel
    headless::at(150, [&] {
        order += "," + activeLooks();
        EXPECT_TRUE(authorRaised());
    });
    headless::typeKey(200, "\r");  // closes the settings dialog
    headless::at(250, [&] {
        order += "," + activeLooks();
        EXPECT_TRUE(authorRaised());
        EXPECT_TRUE(settingsRaised());
    });
    headless::typeKey(300, "b");  // ends the pause
    serve();
    EXPECT_EQ(order, "author,settings,pause");
    // Shows that the pause really waited for its own key and was not ended by an earlier one.
    EXPECT_GE(headless::nowMs(), 300);
    EXPECT_TRUE(authorRaised());
    EXPECT_TRUE(settingsRaised());
    EXPECT_TRUE(notPaused());
    EXPECT_FALSE(requests.author || requests.settings || requests.pause);
    // Closing the dialog with Enter writes the four unchanged values of the fixture, each followed
    // by CR LF.
    EXPECT_EQ(dir.readFile(kSettingsFileName), "1000\r\n500\r\n+:\r\n100\r\n");
}

TEST_F(ControlButtons, ALeftClickInARegionBetweenIconsServesThatButton) {
    struct Case {
        int x, y;
        Click click;
        const char* served;
    };
    constexpr Click L = Click::Left;
    constexpr Click R = Click::Right;
    // The points sit on and just beyond the edges, which are inclusive: x 256 to 358 and y 458 to
    // 468 for the author button, x 372 to 399 and y 437 to 473 for the pause. The button's drawn
    // frame reaches further, so a click at x 255 hits the frame and does nothing.
    const Case cases[] = {
        {256, 458, L, "author"}, {358, 468, L, "author"},   {255, 463, L, "none"},     {300, 469, L, "none"},
        {300, 460, R, "none"},   {136, 458, L, "settings"}, {238, 468, L, "settings"}, {239, 460, L, "none"},
        {372, 437, L, "pause"},  {399, 473, L, "pause"},    {385, 436, L, "none"},     {385, 427, L, "none"},
        {371, 450, L, "none"},   {400, 450, L, "none"},     {385, 474, L, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + (c.click == L ? " left" : " right"));
        // Times are counted from zero again for each case. The panel is not redrawn, however, so
        // an action that failed to restore its look would spoil the cases after it.
        headless::reset();
        mouse = MouseState{static_cast<int16_t>(c.x), static_cast<int16_t>(c.y), c.click};
        requests = ButtonRequest{};
        // This value stands if serve() returns before the probe has run, which is fine where no
        // action is expected.
        std::string served = "none";
        headless::at(20, [&] { served = activeLooks(); });
        headless::typeKey(50, "\r");  // ends each of the three actions
        serve();
        EXPECT_EQ(served, c.served);
        // A served click is used up. A click that no button takes must stay in the mouse state for
        // other code to handle.
        EXPECT_EQ(mouse.click, std::string(c.served) == "none" ? c.click : Click::None);
    }
}

TEST_F(ControlButtons, PauseEndsOnAKeyOrClickAndUsesTheKeyUp) {
    struct Case {
        const char* name;
        bool key;
    };
    for (const Case& c : {Case{"key", true}, Case{"click", false}}) {
        SCOPED_TRACE(c.name);
        headless::reset();
        requests = ButtonRequest{false, false, true};
        bool pausedMeanwhile = false;
        headless::at(50, [&] { pausedMeanwhile = paused(); });
        if (c.key)
            headless::typeKey(100, "7");
        else
            headless::click(100, 500, 300);
        serve();
        EXPECT_TRUE(pausedMeanwhile);
        EXPECT_GE(headless::nowMs(), 100);
        // If the key that ended the pause were left in the queue, the game would take it as input
        // of its own.
        EXPECT_EQ(pollKey(), "");
        EXPECT_TRUE(notPaused());
        EXPECT_FALSE(requests.pause);
    }
}

}  // namespace
