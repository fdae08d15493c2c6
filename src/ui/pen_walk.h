#pragma once
// The pen walk shared by every text and lettering operation.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "machine/display.h"
#include "machine/int16.h"

// Draws each character with draw(code, px, py), then moves the pen across by advance(code, next code or -1)
// and down by dy, both wrapping at 16 bits as the game's pen does; returns the pen after the last character.
template <typename DrawChar, typename Advance>
Point walkPen(std::string_view text, int16_t x, int16_t y, int16_t dy, DrawChar drawChar, Advance advance) {
    int16_t px = x;
    int16_t py = y;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto code = static_cast<uint8_t>(text[i]);
        drawChar(code, px, py);
        const int next = i + 1 < text.size() ? static_cast<uint8_t>(text[i + 1]) : -1;
        px = wrap16(px + advance(code, next));
        py = wrap16(py + dy);
    }
    return Point{px, py};
}

// The advance of a fixed pen step across.
inline auto fixedStep(int16_t dx) {
    return [dx](uint8_t, int) { return int{dx}; };
}
