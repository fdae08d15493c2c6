#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game_loop.h"
#include "gameplay_support.h"
#include "machine/display.h"
#include "machine/failure.h"
#include "machine/mouse.h"
#include "machine/random.h"
#include "hosts/headless/headless.h"
#include "record/learning_record.h"
#include "screen_region.h"
#include "settings/settings.h"
#include "sound_tones.h"
#include "ui/game_screen.h"

namespace {

struct Icon {
    int x, y, number;
};
constexpr Icon kIcon = {100, 150, 5};  // colour 5, framed white; the exercise panel covers its lower part

// True while the icon picture is on the screen at its place.
bool iconShown(const pc::Display& d, const Icon& i) {
    const int face = i.number % 16;
    const int frame = i.number == 15 ? 1 : 15;
    return pixelAt(d, i.x, i.y) == frame && pixelAt(d, i.x + 58, i.y) == frame && pixelAt(d, i.x, i.y + 84) == frame &&
           pixelAt(d, i.x + 58, i.y + 84) == frame && pixelAt(d, i.x + 1, i.y + 1) == face &&
           pixelAt(d, i.x + 29, i.y + 42) == face;
}

// True while the exercise panel or a feedback box lies over the playfield.
bool exerciseShown(const pc::Display& d) { return pixelAt(d, 20, 180) == 15 && pixelAt(d, 620, 250) == 8; }

// The game-loop tests run the loop on a patterned playfield with small picture files.
class GameLoop : public ::testing::Test {
protected:
    void SetUp() override {
        headless::reset();
        headless::setTimeLimit(300000);
        useFixtureFonts();
        writeGamePictures(dir);
        fillPattern(*d);
        fillPattern(*before);
        showMouse();
        settings = {"3", "300", "+", "10"};
        score = 0;
        wrong = 0;
        sightings.clear();
    }

    // From then on the pause setting is never reached: the screen keeps what the last icon left.
    void noMoreIconsAfter(int64_t ms) {
        headless::at(ms, [this] { settings.pauseTicks = "30000"; });
    }

    // Runs the loop; "quit" when it returned, "closed" when the window was closed.
    std::string run(int16_t range = 10) {
        try {
            SettingsFile file;
            runGameLoop(*d, settings, file, range, score, wrong, record);
            return "quit";
        } catch (const QuitRequest&) {
            return "closed";
        }
    }

    // The left button held over the icon from before it comes, so that its first visible pass
    // catches it; the answer is typed at 900 ms and the feedback ended at 2500 ms.
    static void catchAtOnceAndAnswer(const std::string& answer) {
        headless::moveMouse(50, 120, 200);
        headless::setButtons(50, 1);
        headless::typeText(900, answer + "\r");
        headless::typeKey(2500, " ");
    }

    // The button released and the icon clicked again at 2900 ms; the answer is typed at 3800 ms
    // and the feedback ended at 5500 ms.
    static void catchAgainAndAnswer(const std::string& answer) {
        headless::setButtons(2800, 0);
        headless::click(2900, 120, 200);
        headless::typeText(3800, answer + "\r");
        headless::typeKey(5500, " ");
    }

    // Calls fn at every millisecond of game time from `from` to `to`.
    static void everyMs(int64_t from, int64_t to, const std::function<void(int64_t)>& fn) {
        for (int64_t t = from; t <= to; ++t) headless::at(t, [fn, t] { fn(t); });
    }

    // The milliseconds at which the icon was seen, recorded from `from` to `to`.
    std::vector<int64_t>& watchIcon(const Icon& icon, int64_t from, int64_t to) {
        auto& seen = sightings.emplace_back();
        everyMs(from, to, [this, icon, &seen](int64_t t) {
            if (iconShown(*d, icon)) seen.push_back(t);
        });
        return seen;
    }

    // True when everything outside the exercise panel and the given boxes is as before.
    bool unchangedOutside(std::initializer_list<std::array<int, 4>> boxes) const {
        for (int y = 0; y < kScreenHeight; ++y)
            for (int x = 0; x < kScreenWidth; ++x) {
                bool excluded = false;
                for (const auto& b : boxes) excluded |= x >= b[0] && x <= b[2] && y >= b[1] && y <= b[3];
                if (!excluded && pixelAt(*d, x, y) != pixelAt(*before, x, y)) return false;
            }
        return true;
    }

