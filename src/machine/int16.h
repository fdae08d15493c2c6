#pragma once
// The game's integers are 16-bit signed; these helpers give them the old machine's arithmetic.
#include <cmath>
#include <cstdint>

// Wraps a wider result into 16 bits (32767 + 1 is -32768).
constexpr int16_t wrap16(int64_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFF)); }

// Rounds to the nearest integer, halves to even, saturating at -32768 and 32767 (NaN gives 0).
inline int16_t roundToInt16(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 32767.0) return 32767;
    if (v <= -32768.0) return -32768;
    return static_cast<int16_t>(std::nearbyint(v));  // the default rounding mode is to nearest, ties to even
}

// The greatest integer not above v, saturating at the 16-bit bounds.
inline int16_t floorToInt16(double v) { return roundToInt16(std::floor(v)); }
