// When settings changed in the dialog during a game take effect: the number range at the next
// start, pause, visible and operations at their next use. Whole games, played headless.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/main_program.h"
#include "gameplay_support.h"
#include "machine/display.h"
#include "hosts/headless/headless.h"
#include "machine/random.h"

namespace {

struct Spot {
    int x, y;
};

// The pass whose icon comes up at the spot: icon 7 with effect 2, a tune in the background that
// holds nothing up.
Draws& iconAt(Draws& draws, Spot at) { return draws.icon(2, 7, at.x, at.y); }

// Calls then(now) in the first millisecond from the next on in which the condition holds.
void when(const std::function<bool()>& condition, const std::function<void(int64_t)>& then) {
    headless::at(headless::nowMs() + 1, [condition, then] {
        if (condition())
            then(headless::nowMs());
        else
            when(condition, then);
    });
}

// One whole game: snapshots by name, the game screen as the first key left it, then the exit.
class SettingsTiming : public ::testing::Test {
protected:
    void SetUp() override {
        headless::reset();
        headless::setTimeLimit(120000);
        dir.copyAllRunFiles();
    }

    // Starts the scripted game: a key ends the introduction, then `play` runs on the game screen.
    void startGame(const std::function<void()>& play) {
        headless::typeKey(300, " ");
        headless::at(350, [this, play] {
            game = std::make_unique<pc::Display>(*headless::surface());
            play();
        });
    }

    // True while the surface shows something other than the fresh game screen in the icon's rectangle.
    bool iconUp(Spot at) const {
        return !sameRegion(*headless::surface(), *game, at.x, at.y, at.x + 58, at.y + 84);
    }

    // Catches the icon once it is up; the problem is snapshot under `name`, answered and praised,
    // then done(time the praise was ended).
    void catchWhenUp(Spot at, const std::string& name, const std::string& answer,
                     const std::function<void(int64_t)>& done) {
        when([this, at] { return iconUp(at); },
             [this, at, name, answer, done](int64_t t) {
                 headless::click(t + 2, at.x + 29, at.y + 42);
                 headless::at(t + 900, [this, name] { shoot(name); });
                 headless::typeText(t + 1000, answer + "\r");
                 headless::typeKey(t + 3000, " ");
                 headless::at(t + 3000, [done] { done(headless::nowMs()); });
             });
    }

    void shoot(const std::string& name) { shots[name] = std::make_unique<pc::Display>(*headless::surface()); }

    // Runs the game and expects it to end cleanly when the window closes.
    void run() {
        testing::internal::CaptureStderr();
        EXPECT_EQ(runMainProgram(), 0);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_FALSE(headless::timedOut());
    }

    // True when the snapshot shows the exercise panel with the problem text.
    bool showsProblem(const std::string& name, const std::string& problem) {
        const auto it = shots.find(name);
        if (it == shots.end()) {
            ADD_FAILURE() << "no snapshot \"" << name << "\"";
            return false;
        }
        return ::showsProblem(*it->second, problem);
    }

