#include "exercise/exercise.h"

#include <array>
#include <string>
#include <string_view>

#include "exercise/answer_entry.h"
#include "exercise/feedback.h"
#include "exercise/problems.h"
#include "input/input.h"
#include "machine/clock.h"
#include "machine/display.h"
#include "machine/int16.h"
#include "machine/keyboard.h"
#include "machine/mouse.h"
#include "settings/settings.h"
#include "sound/effects.h"
#include "ui/frames.h"
#include "ui/game_screen.h"
#include "ui/panel.h"
#include "ui/text.h"

namespace {

constexpr int16_t kAnswerLength = 5;
constexpr int16_t kDigitLow = '0';
constexpr int16_t kDigitHigh = '9';
constexpr int16_t kProblemAdvance = 23;

// The right result of the problem; 0 for an operator that is none of the four.
int16_t problemResult(const Problem& p) {
    if (p.op == "+") return wrap16(p.first + p.second);
    if (p.op == "-") return wrap16(p.first - p.second);
    if (p.op == "*") return wrap16(p.first * p.second);
    if (p.op == ":") return roundToInt16(static_cast<double>(p.first) / p.second);
    return 0;
}

// Five digits from 30000 up do not fit the game's integers; such an answer counts as 0.
int16_t answerValue(const std::string& answer) {
    if (answer.size() == static_cast<size_t>(kAnswerLength) && valueOfText(answer.substr(0, 1)) >= 3) return 0;
    return integerOfText(answer);
}

void drawText8x8At(pc::Display& d, std::string_view text, int16_t x, int16_t y) {
    drawText8x8(d, text, x, y, 10, 0, Colour::Yellow);
}

// The bonus bar: the hint panel's look over the playfield, yellow text outlined in black.
void showBonusMessage(pc::Display& d, std::string_view message) {
    drawOutlinedPanel(d, 225, Colour::LightGrey, message, Colour::Yellow);
}

// Every tenth point brings a second one and a fresh screen, which blows the fog away.
void grantBonus(pc::Display& d, ExerciseOutcome& o) {
    playRightAnswerSound();
    showBonusMessage(d, "Du bekommst einen Bonus-Extrapunkt !");
    o.score = wrap16(o.score + 1);
    drawScore(d, o.score);
    waitForKeyOrClick();
    playRightAnswerSound();
    showBonusMessage(d, "Damit ist der Nebel wie weggeblasen !");
    o.screenRedrawn = true;
    waitForKeyOrClick();
    drawGameScreen(d, o.score);
}

// True when the point brought the bonus.
bool judgeRight(pc::Display& d, Rect panel, ExerciseOutcome& o) {
    playRightAnswerSound();
    o.score = wrap16(o.score + 1);
    drawScore(d, o.score);
    showPraise(d, panel.left, panel.top, reachX(panel), reachY(panel), Colour::Magenta);
    o.wrongInARow = 0;
    if (o.score < 10 || o.score % 10 != 0) return false;
    grantBonus(d, o);
    return true;
}

void judgeWrong(pc::Display& d, Rect panel, Colour panelColour, int16_t result, ExerciseOutcome& o) {
    playWrongAnswerSound();
    const int16_t tx = wrap16(panel.left + 450);
    drawText8x8At(d, "Punkte  : 0", tx, wrap16(panel.top + 20));
    drawText8x8At(d, "Das war falsch", tx, wrap16(panel.top + 30));
    drawText8x8At(d, "Ergebnis:" + textOfInteger(result), tx, wrap16(panel.top + 40));
    waitForKeyOrClick();
    o.wrongInARow = wrap16(o.wrongInARow + 1);
    if (o.wrongInARow >= 3) showTryAgain(d, panel.left, panel.top, reachX(panel), reachY(panel), panelColour);
}

}  // namespace

ExerciseOutcome runExercise(pc::Display& d, const Problem& problem, Rect panel, Colour panelColour,
                            ExerciseOutcome before, ExerciseFacts& facts) {
    ExerciseOutcome o = before;
    flushKeyboard();
    CoveredArea covered(d, panel, Colour::LightBlue, panelColour);
    // The pointer stays hidden for the whole exercise, answer entry and feedback included.
    const PointerHidden hidden;

    const std::string text = textOfInteger(problem.first) + problem.op + textOfInteger(problem.second) + "=";
    drawText8x28(d, text, wrap16(panel.left + 30), wrap16(panel.top + 20), kProblemAdvance, 0, Colour::Yellow);
    const int16_t boxX = wrap16(kProblemAdvance * static_cast<int64_t>(text.size()) + panel.left + 40);
    drawBevelFrame(d, rectSpanning(boxX, wrap16(panel.top + 21), 115, 24), Colour::LightGrey, Fill::Hollow,
                   Bevel::Sunken);

    const int16_t result = problemResult(problem);
    const Micros shownAt = gameMicros();
    const std::string answer = enterNumber(d, wrap16(boxX + 8), wrap16(panel.top + 20), kAnswerLength, kDigitLow,
                                           kDigitHigh, kDigitLow, kDigitHigh, Colour::White, Colour::LightGrey);
    facts = ExerciseFacts{.problem = text,
                          .op = problem.op,
                          .result = result,
                          .answer = answer,
                          .right = answerValue(answer) == result,
                          .answerTime = gameMicros() - shownAt,
                          .scoreBefore = before.score};
    if (facts.right)
        facts.bonus = judgeRight(d, panel, o);
    else
        judgeWrong(d, panel, panelColour, result, o);
    facts.scoreAfter = o.score;
    // After a bonus the screen is new: the saved panel would paint the old playfield back.
    if (o.screenRedrawn) covered.forget();
    return o;
}

ExerciseOutcome runExercise(pc::Display& d, const Problem& problem, Rect panel, Colour panelColour,
                            ExerciseOutcome before) {
    ExerciseFacts unrecorded;
    return runExercise(d, problem, panel, panelColour, before, unrecorded);
}
