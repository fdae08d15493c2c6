#include "sound/effects.h"

#include <cmath>
#include <string_view>

#include "machine/int16.h"
#include "machine/speaker.h"

namespace {

constexpr std::string_view kRisingArpeggio = "MBT150L64MSO3DFA>CEGL16B";
constexpr std::string_view kChromaticRun = "MBT254L64MLO4C#DD#EFF#GG#AA#B>CC#DD#EFP8.<C#DD#EFC#C<BA#ED#DC#";

// Five falling runs: for a = low to high and within it b = high down to low, a*b Hz.
void fallingRuns(int low, int high) {
    for (int a = low; a <= high; a += 10)
        for (int b = high; b >= low; b -= 10) tone(wrap16(a * b), 0.1f);
}

// A warble around 600 Hz.
void warble() {
    for (int k = 1; k <= 30; ++k) tone(roundToInt16(30 * std::sin(k) + 600), 0.2f);
}

// Short falling groups of five: k from 40 down to 15, then 90k, 80k, 70k, 60k, 50k Hz.
void fallingGroups() {
    for (int k = 40; k >= 15; --k)
        for (int factor : {90, 80, 70, 60, 50}) tone(wrap16(factor * k), 0.1f);
}

}  // namespace

void playEffect(int16_t n) {
    switch (n) {
        case 1: fallingRuns(30, 70); break;
        case 2: playMusic(kRisingArpeggio); break;
        case 3: warble(); break;
        case 4: fallingGroups(); break;
        case 5: fallingRuns(10, 50); break;
        case 6: playMusic(kChromaticRun); break;
        default: break;
    }
}

void playCatchSound() {
    for (int round = 0; round < 4; ++round)
        for (int i = 1; i <= 10; ++i) {
            tone(wrap16(1195 - 50 * i), 0.1f);
            tone(wrap16(1195 + 50 * i), 0.1f);
        }
}

void playRightAnswerSound() {
    tone(800, 1);
    tone(1000, 1);
}

void playWrongAnswerSound() {
    for (int d = 100; d <= 350; ++d) tone(wrap16(450 - d), 0.05f);
}
