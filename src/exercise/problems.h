#pragma once
// The four problem generators; each fills first, second and op within the number range.
#include <cstdint>
#include <string>

struct Problem {
    int16_t first = 0;
    int16_t second = 0;
    std::string op;  // "+", "-", "*", ":" or, before the first catch, empty
};

void makeAdditionProblem(Problem& problem, int16_t range);
void makeSubtractionProblem(Problem& problem, int16_t range);
void makeMultiplicationProblem(Problem& problem, int16_t range);
void makeDivisionProblem(Problem& problem, int16_t range);
