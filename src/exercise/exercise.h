#pragma once
// The exercise a caught icon leads to: problem, answer, judgement, score and bonus.
#include <cstdint>

#include "machine/display.h"
#include "record/exercise_facts.h"

namespace pc { struct Display; }
struct Problem;

// The game's standing that an exercise starts from and leaves: the score, the wrong answers in a
// row, and whether the screen was drawn anew since the icon came (a bonus redraws it, and then no
// saved rectangle may be put back).
struct ExerciseOutcome {
    int16_t score = 0;
    int16_t wrongInARow = 0;
    bool screenRedrawn = false;
};

// Runs one exercise in the panel from the standing before it; returns the standing after it and
// tells the learning record what happened.
ExerciseOutcome runExercise(pc::Display& d, const Problem& problem, Rect panel, Colour panelColour,
                            ExerciseOutcome before, ExerciseFacts& facts);
// The same where nothing is recorded.
ExerciseOutcome runExercise(pc::Display& d, const Problem& problem, Rect panel, Colour panelColour,
                            ExerciseOutcome before);
