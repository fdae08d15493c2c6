#include "settings/settings_dialog.h"

#include <array>
#include <cstdlib>
#include <string>
#include <string_view>

#include "input/input.h"
#include "machine/clock.h"
#include "machine/display.h"
#include "machine/failure.h"
#include "machine/int16.h"
#include "machine/keyboard.h"
#include "machine/last_words.h"
#include "machine/mouse.h"
#include "settings/save_failure.h"
#include "settings/settings.h"
#include "ui/frames.h"
#include "ui/panel.h"
#include "ui/text.h"

namespace {

constexpr std::array<char, 4> kOperators = {'+', '-', '*', ':'};
constexpr std::array<std::string_view, 4> kRangeStepLabels = {"1000", "100 ", "10  ", "1   "};
constexpr std::array<std::string_view, 4> kHelpLines = {
    "Die Werte sind je nach Rechner (XT -> PENTIUM)",
    "durch Ausprobieren festzulegen. Auch kann Dein",
    "Geschick den Spielablauf durch kleinere",
    "Einstellungen spannender machen.",
};
constexpr std::string_view kMinusButton = "-\x11";  // "-" and the left-pointing triangle
constexpr std::string_view kPlusButton = "\x10+";   // the right-pointing triangle and "+"
constexpr int16_t kRangeMin = 1;
constexpr int16_t kRangeMax = 10000;
constexpr int16_t kTicksTop = 32500;
constexpr int16_t kTicksAfterTop = 100;

enum class Action { Toggle, RangeStep, PauseStep, VisibleStep, Ok };

// A hit region in screen coordinates, bounds inclusive; amount is the step or the operator.
struct Region {
    Rect area;
    Action action;
    int16_t amount;
};

constexpr Region kRegions[] = {
    {.area = {60, 124, 70, 133}, .action = Action::Toggle, .amount = '+'},
    {.area = {60, 138, 70, 148}, .action = Action::Toggle, .amount = '-'},
    {.area = {60, 154, 70, 163}, .action = Action::Toggle, .amount = '*'},
    {.area = {60, 169, 70, 178}, .action = Action::Toggle, .amount = ':'},
    {.area = {267, 120, 291, 131}, .action = Action::RangeStep, .amount = -1000},
    {.area = {347, 120, 371, 131}, .action = Action::RangeStep, .amount = 1000},
    {.area = {267, 135, 291, 146}, .action = Action::RangeStep, .amount = -100},
    {.area = {347, 135, 371, 146}, .action = Action::RangeStep, .amount = 100},
    {.area = {267, 150, 291, 161}, .action = Action::RangeStep, .amount = -10},
    {.area = {347, 150, 371, 161}, .action = Action::RangeStep, .amount = 10},
    {.area = {267, 165, 291, 176}, .action = Action::RangeStep, .amount = -1},
    {.area = {347, 165, 371, 176}, .action = Action::RangeStep, .amount = 1},
    {.area = {267, 223, 291, 232}, .action = Action::PauseStep, .amount = -100},
    {.area = {358, 223, 380, 232}, .action = Action::PauseStep, .amount = 100},
    {.area = {267, 238, 291, 247}, .action = Action::VisibleStep, .amount = -100},
    {.area = {358, 238, 380, 247}, .action = Action::VisibleStep, .amount = 100},
    {.area = {347, 299, 391, 310}, .action = Action::Ok, .amount = 0},
};

struct Dialog {
    pc::Display& d;
    GameSettings& settings;
    int16_t x0, y0;
    MouseState mouse;
    bool done = false;
};

void text(pc::Display& d, std::string_view s, int x, int y, Colour colour) {
    drawTextProportional(d, s, wrap16(x), wrap16(y), 10, 0, colour);
}

void smallButton(pc::Display& d, std::string_view caption, int x, int y, Colour textColour, Colour fill, Bevel bevel) {
    drawSmallButton(d, caption, wrap16(x), wrap16(y), 10, textColour, fill, bevel);
}

// Every other frame of the dialog is sunken: the mark boxes and the well of the OK button.
void sunkenFrame(pc::Display& d, int x, int y, int w, int h, Colour fill, Fill filled) {
    drawBevelFrame(d, rectSpanning(wrap16(x), wrap16(y), wrap16(w), wrap16(h)), fill, filled, Bevel::Sunken);
}

// A value field shows exactly its width: a hand-edited file may hold a longer text, which is cut
// here so that opening the dialog never fails on it.
std::string fieldText(std::string s, size_t width) {
    s.resize(width, ' ');
    return s;
}

void drawOkButton(pc::Display& d, int x0, int y0, bool asking) {
    smallButton(d, asking ? "OK ?" : "OK  ", x0 + 340, y0 + 216, Colour::White, Colour::Red,
                asking ? Bevel::Sunken : Bevel::Raised);
}

// A pause or visible row: the "32000" placeholder only gives the value field its width.
void drawTicksRow(pc::Display& d, int x0, int y) {
    smallButton(d, kMinusButton, x0 + 260, y, Colour::White, Colour::LightGrey, Bevel::Raised);
    smallButton(d, "32000", x0 + 290, y, Colour::Black, Colour::LightGrey, Bevel::Sunken);
    smallButton(d, kPlusButton, x0 + 350, y, Colour::White, Colour::LightGrey, Bevel::Raised);
}

// Everything on the panel: headings, marks, step buttons, values, OK.
void drawPanelContents(pc::Display& d, const GameSettings& settings, int x0, int y0) {
    const PointerHidden hidden;
    text(d, "Rechenart                            Rechenbereich", x0 + 20, y0 + 11, Colour::Yellow);
    drawLine(d, x0 + 20, y0 + 21, x0 + 370, y0 + 21, Colour::Yellow);
    for (int i = 0; i < 4; ++i)
        text(d, std::string_view(&kOperators[i], 1), x0 + 20, y0 + 40 + 15 * i, Colour::DarkGrey);
    for (int i = 0; i < 4; ++i) sunkenFrame(d, x0 + 50, y0 + 38 + 15 * i, 10, 10, Colour::LightGrey, Fill::Filled);
    drawLine(d, x0 + 55, y0 + 96, x0 + 55, y0 + 105, Colour::White);
    drawLine(d, x0 + 55, y0 + 105, x0 + 63, y0 + 105, Colour::White);
    for (int i = 0; i < 4; ++i) {
        const int y = y0 + 37 + 15 * i;
        smallButton(d, kMinusButton, x0 + 260, y, Colour::White, Colour::LightGrey, Bevel::Raised);
        smallButton(d, kRangeStepLabels[i], x0 + 290, y, Colour::Black, Colour::LightGrey, Bevel::Sunken);
        smallButton(d, kPlusButton, x0 + 340, y, Colour::White, Colour::LightGrey, Bevel::Raised);
    }
    drawLine(d, x0 + 275, y0 + 95, x0 + 275, y0 + 105, Colour::White);
    drawLine(d, x0 + 275, y0 + 105, x0 + 283, y0 + 105, Colour::White);
    text(d, "Sicht- und Pausendauer der Icon's", x0 + 20, y0 + 120, Colour::Yellow);
    drawLine(d, x0 + 20, y0 + 131, x0 + 370, y0 + 131, Colour::Yellow);
    text(d, "Pause in Tics (das Icon ist weg)", x0 + 20, y0 + 139, Colour::DarkGrey);
    drawTicksRow(d, x0, y0 + 139);
    text(d, "Sicht in Tics (das Icon ist da )", x0 + 20, y0 + 154, Colour::DarkGrey);
    drawTicksRow(d, x0, y0 + 154);
    for (int i = 0; i < 4; ++i) text(d, kHelpLines[i], x0 + 20, y0 + 170 + 15 * i, Colour::DarkGrey);
    drawSettingsValues(d, settings, static_cast<int16_t>(x0), static_cast<int16_t>(y0));
    sunkenFrame(d, x0 + 334, y0 + 211, 50, 17, Colour::LightRed, Fill::Hollow);
    drawOkButton(d, x0, y0, false);
}

// The operators switched on once c is switched over, in the order + - * : whatever order the
// file had.
std::string toggled(const OperationsSetting& operations, char c) {
    std::string result;
    for (const char o : kOperators)
        if (operations.has(o) != (o == c)) result += o;
    return result;
}

void toggle(Dialog& g, char c) {
    const PointerHidden hidden;
    g.settings.operations = toggled(g.settings.operations, c);
    drawSettingsValues(g.d, g.settings, g.x0, g.y0);
    g.mouse.click = Click::None;  // a held button toggles only once
}

// The range stops at its ends; the pause and visible values wrap round, past the top to 100.
int16_t stepped(Action action, int16_t value, int16_t amount) {
    const int16_t v = wrap16(value + amount);
    if (action == Action::RangeStep) {
        if (amount < 0) return v <= 0 ? kRangeMin : v;
        return v > kRangeMax ? kRangeMax : v;
    }
    if (amount < 0) return v < 0 ? kTicksTop : v;
    return v > kTicksTop ? kTicksAfterTop : v;
}

void changeValue(Dialog& g, Action action, int16_t amount) {
    const PointerHidden hidden;
    NumberSetting& field = action == Action::RangeStep   ? g.settings.numberRange
                           : action == Action::PauseStep ? g.settings.pauseTicks
                                                         : g.settings.visibleTicks;
    field = NumberSetting(stepped(action, field.integer(), amount));
    drawSettingsValues(g.d, g.settings, g.x0, g.y0);
    g.mouse.click = Click::Left;  // the step fires again on the next pass while the button stays down
}

void step(Dialog& g, Action action, int16_t amount) {
    changeValue(g, action, amount);
    stepRepeatDelay();
}

void ok(Dialog& g) {
    const PointerHidden hidden;
    drawOkButton(g.d, g.x0, g.y0, true);
    g.mouse.click = Click::None;
    g.done = true;
}

void serveRegion(Dialog& g, const Region& r) {
    switch (r.action) {
        case Action::Toggle:
            toggle(g, static_cast<char>(r.amount));
            break;
        case Action::RangeStep:
        case Action::PauseStep:
        case Action::VisibleStep:
            step(g, r.action, r.amount);
            break;
        case Action::Ok:
            ok(g);
            break;
    }
}

void runInputLoop(Dialog& g) {
    while (!g.done) {
        // A click still standing (a step's button held) fires as the pointer comes onto a button.
        if (g.mouse.click != Click::Left) skipIdlePasses();
        readMouse(g.mouse);
        const std::string key = pollKey();
        for (const Region& r : kRegions) {
            if (g.mouse.click == Click::Left && pointerIn(g.mouse, r.area)) serveRegion(g, r);
        }
        if (key == "\r") ok(g);
    }
}

// Closing the window or a signal closes the dialog too: the changes made so far are kept.
void saveOnQuit(const GameSettings& settings, SettingsFile& file) {
    if (const SaveOutcome saved = saveSettings(settings, file); !saved.saved) reportSaveFailure(saved.message);
}

int lastDigit(int16_t t) { return std::abs(static_cast<int>(t)) % 10; }

}  // namespace

