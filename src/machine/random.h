#pragma once
// The one program-wide pseudo-random sequence: a 24-bit generator.
#include <vector>

// The next value, uniform in [0, 1), a multiple of 2^-24.
float randomUniform();
// Mixes the seed into the generator's state: reseeding with the same clock value moves on, never back.
void seedRandom(double seed);
// A whole number from 1 to n: floor(u * n + 1); 1 when n is 0.
int randomDraw(int n);

// Tests: values that randomUniform returns next, in order, before the generator's own.
void scriptRandom(std::vector<float> values);
// Back to the start state of the generator, with no scripted values.
void resetRandom();
