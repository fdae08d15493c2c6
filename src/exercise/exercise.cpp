// Stub until its owner lands the real code.
#include "exercise/exercise.h"
void runExercise(Display&, const Problem&, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t&, int16_t&, int16_t&) {}
