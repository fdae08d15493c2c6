#pragma once
// Panels laid over the screen that put back what they covered.
#include <cstdint>

#include "machine/display.h"

// The pixels of a rectangle, saved when the scope opens and put back when it closes (pointer hidden
// both times). Nothing is put back when an exception leaves the scope: the game is ending, and the
// screen stays as the failure found it.
class CoveredArea {
public:
    CoveredArea(pc::Display& d, Rect area);
    // Saves the area, then draws a panel over it: a raised frame filled with outerFill and a sunken
    // one filled with innerFill 5 pixels inside.
    CoveredArea(pc::Display& d, Rect area, Colour outerFill, Colour innerFill);
    ~CoveredArea();
    CoveredArea(const CoveredArea&) = delete;
    CoveredArea& operator=(const CoveredArea&) = delete;
    // The screen was drawn anew meanwhile: the saved pixels are stale and stay unused.
    void forget() { forgotten_ = true; }

private:
    pc::Display& d_;
    Rect area_;
    ImageBlock saved_;
    int exceptionsAtStart_;
    bool forgotten_ = false;
};
