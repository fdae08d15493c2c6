#pragma once
// Test support for screen looks: does a rectangle of the surface show what a drawing gives?
#include <functional>

#include "machine/display.h"
#include "screen_fixtures.h"

// True when (x1, y1)-(x2, y2), both corners included, of d equals that rectangle of a cleared
// surface after draw.
inline bool looksLike(const pc::Display& d, const std::function<void(pc::Display&)>& draw, int x1, int y1, int x2, int y2) {
    auto reference = makeDisplay();
    draw(*reference);
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (pixelAt(d, x, y) != pixelAt(*reference, x, y)) return false;
    return true;
}
