#include "exercise/exercise.h"

#include <array>
#include <string>
#include <string_view>

#include "exercise/answer_entry.h"
#include "exercise/feedback.h"
#include "exercise/problems.h"
#include "input/input.h"
#include "machine/display.h"
#include "machine/int16.h"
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
constexpr int16_t kYellow = 14;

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

void drawText8x8At(Display& d, std::string_view text, int16_t x, int16_t y) {
    drawText8x8(d, text, x, y, 10, 0, kYellow);
}

// The bonus bar: the hint panel's look over the playfield, yellow text outlined in black.
void showBonusMessage(Display& d, std::string_view message) { drawOutlinedPanel(d, 225, 7, message, kYellow); }

// Every tenth point brings a second one and a fresh screen, which blows the fog away.
void grantBonus(Display& d, int16_t& score, int16_t& screenRedrawn) {
    playRightAnswerSound();
    showBonusMessage(d, "Du bekommst einen Bonus-Extrapunkt !");
    score = wrap16(score + 1);
    drawScore(d, score);
    waitForKeyOrClick();
    playRightAnswerSound();
    showBonusMessage(d, "Damit ist der Nebel wie weggeblasen !");
    screenRedrawn = 1;
    waitForKeyOrClick();
    drawGameScreen(d, score);
}

void judgeRight(Display& d, int16_t x, int16_t y, int16_t w, int16_t h, int16_t& score, int16_t& wrongInARow,
                int16_t& screenRedrawn) {
    playRightAnswerSound();
    score = wrap16(score + 1);
    drawScore(d, score);
    showPraise(d, x, y, w, h, 5);
    wrongInARow = 0;
    if (score >= 10 && score % 10 == 0) grantBonus(d, score, screenRedrawn);
}

void judgeWrong(Display& d, int16_t x, int16_t y, int16_t w, int16_t h, int16_t panelColour, int16_t result,
                int16_t& wrongInARow) {
    playWrongAnswerSound();
    const int16_t tx = wrap16(x + 450);
    drawText8x8At(d, "Punkte  : 0", tx, wrap16(y + 20));
    drawText8x8At(d, "Das war falsch", tx, wrap16(y + 30));
    drawText8x8At(d, "Ergebnis:" + textOfInteger(result), tx, wrap16(y + 40));
    waitForKeyOrClick();
    wrongInARow = wrap16(wrongInARow + 1);
    if (wrongInARow >= 3) showTryAgain(d, x, y, w, h, panelColour);
}

}  // namespace

void runExercise(Display& d, const Problem& problem, int16_t x, int16_t y, int16_t w, int16_t h, int16_t panelColour,
                 int16_t& score, int16_t& wrongInARow, int16_t& screenRedrawn) {
    flushKeyboard();
    CoveredArea panel(d, Rect{x, y, w, h}, 9, panelColour);
    // The pointer stays hidden for the whole exercise, answer entry and feedback included.
    const PointerHidden hidden;

    const std::string text = textOfInteger(problem.first) + problem.op + textOfInteger(problem.second) + "=";
    int16_t px = wrap16(x + 30);
    int16_t py = wrap16(y + 20);
    drawText8x28(d, text, px, py, kProblemAdvance, 0, kYellow);
    const int16_t boxX = wrap16(kProblemAdvance * static_cast<int64_t>(text.size()) + x + 40);
    drawBevelFrame(d, Rect{boxX, wrap16(y + 21), 115, 24}, 7, Fill::Hollow, Bevel::Sunken);

    const int16_t result = problemResult(problem);
    const std::string answer = enterNumber(d, wrap16(boxX + 8), wrap16(y + 20), kAnswerLength, kDigitLow, kDigitHigh,
                                           kDigitLow, kDigitHigh, 15, 7);
    if (answerValue(answer) == result)
        judgeRight(d, x, y, w, h, score, wrongInARow, screenRedrawn);
    else
        judgeWrong(d, x, y, w, h, panelColour, result, wrongInARow);
    // After a bonus the screen is new: the saved panel would paint the old playfield back.
    if (screenRedrawn != 0) panel.forget();
}
