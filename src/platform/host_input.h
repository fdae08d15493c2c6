#pragma once
// The seam's other direction: what a host hands the machine. The machine implements these; a host
// calls them from its waitFor, with the input stamped up to the time it was asked to wait for.
#include <string_view>

// The pointer moved to a surface pixel (clamped to 0-639, 0-479).
void mouseMoved(int x, int y);
// The mouse buttons now held: bit 0 left, bit 1 right, bit 2 middle.
void mouseButtonsChanged(int buttons);
// A typed key, as pollKey will return it.
void pushKey(std::string_view key);
// Asks the game to end as the quit button would (window closed, SIGTERM, SIGINT).
void requestQuit();
