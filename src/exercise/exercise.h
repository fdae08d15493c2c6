#pragma once
// The exercise a caught icon leads to: problem, answer, judgement, score and bonus.
#include <cstdint>

struct Display;
struct Problem;

// Runs one exercise in the panel (x, y)-(x + w, y + h); sets screenRedrawn after a bonus redraw.
void runExercise(Display& d, const Problem& problem, int16_t x, int16_t y, int16_t w, int16_t h,
                 int16_t panelColour, int16_t& score, int16_t& wrongInARow, int16_t& screenRedrawn);
