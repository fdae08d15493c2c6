/*
 * Runs whole exercises with scripted typing and checks the screens they show, the score and
 * counters they return and their first tone. Since runExercise returns only when the exercise is
 * over, each case schedules its input and its looks at the screen beforehand. The looks are joined
 * into one string, such as "praise,bonus1,bonus2,gamescreen", so that a missing, extra or
 * misplaced screen fails the comparison. Expected pictures come from an untouched copy of the
 * display or are drawn anew.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "exercise/exercise.h"
#include "exercise/feedback.h"
#include "exercise/problems.h"
#include "gameplay_support.h"
#include "machine/display.h"
#include "hosts/headless/headless.h"
#include "machine/mouse.h"
#include "screen_facts.h"
#include "sound_tones.h"
#include "ui/game_screen.h"

namespace {

// True when the bonus bar shows the message: three nested raised light grey frames, and the text
// in yellow 8x16 letters at (16, 230) outlined in black by copies one pixel off diagonally.
bool showsBonus(const pc::Display& d, const std::string& message) {
    // The function gives the colour each pixel must have, asking for the topmost layer first:
    // yellow text, its black outline, the frames, then the light grey ground. With the outline
    // asked first, it would hide yellow pixels where letter and shifted copies overlap.
    return regionShows(d, 7, 225, 367, 249, [&](int x, int y) {
        if (textSets(doubledText(message, 16, 230, 9), x, y)) return 14;
        for (const auto& [ox, oy] : {std::pair{-1, -1}, {-1, 1}, {1, -1}, {1, 1}})
            if (textSets(doubledText(message, 16 + ox, 230 + oy, 9), x, y)) return 0;
        // The innermost frame is drawn last.
        for (int i = 2; i >= 0; --i)
            if (const auto edge = bevelEdgeAt(7 + i, 225 + i, 360 - 2 * i, 24 - 2 * i, true, x, y)) return *edge;
        return 7;
    });
}

class Exercise : public ::testing::Test {
protected:
    void SetUp() override {
        headless::reset();
        headless::setTimeLimit(20000);
        useFixtureFonts();
        writeGamePictures(dir);
        // Both displays get the same pattern, so that `before` can later prove that the screen was
        // restored.
        fillPattern(*d);
        fillPattern(*before);
        // The pointer is visible at the start, and the exercise has to hide it for its messages
        // and show it again at the end.
        showMouse();
    }

    // What the screen shows now, in a word.
    std::string look(const std::string& result) const {
        // No case expects "pointer", so a message that waits with the pointer still visible fails.
        if (headless::pointerShown()) return "pointer";
        if (showsBonus(*d, "Du bekommst einen Bonus-Extrapunkt !")) return "bonus1";
        if (showsBonus(*d, "Damit ist der Nebel wie weggeblasen !")) return "bonus2";
        // The feedback box's inner edge: dark grey top left, white bottom left.
        if (pixelAt(*d, 22, 182) == 8 && pixelAt(*d, 22, 248) == 15)
            return pixelAt(*d, 21, 181) == 5 ? "praise" : pixelAt(*d, 21, 181) == 7 ? "tryagain" : "box?";
        // The right result is part of the check: lines with another number give "?".
        if (showsWrongLines(*d, result)) return "wrong:" + result;
        return "?";
    }

    // What the screen shows after the exercise.
    std::string endLook(int16_t score) const {
        // Only rows 0 to 419 have to be as before; the game screen below is compared over the full
        // height.
        if (sameRegion(*d, *before, 0, 0, 639, 419)) return "restored";
        auto fresh = std::make_unique<pc::Display>();
        int16_t s = score;
        drawGameScreen(*fresh, s);
        if (sameRegion(*d, *fresh, 0, 0, 639, 479)) return "gamescreen";
        // White here is the top left corner of the raised box, so the panel was left standing.
        if (pixelAt(*d, 20, 180) == 15) return "panel stays";
        return "?";
    }

    ScratchDir dir;
    std::unique_ptr<pc::Display> d = std::make_unique<pc::Display>();
    std::unique_ptr<pc::Display> before = std::make_unique<pc::Display>();
};

TEST_F(Exercise, AnswersAreJudgedScoredAndShown) {
    struct Case {
        const char* name;
        Problem problem;
        const char* answer;
        int16_t score, wrong, redrawn;  // before
        const char* looks;              // while it waits, then at the end
        int16_t scoreAfter, wrongAfter, redrawnAfter;
    };
    // A right answer adds 1 and clears the wrong count. Reaching a multiple of ten adds the bonus
    // point: 9 + 1 = 10, then 11. 999 wraps to 0 before any bonus. Five digits starting with 3 or
    // more count as 0, so 30000 is right for 5-5 and 31234 is wrong for 12+5, while 29999 keeps
    // its value. From the third wrong answer in a row the try-again box follows. If the screen was
    // redrawn before, the panel stays.
    const Case cases[] = {
        {"right sum", {12, 5, "+"}, "17", 4, 2, 0, "praise,restored", 5, 0, 0},
        {"wrong sum", {12, 5, "+"}, "18", 4, 0, 0, "wrong:17,restored", 4, 1, 0},
        {"difference 0 answered 0", {5, 5, "-"}, "0", 0, 0, 0, "praise,restored", 1, 0, 0},
        {"difference 0 answered 00000", {5, 5, "-"}, "00000", 0, 0, 0, "praise,restored", 1, 0, 0},
        {"five digits from 3 count as 0", {5, 5, "-"}, "30000", 0, 0, 0, "praise,restored", 1, 0, 0},
        {"five digits from 9 count as 0", {5, 5, "-"}, "98765", 0, 0, 0, "praise,restored", 1, 0, 0},
        {"five digits from 3 against 17", {12, 5, "+"}, "31234", 0, 0, 0, "wrong:17,restored", 0, 1, 0},
        {"five digits from 2 keep their value", {5, 5, "-"}, "29999", 0, 0, 0, "wrong:0,restored", 0, 1, 0},
        {"largest product", {125, 100, "*"}, "12500", 0, 0, 0, "praise,restored", 1, 0, 0},
        {"division", {84, 7, ":"}, "12", 0, 0, 0, "praise,restored", 1, 0, 0},
        {"wrong division shows its quotient", {84, 7, ":"}, "7", 0, 0, 0, "wrong:12,restored", 0, 1, 0},
        {"empty operator: 00= with result 0", {0, 0, ""}, "0", 0, 0, 0, "praise,restored", 1, 0, 0},
        {"score 9 brings the bonus", {2, 3, "+"}, "5", 9, 1, 0, "praise,bonus1,bonus2,gamescreen", 11, 0, 1},
        {"score 19 brings the bonus", {2, 3, "+"}, "5", 19, 0, 0, "praise,bonus1,bonus2,gamescreen", 21, 0, 1},
        {"score 10 brings none", {2, 3, "+"}, "5", 10, 0, 0, "praise,restored", 11, 0, 0},
        {"score 999 wraps to 0 without bonus", {2, 3, "+"}, "5", 999, 0, 0, "praise,restored", 0, 0, 0},
        {"second wrong in a row", {2, 3, "+"}, "6", 0, 1, 0, "wrong:5,restored", 0, 2, 0},
        {"third wrong in a row", {2, 3, "+"}, "6", 0, 2, 0, "wrong:5,tryagain,restored", 0, 3, 0},
        {"fourth wrong in a row", {2, 3, "-"}, "6", 0, 3, 0, "wrong:-1,tryagain,restored", 0, 4, 0},
        {"after a bonus the panel stays", {2, 3, "+"}, "6", 0, 0, 1, "wrong:5,panel stays", 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case needs its own clock, tones and unpainted display; googletest calls SetUp only
        // once for the whole loop.
        SetUp();
        std::string looks;
        // Worked out here independently of the exercise, to compare with the number shown after a
        // wrong answer. The last line serves the case with an empty operator.
        const std::string result = [&] {
            if (c.problem.op == "+") return std::to_string(c.problem.first + c.problem.second);
            if (c.problem.op == "-") return std::to_string(c.problem.first - c.problem.second);
            if (c.problem.op == "*") return std::to_string(c.problem.first * c.problem.second);
            if (c.problem.op == ":") return std::to_string(c.problem.first / c.problem.second);
            return std::string("0");
        }();
        std::string problemShown;
        const std::string problemText =
            std::to_string(c.problem.first) + c.problem.op + std::to_string(c.problem.second) + "=";
        // Looks at the problem before the first digit arrives at 10.
        headless::at(5, [&] {
            problemShown = showsProblem(*d, problemText) ? "yes" : "no";
        });
        headless::typeText(10, std::string(c.answer) + "\r");
        // Each look comes 10 ms before the space that ends that screen. Three rounds suffice for
        // the longest sequence, praise and two bonus messages. An exercise that ends sooner adds
        // no further looks.
        for (int64_t t : {2000, 4000, 6000}) {
            headless::at(t, [&, this] { looks += look(result) + ","; });
            headless::typeKey(t + 10, " ");
        }
        // The same rectangle whose edges and ground look() probes at (21, 181) and (22, 182).
        const ExerciseOutcome after = runExercise(*d, c.problem, rectSpanning(20, 180, 600, 70), Colour::LightGrey,
                                                  {c.score, c.wrong, c.redrawn != 0});
        looks += endLook(after.score);
        EXPECT_EQ(problemShown, "yes");
        EXPECT_EQ(looks, c.looks);
        EXPECT_EQ(after.score, c.scoreAfter);
        EXPECT_EQ(after.wrongInARow, c.wrongAfter);
        EXPECT_EQ(after.screenRedrawn, c.redrawnAfter != 0);
        EXPECT_TRUE(headless::pointerShown());
        const auto tones = soundingFrequencies();
        ASSERT_FALSE(tones.empty());
        // 800 opens the right answer's sound and 350 the wrong answer's. The bonus cases start
        // with "praise" as well.
        EXPECT_EQ(tones.front(), std::string(c.looks).starts_with("praise") ? 800 : 350);
    }
}

}  // namespace