    ScratchDir dir;
    std::unique_ptr<pc::Display> game;
    std::map<std::string, std::unique_ptr<pc::Display>> shots;
};

constexpr Spot kIcon = {300, 200};

TEST_F(SettingsTiming, ANewNumberRangeIsStoredAtOnceButUsedFromTheNextStart) {
    dir.writeFile("wuppika.set", "1000\r\n3000\r\n+\r\n1\r\n");
    // The same draws give 1+1 within range 1 and 501+251 within range 1001.
    const std::vector<float> draws = iconAt(Draws{}.idle(999), kIcon).then({0.5f, 0.5f, drawing(1, 10)}).values;
    scriptRandom(draws);
    std::optional<std::string> stored;
    startGame([&] {
        // EINSTELLEN between icons, the range + 1000 step, then Enter.
        headless::click(400, 180, 463);
        headless::click(600, 360, 125);
        headless::typeKey(2000, "\r");
        headless::at(2100, [&] {
            stored = dir.readFile("wuppika.set");
            catchWhenUp(kIcon, "first start", "2", [](int64_t t) { headless::closeWindow(t + 500); });
        });
    });
    run();
    EXPECT_EQ(stored, "1000\r\n3000\r\n+\r\n1001\r\n") << "the file holds the new range as soon as the dialog closes";
    EXPECT_TRUE(showsProblem("first start", "1+1=")) << "the running game keeps range 1";

    headless::reset();
    scriptRandom(draws);
    startGame([&] { catchWhenUp(kIcon, "second start", "752", [](int64_t t) { headless::closeWindow(t + 500); }); });
    run();
    EXPECT_TRUE(showsProblem("second start", "501+251=")) << "the next start uses range 1001";
    EXPECT_EQ(dir.readFile("wuppika.set"), "1000\r\n3000\r\n+\r\n1001\r\n");
}

TEST_F(SettingsTiming, PauseVisibleAndOperationsTakeEffectAtTheirNextUse) {
    // Pause 600, visible 400, additions; the dialog makes it pause 500, visible 500, subtractions.
    dir.writeFile("wuppika.set", "600\r\n400\r\n+\r\n10\r\n");
    constexpr Spot kMissed = {450, 90};
    constexpr Spot kLast = {100, 90};
    Draws draws;
    iconAt(draws.idle(599), kIcon).then({drawing(2, 10), drawing(3, 8), drawing(1, 10)});  // 2+3 and its praise
    iconAt(draws.idle(498), kMissed).fog(600, 360);  // its fog, clear of the other icons
    iconAt(draws.idle(498), kLast).then({drawing(7, 10), drawing(4, 10), drawing(2, 10)});  // 7-4 and its praise
    scriptRandom(draws.values);

    auto dialogOpen = [this] { return !sameRegion(*headless::surface(), *game, 10, 85, 40, 100); };
    auto exerciseUp = [this] { return !sameRegion(*headless::surface(), *game, 20, 180, 40, 190); };
    std::optional<std::string> stored;
    int64_t closed = 0, missedUp = 0, missedGone = 0;
    startGame([&] {
        catchWhenUp(kIcon, "addition", "5", [&](int64_t) {
            // EINSTELLEN while the caught icon is still up: the dialog opens once it has gone.
            when([&] { return !exerciseUp(); }, [&](int64_t t) { headless::click(t + 5, 180, 463); });
            when(dialogOpen, [&](int64_t t) {
                headless::click(t + 100, 65, 128);   // "+" off
                headless::click(t + 200, 65, 143);   // "-" on
                headless::click(t + 300, 279, 227);  // pause - 100
                headless::click(t + 1500, 369, 242);  // visible + 100
                headless::typeKey(t + 2800, "\r");
                headless::at(t + 2801, [&] {
                    when([&] { return !dialogOpen(); }, [&](int64_t c) {
                        closed = c;
                        stored = dir.readFile("wuppika.set");
                        when([&] { return iconUp(kMissed); }, [&](int64_t up) {
                            missedUp = up;
                            when([&] { return !iconUp(kMissed); }, [&](int64_t gone) {
                                missedGone = gone;
                                catchWhenUp(kLast, "subtraction", "3",
                                            [](int64_t e) { headless::closeWindow(e + 500); });
                            });
                        });
                    });
                });
            });
        });
    });
    run();
    EXPECT_EQ(stored, "500\r\n500\r\n-\r\n10\r\n");
    EXPECT_TRUE(showsProblem("addition", "2+3="));
    ASSERT_NE(missedGone, 0) << "the next icon came at its place";
    // The dialog ran in the pass that ended the caught icon, whose counter then starts at 1.
    EXPECT_NEAR(missedUp - closed, 499, 3) << "the next icon comes after the new pause";
    EXPECT_NEAR(missedGone - missedUp, 500, 3) << "and stays for the new visible passes";
    EXPECT_TRUE(showsProblem("subtraction", "7-4=")) << "the next catch uses the new operations";
}

}  // namespace