    // Start times of the sounding tones, in milliseconds.
    static std::vector<double> toneStartsMs() {
        std::vector<double> out;
        for (const auto& t : soundingTones()) out.push_back(static_cast<double>(t.start.count()) / 1000.0);
        return out;
    }

    ScratchDir dir;
    std::unique_ptr<pc::Display> d = std::make_unique<pc::Display>();
    std::unique_ptr<pc::Display> before = std::make_unique<pc::Display>();
    GameSettings settings;
    int16_t score = 0;
    int16_t wrong = 0;
    LearningRecord record;  // none: nothing is recorded
    std::deque<std::vector<int64_t>> sightings;
};

// The end of a run of consecutive milliseconds that starts at the first entry.
int64_t lastOfFirstRun(const std::vector<int64_t>& ms) {
    size_t i = 0;
    while (i + 1 < ms.size() && ms[i + 1] == ms[i] + 1) ++i;
    return ms[i];
}

TEST_F(GameLoop, IconsComeAtPassPAndPMinusOnePassesAfterTheLastHasGone) {
    settings = {"5", "10", "+", "10"};
    const Icon second = {400, 100, 7};
    scriptRandom(Draws{}
                     .idle(4)
                     .icon(1, kIcon.number, kIcon.x, kIcon.y)
                     .fog(500, 300)
                     .idle(3)
                     .icon(1, second.number, second.x, second.y)
                     .fog(250, 350)
                     .values);
    auto& first = watchIcon(kIcon, 1, 599);
    auto& next = watchIcon(second, 1, 599);
    std::optional<bool> firstRestored;
    everyMs(1, 599, [&](int64_t) {
        if (!firstRestored && !first.empty() && !iconShown(*d, kIcon))
            firstRestored = sameRegion(*d, *before, kIcon.x, kIcon.y, kIcon.x + 58, kIcon.y + 84);
    });
    noMoreIconsAfter(200);  // the second icon's cycle has begun by then
    headless::closeWindow(600);
    EXPECT_EQ(run(), "closed");

    const auto starts = toneStartsMs();
    ASSERT_FALSE(starts.empty());
    EXPECT_EQ(starts.front(), 5.0) << "the first icon's effect starts in pass 5";
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.size(), 10u) << "visible for ten passes";
    EXPECT_EQ(lastOfFirstRun(first), first.back());
    EXPECT_EQ(firstRestored, true) << "the background under the icon comes back exactly";

    double secondEffect = 0;
    for (double s : starts)
        if (s > static_cast<double>(first.back())) {
            secondEffect = s;
            break;
        }
    EXPECT_EQ(secondEffect, static_cast<double>(first.back() + 4)) << "four passes after the last visible one";
    EXPECT_EQ(next.size(), 10u);

    // Both icons are gone; each left its fog blob and nothing else changed.
    EXPECT_FALSE(iconShown(*d, kIcon));
    EXPECT_FALSE(iconShown(*d, second));
    for (const auto& [x, y] :
         std::vector<std::pair<int, int>>{{501, 300}, {500, 350}, {450, 300}, {251, 350}, {250, 300}, {300, 350}})
        EXPECT_EQ(pixelAt(*d, x, y), 7) << x << "," << y;
    EXPECT_TRUE(unchangedOutside({{450, 250, 550, 350}, {200, 300, 300, 400}}));
}

