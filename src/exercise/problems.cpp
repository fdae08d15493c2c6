#include "exercise/problems.h"

#include <cmath>
#include <utility>

#include "machine/clock.h"
#include "machine/int16.h"
#include "machine/random.h"

namespace {

// A whole number from 1 to n (1 when n is 0).
int16_t draw(int16_t n) { return wrap16(randomDraw(n)); }

// Stretches a factor so that the product comes near the range; the product is at most the
// range before stretching, so the root is never taken of a negative number.
int16_t stretched(int16_t factor, int16_t other, int16_t range) {
    const int16_t rest = wrap16(range - wrap16(factor * other));
    return roundToInt16(factor + std::sqrt(static_cast<double>(rest)));
}

// The largest divisor a division problem may have.
int16_t divisorBound(int16_t range) {
    if (range < 100) return range;
    if (range < 1000) return static_cast<int16_t>(range / 4);
    return static_cast<int16_t>(range / 10);
}

}  // namespace

void makeAdditionProblem(Problem& problem, int16_t range) {
    problem.first = draw(range);
    problem.second = draw(wrap16(range - problem.first));
    problem.op.assign(1, '+');
}

void makeSubtractionProblem(Problem& problem, int16_t range) {
    seedRandom(timerSeconds());
    problem.first = draw(range);
    problem.second = draw(range);
    if (problem.first < problem.second) std::swap(problem.first, problem.second);
    problem.op.assign(1, '-');
}

void makeMultiplicationProblem(Problem& problem, int16_t range) {
    const int16_t root = floorToInt16(std::sqrt(static_cast<double>(range)));
    seedRandom(timerSeconds());
    const int16_t mode = draw(3);
    problem.first = draw(root);
    problem.second = draw(root);
    if (mode == 2) problem.first = stretched(problem.first, problem.second, range);
    if (mode == 3) problem.second = stretched(problem.second, problem.first, range);
    problem.op.assign(1, '*');
}

void makeDivisionProblem(Problem& problem, int16_t range) {
    const int16_t bound = divisorBound(range);
    for (;;) {
        seedRandom(timerSeconds());
        problem.first = draw(range);
        problem.second = draw(bound);
        if (problem.first < problem.second) std::swap(problem.first, problem.second);
        const int16_t quotient = roundToInt16(static_cast<double>(problem.first) / problem.second);
        problem.first = wrap16(quotient * problem.second);
        if (problem.first < 10) break;
        // Quotients of 1 and 2 are too easy once the dividend has two digits.
        if (problem.first != problem.second && problem.first != wrap16(2 * problem.second)) break;
    }
    problem.op.assign(1, ':');
}
