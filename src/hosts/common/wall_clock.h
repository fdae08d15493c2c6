#pragma once
// The wall clock of the machine the game runs on.
#include "platform/host.h"

namespace wallclock {

// Local seconds since midnight, with their fraction.
double secondsSinceMidnight();
// The local date and time now, with the zone's offset from UTC.
host::WallTime localWallTime();

}  // namespace wallclock
