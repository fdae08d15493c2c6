#pragma once
// The sixteen colours of the standard palette; the value is the palette index the surface holds.
#include <cstdint>

enum class Colour : uint8_t {
    Black,
    Blue,
    Green,
    Cyan,
    Red,
    Magenta,
    Brown,
    LightGrey,
    DarkGrey,
    LightBlue,
    LightGreen,
    LightCyan,
    LightRed,
    LightMagenta,
    Yellow,
    White,
};

// The palette index of a colour.
constexpr uint8_t paletteIndex(Colour c) { return static_cast<uint8_t>(c); }
// The colour of a palette index, of which only the low four bits count.
constexpr Colour colourOfIndex(int index) { return static_cast<Colour>(index & 0x0F); }
