// Stub until its owner lands the real code.
#include "sound/effects.h"
void playEffect(int16_t) {}
void playCatchSound() {}
void playRightAnswerSound() {}
void playWrongAnswerSound() {}