void runSettingsDialog(pc::Display& d, GameSettings& settings, SettingsFile& file, int16_t x0, int16_t y0, int16_t w,
                       int16_t h) {
    Dialog g{d, settings, x0, y0, MouseState{}};
    flushKeyboard();
    const CoveredArea panel(d, rectSpanning(x0, y0, w, h), Colour::LightRed, Colour::LightGrey);
    makeNumbersPlain(settings);
    drawPanelContents(d, settings, x0, y0);

    try {
        // A host that loses its display ends the process at once, from inside the loop's wait.
        const LastWords onLostDisplay([&] { saveOnQuit(settings, file); });
        runInputLoop(g);
    } catch (const QuitRequest&) {
        saveOnQuit(settings, file);
        throw;
    }
    // A failed save keeps the game going with the new values; the child is told, over the dialog.
    if (const SaveOutcome saved = saveSettings(settings, file); !saved.saved) showSaveFailure(d, saved.message);
}

// Each number becomes its own working value; the operations keep their text until changed.
void makeNumbersPlain(GameSettings& settings) {
    for (NumberSetting* n : {&settings.numberRange, &settings.pauseTicks, &settings.visibleTicks})
        *n = NumberSetting(n->integer());
}

void drawSettingsValues(pc::Display& d, const GameSettings& settings, int16_t x0, int16_t y0) {
    for (int i = 0; i < 4; ++i) {
        // Light grey is the mark box's fill, so an earlier mark disappears.
        const Colour colour = settings.operations.has(kOperators[i]) ? Colour::Black : Colour::LightGrey;
        text(d, "x", x0 + 52, y0 + 39 + 15 * i, colour);
    }
    smallButton(d, fieldText(settings.operations.text(), 4), x0 + 70, y0 + 102, Colour::Black, Colour::LightGrey,
                Bevel::Sunken);
    smallButton(d, fieldText(settings.numberRange.text(), 5), x0 + 290, y0 + 102, Colour::Black, Colour::LightGrey,
                Bevel::Sunken);
    smallButton(d, fieldText(settings.pauseTicks.text(), 5), x0 + 290, y0 + 139, Colour::Black, Colour::LightGrey,
                Bevel::Sunken);
    smallButton(d, fieldText(settings.visibleTicks.text(), 5), x0 + 290, y0 + 154, Colour::Black, Colour::LightGrey,
                Bevel::Sunken);
}

// Waits for a count ending in 0, then for the next one ending in 9 (1 while the count reads
// negative, where the last digits run downwards): 9 to 18 ticks, about 10 after an earlier delay.
void stepRepeatDelay() {
    int16_t t = tickCount();
    while (lastDigit(t) != 0) t = tickCount();
    if (t > 0)
        while (lastDigit(t) != 9) t = tickCount();
    if (t < 0)
        while (lastDigit(t) != 1) t = tickCount();
}
