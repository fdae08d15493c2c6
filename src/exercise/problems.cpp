// Stub until its owner lands the real code.
#include "exercise/problems.h"
void makeAdditionProblem(Problem& p, int16_t) { p.op = "+"; }
void makeSubtractionProblem(Problem& p, int16_t) { p.op = "-"; }
void makeMultiplicationProblem(Problem& p, int16_t) { p.op = "*"; }
void makeDivisionProblem(Problem& p, int16_t) { p.op = ":"; }
