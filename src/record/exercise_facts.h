#pragma once
// What one exercise was, as the exercise hands it to the learning record.
#include <cstdint>
#include <string>

#include "platform/game_time.h"

struct ExerciseFacts {
    std::string problem;       // as shown, code page 437: "7*8="
    std::string op;            // the operator, code page 437; empty when none was ever chosen
    int16_t result = 0;        // the right result
    std::string answer;        // as typed: "56", "00000"
    bool right = false;        // judged right
    Micros answerTime{0};      // game time from the problem shown to the answer given
    int16_t scoreBefore = 0;   // the points before the exercise
    int16_t scoreAfter = 0;    // and after it, the bonus point included
    bool bonus = false;        // the exercise brought the bonus point
};
