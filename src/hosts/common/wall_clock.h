#pragma once
// The wall clock of the machine the game runs on.

namespace wallclock {

// Local seconds since midnight, with their fraction.
double secondsSinceMidnight();

}  // namespace wallclock
