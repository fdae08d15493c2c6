#include "app/game_loop.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/control_buttons.h"
#include "exercise/exercise.h"
#include "exercise/problems.h"
#include "input/input.h"
#include "machine/clock.h"
#include "machine/container.h"
#include "machine/display.h"
#include "machine/int16.h"
#include "machine/keyboard.h"
#include "machine/mouse.h"
#include "machine/random.h"
#include "record/learning_record.h"
#include "settings/settings.h"
#include "sound/effects.h"
#include "ui/game_screen.h"
#include "ui/panel.h"

namespace {

constexpr int kIconWidth = 59;
constexpr int kIconHeight = 85;
constexpr Colour kFogColour = Colour::LightGrey;
constexpr int kFogRadius = 50;
// Only a hand-edited settings file holds a range outside the dialog's; the generators need one
// inside it: below 1 there is no square root to build products around, and above 10000 results
// outgrow the answer field and the game's integers.
constexpr int16_t kSmallestRange = 1;
constexpr int16_t kLargestRange = 10000;

// The icon of one pass, drawn afresh every pass and used when an icon comes up.
struct IconCycle {
    int16_t effect = 0;
    int16_t icon = 0;
    int16_t x = 0;
    int16_t y = 0;
    bool caught = false;
};

struct GameLoop {
    pc::Display& d;
    GameSettings& settings;
    int16_t range;
    int16_t& score;
    int16_t& wrongInARow;
    LearningRecord& record;
    MouseState mouse{};
    ButtonRequest requests{};
    Problem problem{};
    bool screenRedrawn = false;
    int16_t pauseCounter = 0;
    bool quit = false;
};

// base + floor(n * u) for a fresh u.
int16_t drawFrom(int base, int n) { return wrap16(base - 1 + randomDraw(n)); }

IconCycle randomIconCycle() {
    IconCycle c;
    c.effect = drawFrom(1, 6);
    c.icon = drawFrom(1, 20);
    c.x = drawFrom(6, 570);
    c.y = drawFrom(76, 255);
    return c;
}

// The operator of the next problem from the switched-on operations; none switched on keeps the last.
void chooseOperator(Problem& problem, const OperationsSetting& operations) {
    const size_t length = operations.drawLength();
    if (length == 0) return;
    if (length == 1) {
        problem.op = operations.text();
        return;
    }
    // Counted from the text's first character, blanks included, over the trimmed length.
    const int n = randomDraw(static_cast<int>(length));
    problem.op = operations.text().substr(static_cast<size_t>(n - 1), 1);
}

void makeProblem(Problem& problem, int16_t range) {
    if (problem.op == "+") makeAdditionProblem(problem, range);
    if (problem.op == "-") makeSubtractionProblem(problem, range);
    if (problem.op == "*") makeMultiplicationProblem(problem, range);
    if (problem.op == ":") makeDivisionProblem(problem, range);
}

void catchIcon(GameLoop& g, IconCycle& c) {
    playCatchSound();
    chooseOperator(g.problem, g.settings.operations);
    makeProblem(g.problem, g.range);
    ExerciseFacts facts;
    const ExerciseOutcome after = runExercise(g.d, g.problem, rectSpanning(20, 180, 600, 70), Colour::LightGrey,
                                              {g.score, g.wrongInARow, g.screenRedrawn}, facts);
    recordExercise(g.record, facts, g.range);
    g.score = after.score;
    g.wrongInARow = after.wrongInARow;
    g.screenRedrawn = after.screenRedrawn;
    g.mouse.click = Click::None;
    c.caught = true;
}

// Clicks on control buttons are only noted while an icon is up; they are served after it.
void recordButtonRequest(GameLoop& g) {
    for (const ControlRegion& r : kControlRegions) {
        if (!pointerIn(g.mouse, r.whileIconUp)) continue;
        switch (r.control) {
            case Control::Quit: g.quit = true; break;
            case Control::Settings: g.requests.settings = true; break;
            case Control::Author: g.requests.author = true; break;
            case Control::Pause: g.requests.pause = true; break;
        }
    }
}

void visiblePass(GameLoop& g, IconCycle& c) {
    readMouse(g.mouse);
    if (g.mouse.click == Click::Left) recordButtonRequest(g);
    const Rect icon = {c.x, c.y, wrap16(c.x + kIconWidth - 1), wrap16(c.y + kIconHeight - 1)};
    if (g.mouse.click == Click::Left && pointerIn(g.mouse, icon)) catchIcon(g, c);
}

void drawFogBlob(pc::Display& d) {
    const int16_t fx = drawFrom(1, 639);
    const int16_t fy = drawFrom(122, 247);
    const PointerHidden hidden;
    for (int radius = 1; radius <= kFogRadius; ++radius) drawCircle(d, fx, fy, radius, kFogColour);
}

// The icon over its saved background for the visible passes; the background goes back after them.
void showIcon(GameLoop& g, IconCycle& c) {
    CoveredArea background(g.d, rectSpanning(c.x, c.y, kIconWidth - 1, kIconHeight - 1));
    playEffect(c.effect);
    loadImageFile(g.d, "wuppi" + textOfInteger(c.icon) + ".ico", c.x, c.y);
    // Wider than the 16-bit setting, so even the largest one runs exactly that many passes.
    const int32_t visiblePasses = g.settings.visibleTicks.integer();
    for (int32_t pass = 1; pass <= visiblePasses; ++pass) visiblePass(g, c);
    // After a bonus the screen was drawn anew without the icon; the saved background is stale.
    if (g.screenRedrawn) background.forget();
}

void runIconCycle(GameLoop& g, IconCycle& c) {
    showIcon(g, c);
    g.screenRedrawn = false;
    g.pauseCounter = 1;
    if (!c.caught) drawFogBlob(g.d);
}

void pressQuitButton(GameLoop& g) {
    if (g.mouse.click != Click::Left || !pointerIn(g.mouse, regionOf(Control::Quit).betweenIcons)) return;
    {
        const PointerHidden hidden;
        drawControlButton(g.d, ControlButton::Quit, true);
        g.mouse.click = Click::None;
    }
    g.quit = true;
}

}  // namespace

void runGameLoop(pc::Display& d, GameSettings& settings, SettingsFile& settingsFile, int16_t numberRange,
                 int16_t& score, int16_t& wrongInARow, LearningRecord& record) {
    GameLoop g{.d = d,
               .settings = settings,
               .range = std::clamp(numberRange, kSmallestRange, kLargestRange),
               .score = score,
               .wrongInARow = wrongInARow,
               .record = record};
    while (!g.quit) {
        pollKey();  // keys typed during the game have no effect and must not pile up
        readMouse(g.mouse);
        seedRandom(timerSeconds());
        IconCycle cycle = randomIconCycle();
        g.pauseCounter = wrap16(g.pauseCounter + 1);
        // Compared as numbers: a pause setting with a fraction is never reached.
        if (g.pauseCounter == g.settings.pauseTicks.value()) runIconCycle(g, cycle);
        serveControlButtons(d, g.mouse, g.requests, settings, settingsFile);
        pressQuitButton(g);
    }
}
