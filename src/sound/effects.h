#pragma once
// The game's sounds: the six icon effects and the sounds of catching, answering and the bonus.
#include <cstdint>

// Effects 1-6; any other number plays nothing.
void playEffect(int16_t n);
// The catch sound: 80 tones spreading from 1195 Hz.
void playCatchSound();
// A right answer, and the bonus: 800 Hz then 1000 Hz, one tick each.
void playRightAnswerSound();
// A wrong answer: 251 tones falling from 350 Hz to 100 Hz.
void playWrongAnswerSound();
