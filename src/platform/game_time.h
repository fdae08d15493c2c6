#pragma once
// Time as the seam, the machine's clock and the hosts hold it: microseconds, either a time on the
// game's timeline (0 is the game's start) or a length of time.
#include <chrono>

using Micros = std::chrono::microseconds;