TEST_F(GameLoop, OnlyALeftPressOverTheIconCatchesIt) {
    struct Case {
        const char* name;
        std::function<void()> mouse;
        bool caught;
    };
    const Case cases[] = {
        {"left button held from outside, then moved onto the icon",
         [] {
             headless::moveMouse(10, 300, 380);
             headless::setButtons(10, 1);
             headless::moveMouse(200, 120, 200);
             headless::setButtons(3100, 0);
         },
         true},
        {"left click on the bottom right corner", [] { headless::click(200, 158, 234, 1); }, true},
        {"left click on the top left corner", [] { headless::click(200, 100, 150, 1); }, true},
        {"left click one pixel right of the icon", [] { headless::click(200, 159, 234, 1); }, false},
        {"left click one pixel above the icon", [] { headless::click(200, 100, 149, 1); }, false},
        {"right click on the icon", [] { headless::click(200, 120, 200, 2); }, false},
        {"right button held, then moved onto the icon",
         [] {
             headless::moveMouse(10, 300, 380);
             headless::setButtons(10, 2);
             headless::moveMouse(200, 120, 200);
         },
         false},
        {"left click before the icon comes", [] { headless::click(1, 120, 200, 1); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        scriptRandom(Draws{}.idle(2).icon(1, kIcon.number, kIcon.x, kIcon.y).values);
        noMoreIconsAfter(10);
        c.mouse();
        headless::typeText(900, "1\r");  // an addition is never 1: wrong, and no score drawn
        headless::typeKey(3000, " ");
        std::optional<bool> exercise;
        headless::at(1000, [&] { exercise = exerciseShown(*d); });
        headless::closeWindow(4000);
        EXPECT_EQ(run(), "closed");
        EXPECT_EQ(exercise, c.caught);
        // A caught icon leaves no fog; the panel and the icon's background are put back.
        EXPECT_EQ(unchangedOutside({}), c.caught);
        EXPECT_TRUE(headless::pointerShown());
    }
}

TEST_F(GameLoop, AnIconCaughtInItsFirstVisiblePassStaysAndCanBeCaughtAgain) {
    settings.visibleTicks = "1500";
    scriptRandom(Draws{}.idle(2).icon(1, kIcon.number, kIcon.x, kIcon.y).values);
    noMoreIconsAfter(10);
    catchAtOnceAndAnswer("1");
    std::optional<bool> firstExercise, iconBetween, exerciseBetween, secondExercise;
    headless::at(1000, [&] { firstExercise = exerciseShown(*d); });
    headless::at(2700, [&] {
        iconBetween = iconShown(*d, kIcon);
        exerciseBetween = exerciseShown(*d);
    });
    catchAgainAndAnswer("1");
    headless::at(4000, [&] { secondExercise = exerciseShown(*d); });
    headless::closeWindow(8000);
    EXPECT_EQ(run(), "closed");
    EXPECT_EQ(firstExercise, true);
    EXPECT_EQ(iconBetween, true);
    EXPECT_EQ(exerciseBetween, false);
    EXPECT_EQ(secondExercise, true);
    EXPECT_TRUE(unchangedOutside({})) << "the icon went without fog";
}

TEST_F(GameLoop, AfterABonusTheOldRectangleIsNotPaintedBack) {
    settings.visibleTicks = "3000";
    score = 9;
    const Icon next = {400, 76, 7};
    // 2 + 3 and a praise; caught again: 4 + 4 and a praise; then the next icon and its fog.
    scriptRandom(
        Draws{}
            .idle(2)
            .icon(1, kIcon.number, kIcon.x, kIcon.y)
            .then({drawing(2, 10), drawing(3, 8), drawing(1, 10), drawing(4, 10), drawing(4, 6), drawing(1, 10)})
            .idle(1)
            .icon(1, next.number, next.x, next.y)
            .fog(500, 368)
            .values);
    catchAtOnceAndAnswer("5");
    for (int64_t t : {4500, 6500}) headless::typeKey(t, " ");  // the two bonus messages
    auto fresh = std::make_unique<pc::Display>();
    std::optional<bool> freshScreen;
    headless::at(6600, [&] {
        int16_t s = 11;
        drawGameScreen(*fresh, s);
        freshScreen = sameRegion(*d, *fresh, 0, 0, 639, 479);
    });
    // Caught again within the same visible period: the flag is still set, so this panel stays.
    headless::setButtons(6600, 0);
    headless::click(6700, 120, 200);
    headless::typeText(7600, "8\r");
    headless::typeKey(9500, " ");
    auto& nextSeen = watchIcon(next, 10000, 16000);
    noMoreIconsAfter(13000);
    headless::closeWindow(16000);
    EXPECT_EQ(run(), "closed");
    EXPECT_EQ(freshScreen, true) << "the bonus redrew the whole screen, without the icon";
    EXPECT_EQ(score, 12);
    EXPECT_TRUE(exerciseShown(*d)) << "the second exercise's panel stays";
    EXPECT_FALSE(nextSeen.empty());
    EXPECT_FALSE(iconShown(*d, next));
    // Neither the first icon's old rectangle is painted back nor the next icon left behind.
    EXPECT_TRUE(sameRegion(*d, *fresh, 0, 71, 639, 179));
}

TEST_F(GameLoop, BeendenEndsTheGameAtTheEndOfItsPass) {
    struct Case {
        const char* name;
        std::function<void()> mouse;
        bool afterIcon;  // ends in the pass of the icon cycle, after the visible passes
        bool pressedLook;
        int64_t endsAtMs;  // when it ends between icons
    };
    const Case cases[] = {
        {"click between icons", [] { headless::click(100, 50, 463); }, false, true, 100},
        {"click on the bottom right corner", [] { headless::click(100, 118, 468); }, false, true, 100},
        {"click beside the button", [] { headless::click(100, 119, 468); }, false, false, -1},
        {"click during an icon", [] { headless::click(400, 50, 463); }, true, false, 0},
        {"press during an icon, held past it",
         [] {
             headless::moveMouse(400, 16, 458);
             headless::setButtons(400, 1);
         },
         true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        settings.pauseTicks = "200";
        scriptRandom(Draws{}.idle(199).icon(1, kIcon.number, kIcon.x, kIcon.y).values);
        auto& seen = watchIcon(kIcon, 1, 1200);
        c.mouse();
        headless::closeWindow(1300);
        const std::string ended = run();
        if (c.endsAtMs < 0) {
            EXPECT_EQ(ended, "closed");
            continue;
        }
        EXPECT_EQ(ended, "quit");
        if (c.afterIcon) {
            ASSERT_EQ(seen.size(), 300u) << "the icon had all its passes";
            EXPECT_EQ(headless::nowMs(), seen.back());
        } else {
            EXPECT_TRUE(seen.empty());
            EXPECT_EQ(headless::nowMs(), c.endsAtMs);
        }
        auto pressed = std::make_unique<pc::Display>(*before);
        drawControlButton(*pressed, ControlButton::Quit, true);
        const pc::Display& expected = c.pressedLook ? *pressed : *before;
        EXPECT_TRUE(sameRegion(*d, expected, 0, 420, 639, 479));
    }
}

TEST_F(GameLoop, TheVisibleSettingIsTheNumberOfVisiblePasses) {
    struct Case {
        const char* visible;
        size_t passes;
    };
    // A setting of 32767 and above (only a hand-edited file holds one) runs exactly 32767 passes.
    const Case cases[] = {{"10", 10}, {"2.5", 2}, {"1", 1}, {"0", 0}, {"-3", 0}, {"32767", 32767}, {"40000", 32767}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.visible);
        SetUp();
        settings.visibleTicks = c.visible;
        scriptRandom(Draws{}.idle(2).icon(1, kIcon.number, kIcon.x, kIcon.y).values);
        const int64_t end = 300 + static_cast<int64_t>(c.passes);
        auto& seen = watchIcon(kIcon, 1, end);
        noMoreIconsAfter(10);
        headless::closeWindow(end + 1);
        EXPECT_EQ(run(), "closed");
        EXPECT_EQ(seen.size(), c.passes);
        if (!seen.empty()) {
            EXPECT_EQ(lastOfFirstRun(seen), seen.back()) << "in one run of consecutive passes";
        }
        EXPECT_FALSE(iconShown(*d, kIcon));
        EXPECT_FALSE(unchangedOutside({})) << "the missed icon left fog";
    }
}

TEST_F(GameLoop, ThePauseSettingIsThePassOfTheFirstIcon) {
    struct Case {
        const char* pause;
        int firstPass;  // 0: no icon at all
        int laterGap;   // passes from the last visible pass to the next icon; 0: not looked at
    };
    const Case cases[] = {
        {"3", 3, 2},       {" 7", 7, 0},    {"3.5", 0, 0},       {"40000", 0, 0},
        {"abc", 65536, 0}, {"1", 1, 65536}, {"0", 65536, 65535},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pause);
        SetUp();
        settings = {c.pause, "5", "+", "10"};
        const int64_t end = c.firstPass == 0 ? 70000 : c.firstPass + 300 + c.laterGap;
        std::vector<int64_t>* seen = nullptr;
        if (c.firstPass > 0) {
            scriptRandom(Draws{}.idle(c.firstPass - 1).icon(1, kIcon.number, kIcon.x, kIcon.y).values);
            seen = &watchIcon(kIcon, c.firstPass, c.firstPass + 300);
        }
        headless::closeWindow(end);
        EXPECT_EQ(run(), "closed");
        const auto starts = toneStartsMs();
        if (c.firstPass == 0) {
            EXPECT_TRUE(starts.empty()) << "no icon comes";
            continue;
        }
        ASSERT_FALSE(starts.empty());
        EXPECT_EQ(starts.front(), c.firstPass);
        ASSERT_EQ(seen->size(), 5u);
        if (c.laterGap == 0) continue;
        double next = 0;
        for (double s : starts)
            if (s > static_cast<double>(seen->back())) {
                next = s;
                break;
            }
        EXPECT_EQ(next, static_cast<double>(seen->back() + c.laterGap));
    }
}

TEST_F(GameLoop, TheOperatorComesFromTheOperationsTextAndTheRangeIsClamped) {
    struct Case {
        const char* operations;
        int16_t range;
        std::vector<float> draws;  // after the icon's pass: operator choice, then the generator
        const char* answer;
        const char* problem;
    };
    const Case cases[] = {
        {"+", 10, {drawing(2, 10), drawing(3, 8)}, "5", "2+3="},
        {"+-*:", 10, {drawing(1, 4), drawing(2, 10), drawing(3, 8)}, "5", "2+3="},
        {"+-*:", 10, {drawing(2, 4), drawing(7, 10), drawing(4, 10)}, "3", "7-4="},
        {"+-*:", 10, {drawing(3, 4), drawing(1, 3), drawing(2, 3), drawing(3, 3)}, "6", "2*3="},
        {"+-*:", 10, {drawing(4, 4), drawing(9, 10), drawing(3, 10)}, "3", "9:3="},
        // The draw runs over the trimmed length but counts from the text's first character.
        {" +-", 10, {drawing(1, 2)}, "0", "0 0="},
        {" +-", 10, {drawing(2, 2), drawing(2, 10), drawing(3, 8)}, "5", "2+3="},
        {" + ", 10, {}, "0", "0 + 0="},
        {"", 10, {}, "0", "00="},
        // Ranges only a hand-edited file holds reach the generators as 1 or 10000.
        {"*", 0, {drawing(2, 3), 0.5f, 0.5f}, "1", "1*1="},
        {"*", -5, {drawing(2, 3), 0.5f, 0.5f}, "1", "1*1="},
        {":", 0, {0.5f, 0.5f}, "1", "1:1="},
        {"+", 30000, {kLargest, 0.5f}, "10001", "10000+1="},
        {":", 32767, {kLargest, kLargest}, "10", "10000:1000="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.operations + "\" range " + std::to_string(c.range) + " " + c.problem);
        SetUp();
        settings = {"3", "3000", c.operations, "10"};
        Draws draws;
        draws.idle(2).icon(1, kIcon.number, kIcon.x, kIcon.y);
        draws.values.insert(draws.values.end(), c.draws.begin(), c.draws.end());
        scriptRandom(draws.values);
        catchAtOnceAndAnswer(c.answer);
        std::optional<bool> problemShown;
        headless::at(800, [&] {
            problemShown = showsProblem(*d, c.problem);
        });
        headless::closeWindow(3000);
        EXPECT_EQ(run(c.range), "closed");
        EXPECT_EQ(problemShown, true);
        EXPECT_EQ(score, 1) << "the answer was right";
    }
}

TEST_F(GameLoop, NoOperationSwitchedOnKeepsTheOperatorOfThePreviousCatch) {
    settings = {"3", "6000", "-", "10"};
    // 7 - 4, the first praise text, then the kept operator's generator draws 8 - 2.
    scriptRandom(Draws{}
                     .idle(2)
                     .icon(1, kIcon.number, kIcon.x, kIcon.y)
                     .then({drawing(7, 10), drawing(4, 10), drawing(1, 10), drawing(8, 10), drawing(2, 10)})
                     .values);
    catchAtOnceAndAnswer("3");
    headless::at(2700, [&] { settings.operations = ""; });
    catchAgainAndAnswer("6");
    std::optional<bool> secondProblem;
    headless::at(3600, [&] {
        secondProblem = showsProblem(*d, "8-2=");
    });
    headless::closeWindow(6000);
    EXPECT_EQ(run(), "closed");
    EXPECT_EQ(secondProblem, true);
    EXPECT_EQ(score, 2) << "both answers were right";
}

TEST_F(GameLoop, ButtonClicksDuringAnIconAreServedAfterIt) {
    struct Case {
        const char* name;
        int x, y;
        std::function<void(pc::Display&)> look;
        std::array<int, 4> region;
    };
    const Case cases[] = {
        {"AUTOR",
         300,
         463,
         [](pc::Display& r) { drawControlButton(r, ControlButton::Author, true); },
         {253, 455, 361, 470}},
        {"EINSTELLEN",
         180,
         463,
         [](pc::Display& r) { drawControlButton(r, ControlButton::Settings, true); },
         {133, 455, 241, 470}},
        {"top rows of the stop sign",
         385,
         427,
         [](pc::Display& r) {
             drawHintPanel(r, Colour::Blue, "PAUSE - weiter geht's mit einer Taste.", Colour::White);
         },
         {7, 425, 367, 449}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        scriptRandom(Draws{}.idle(2).icon(1, kIcon.number, kIcon.x, kIcon.y).values);
        headless::click(200, c.x, c.y);
        std::optional<bool> servedDuringIcon, servedAfter, iconDuring;
        const auto [x1, y1, x2, y2] = c.region;
        headless::at(300, [&] {
            iconDuring = iconShown(*d, kIcon);
            servedDuringIcon = !unchangedOutside({{kIcon.x, kIcon.y, kIcon.x + 58, kIcon.y + 84}});
        });
        // Structured bindings are captured by name, as every compiler takes them.
        headless::at(600, [&, x1 = x1, y1 = y1, x2 = x2, y2 = y2] {
            servedAfter = looksLike(*d, c.look, x1, y1, x2, y2);
        });
        headless::typeKey(700, "\r");
        headless::closeWindow(1000);
        EXPECT_EQ(run(), "closed");
        EXPECT_EQ(iconDuring, true);
        EXPECT_EQ(servedDuringIcon, false);
        EXPECT_EQ(servedAfter, true);
    }
}

TEST_F(GameLoop, KeysTypedDuringPlayAreDiscardedSoTheyCannotEndALaterPause) {
    noMoreIconsAfter(0);
    const auto pausePanel = [](pc::Display& r) {
        drawHintPanel(r, Colour::Blue, "PAUSE - weiter geht's mit einer Taste.", Colour::White);
    };
    std::optional<bool> pausedAfterTheClick, pausedAfterTheKey;
    headless::typeKey(100, "5");
    headless::click(200, 385, 450);
    headless::at(500, [&] { pausedAfterTheClick = looksLike(*d, pausePanel, 7, 425, 367, 449); });
    headless::typeKey(600, "5");
    headless::at(700, [&] { pausedAfterTheKey = looksLike(*d, pausePanel, 7, 425, 367, 449); });
    headless::closeWindow(1000);
    EXPECT_EQ(run(), "closed");
    // The key typed before the pause was taken by the loop's own poll, so only the later one ends it.
    EXPECT_EQ(pausedAfterTheClick, true);
    EXPECT_EQ(pausedAfterTheKey, false);
}

}  // namespace
