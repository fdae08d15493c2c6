#include "machine/display.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

using i64 = int64_t;

// Coordinates this far out are held at the limit, so that the step arithmetic stays exact and short;
// the game's 16-bit coordinates lie far inside.
constexpr i64 kCoordinateLimit = i64{1} << 20;

i64 held(int v) { return std::clamp<i64>(v, -kCoordinateLimit, kCoordinateLimit); }

// The surface has four planes, so a colour keeps its low four bits.
uint8_t planeColour(Colour colour) { return static_cast<uint8_t>(paletteIndex(colour) & 0x0F); }

bool onSurface(i64 x, i64 y) { return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight; }

// Adds a rectangle (any size, inclusive corners) to the drawn bounds, cut to the surface, so the
// host repaints no more than the drawings touched.
void markDrawn(pc::Display& d, i64 left, i64 top, i64 right, i64 bottom) {
    left = std::max<i64>(left, 0);
    top = std::max<i64>(top, 0);
    right = std::min<i64>(right, kScreenWidth - 1);
    bottom = std::min<i64>(bottom, kScreenHeight - 1);
    if (right < left || bottom < top) return;
    Rect& r = d.drawn;
    if (isEmpty(r)) {
        r = Rect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom)};
        return;
    }
    r.left = std::min(r.left, static_cast<int>(left));
    r.top = std::min(r.top, static_cast<int>(top));
    r.right = std::max(r.right, static_cast<int>(right));
    r.bottom = std::max(r.bottom, static_cast<int>(bottom));
}

size_t indexOf(i64 x, i64 y) { return static_cast<size_t>(y * kScreenWidth + x); }

uint16_t readWord(std::span<const uint8_t> bytes, size_t at) {
    return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

void writeWord(ImageBlock& bytes, size_t at, i64 value) {
    bytes[at] = static_cast<uint8_t>(value & 0xFF);
    bytes[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

// The steps first..last (inclusive) of an axis walked from start in direction sign that land on 0..size-1.
std::pair<i64, i64> visibleSteps(i64 start, i64 sign, i64 steps, i64 size) {
    i64 first = sign > 0 ? -start : start - (size - 1);
    i64 last = sign > 0 ? size - 1 - start : start;
    return {std::max<i64>(first, 0), std::min(last, steps)};
}

// One row of a block: plane p of pixel j is bit 7 - j mod 8 of byte p * planeBytes + j / 8.
void putRow(pc::Display& d, i64 x, i64 y, const uint8_t* row, i64 planeBytes, i64 columns, PutMode mode) {
    if (y < 0 || y >= kScreenHeight) return;
    const i64 first = std::max<i64>(0, -x);
    const i64 last = std::min<i64>(columns, kScreenWidth - x);
    uint8_t* out = &d.pixels[indexOf(0, y)];
    for (i64 j = first; j < last; ++j) {
        const i64 byte = j >> 3;
        const int bit = 7 - static_cast<int>(j & 7);
        const uint8_t colour = static_cast<uint8_t>(((row[byte] >> bit) & 1) | ((row[planeBytes + byte] >> bit) & 1) << 1 |
                                                    ((row[2 * planeBytes + byte] >> bit) & 1) << 2 |
                                                    ((row[3 * planeBytes + byte] >> bit) & 1) << 3);
        uint8_t& target = out[x + j];
        target = mode == PutMode::Xor ? static_cast<uint8_t>(target ^ colour) : colour;
    }
}

}  // namespace

Rect takeDrawnArea(pc::Display& d) {
    const Rect r = d.drawn;
    d.drawn = Rect{};
    return r;
}

uint8_t pixelAt(const pc::Display& d, int x, int y) { return onSurface(x, y) ? d.pixels[indexOf(x, y)] : 0; }

void setPixel(pc::Display& d, int x, int y, Colour colour) {
    markDrawn(d, x, y, x, y);
    if (onSurface(x, y)) d.pixels[indexOf(x, y)] = planeColour(colour);
}

void clearDisplay(pc::Display& d) {
    markDrawn(d, 0, 0, kScreenWidth - 1, kScreenHeight - 1);
    d.pixels.fill(0);
}

void drawLine(pc::Display& d, int x1, int y1, int x2, int y2, Colour colour, int16_t pattern) {
    i64 ax = held(x1), ay = held(y1), bx = held(x2), by = held(y2);
    // The pattern runs from the left end; a vertical line keeps its first point as the start.
    if (bx < ax) {
        std::swap(ax, bx);
        std::swap(ay, by);
    }
    markDrawn(d, ax, std::min(ay, by), bx, std::max(ay, by));
    const i64 dx = bx - ax;
    const i64 ySign = by < ay ? -1 : 1;
    const i64 dy = std::abs(by - ay);
    const bool perColumn = dx > dy;
    const i64 steps = perColumn ? dx : dy;
    const i64 minorRise = perColumn ? dy : dx;
    const auto [first, last] = perColumn ? visibleSteps(ax, 1, steps, kScreenWidth)
                                         : visibleSteps(ay, ySign, steps, kScreenHeight);
    if (first > last) return;

    // The minor offset at step i is i * minorRise / steps rounded, halves away from the start: q + r / (2 * steps).
    const i64 twice = 2 * std::max<i64>(steps, 1);
    const i64 start = 2 * first * minorRise + steps;
    i64 q = start / twice;
    i64 r = start % twice;
    const uint16_t bits = static_cast<uint16_t>(pattern);
    const uint8_t c = planeColour(colour);
    for (i64 i = first; i <= last; ++i) {
        const i64 x = perColumn ? ax + i : ax + q;
        const i64 y = perColumn ? ay + ySign * q : ay + ySign * i;
        if ((bits >> (15 - (i & 15))) & 1 && onSurface(x, y)) d.pixels[indexOf(x, y)] = c;
        r += 2 * minorRise;
        if (r >= twice) {
            r -= twice;
            ++q;
        }
    }
}

void fillBox(pc::Display& d, int x1, int y1, int x2, int y2, Colour colour) {
    const int left = std::max(std::min(x1, x2), 0);
    const int right = std::min(std::max(x1, x2), kScreenWidth - 1);
    const int top = std::max(std::min(y1, y2), 0);
    const int bottom = std::min(std::max(y1, y2), kScreenHeight - 1);
    if (left > right || top > bottom) return;
    markDrawn(d, left, top, right, bottom);
    const uint8_t c = planeColour(colour);
    for (int y = top; y <= bottom; ++y) {
        uint8_t* row = &d.pixels[indexOf(0, y)];
        std::fill(row + left, row + right + 1, c);
    }
}

void drawCircle(pc::Display& d, int cx, int cy, int radius, Colour colour) {
    if (radius < 0) return;
    const i64 x0 = held(cx), y0 = held(cy);
    markDrawn(d, x0 - held(radius), y0 - held(radius), x0 + held(radius), y0 + held(radius));
    const uint8_t c = planeColour(colour);
    auto plot = [&](i64 x, i64 y) {
        if (onSurface(x, y)) d.pixels[indexOf(x, y)] = c;
    };
    // Midpoint circle over one octant, mirrored into the other seven.
    i64 x = held(radius), y = 0, err = 1 - x;
    while (x >= y) {
        for (const auto& [u, v] : {std::pair{x, y}, std::pair{y, x}}) {
            plot(x0 + u, y0 + v);
            plot(x0 - u, y0 + v);
            plot(x0 + u, y0 - v);
            plot(x0 - u, y0 - v);
        }
        ++y;
        if (err < 0) {
            err += 2 * y + 1;
        } else {
            --x;
            err += 2 * (y - x) + 1;
        }
    }
}

void floodFill(pc::Display& d, int x, int y, Colour fill, Colour border) {
    if (!onSurface(x, y)) return;
    const uint8_t f = planeColour(fill);
    const uint8_t b = planeColour(border);
    // Visited pixels are never entered again, so the fill ends even when it paints the colour it walks on.
    std::vector<bool> visited(static_cast<size_t>(kScreenWidth) * kScreenHeight);
    auto open = [&](int px, int py) {
        const size_t i = indexOf(px, py);
        return !visited[i] && d.pixels[i] != b;
    };
    std::vector<std::pair<int, int>> seeds{{x, y}};
    while (!seeds.empty()) {
        const auto [sx, sy] = seeds.back();
        seeds.pop_back();
        if (!open(sx, sy)) continue;
        int left = sx, right = sx;
        while (left > 0 && open(left - 1, sy)) --left;
        while (right < kScreenWidth - 1 && open(right + 1, sy)) ++right;
        markDrawn(d, left, sy, right, sy);
        for (int i = left; i <= right; ++i) {
            visited[indexOf(i, sy)] = true;
            d.pixels[indexOf(i, sy)] = f;
        }
        for (int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= kScreenHeight) continue;
            for (int i = left; i <= right; ++i)
                if (open(i, ny) && (i == left || !open(i - 1, ny))) seeds.emplace_back(i, ny);
        }
    }
}

ImageBlock getBlock(const pc::Display& d, int x1, int y1, int x2, int y2) {
    const i64 left = std::min(x1, x2), top = std::min(y1, y2);
    // The header words cannot describe a wider or taller block.
    const i64 width = std::min<i64>(i64{std::max(x1, x2)} - left + 1, 0xFFFF);
    const i64 height = std::min<i64>(i64{std::max(y1, y2)} - top + 1, 0xFFFF);
    const i64 planeBytes = blockPlaneBytes(static_cast<int>(width));
    const i64 rowBytes = 4 * planeBytes;
    ImageBlock block(static_cast<size_t>(4 + height * rowBytes), 0);
    writeWord(block, 0, width);
    writeWord(block, 2, height);

    // Off-surface pixels stay 0, so only the part on the surface is read.
    const i64 firstColumn = std::max<i64>(0, -left), lastColumn = std::min<i64>(width, kScreenWidth - left);
    const i64 firstRow = std::max<i64>(0, -top), lastRow = std::min<i64>(height, kScreenHeight - top);
    for (i64 row = firstRow; row < lastRow; ++row) {
        uint8_t* out = &block[static_cast<size_t>(4 + row * rowBytes)];
        const uint8_t* in = &d.pixels[indexOf(0, top + row)];
        for (i64 j = firstColumn; j < lastColumn; ++j) {
            const uint8_t colour = in[left + j];
            const uint8_t mask = static_cast<uint8_t>(0x80 >> (j & 7));
            for (int plane = 0; plane < 4; ++plane)
                if ((colour >> plane) & 1) out[plane * planeBytes + (j >> 3)] |= mask;
        }
    }
    return block;
}

void putBlock(pc::Display& d, int x, int y, std::span<const uint8_t> block, PutMode mode) {
    if (block.size() < 4) return;
    const i64 width = readWord(block, 0);
    const i64 height = readWord(block, 2);
    if (width == 0 || height == 0) return;
    markDrawn(d, x, y, i64{x} + width - 1, i64{y} + height - 1);
    const i64 planeBytes = blockPlaneBytes(static_cast<int>(width));
    const i64 rowBytes = 4 * planeBytes;
    const i64 present = static_cast<i64>(block.size()) - 4;
    const i64 wholeRows = std::min(height, present / rowBytes);
    const uint8_t* rows = block.data() + 4;
    for (i64 row = 0; row < wholeRows; ++row)
        putRow(d, i64{x}, i64{y} + row, rows + row * rowBytes, planeBytes, width, mode);
    // A row the buffer holds only in part shows the pixels whose four plane bytes are all there.
    if (wholeRows < height) {
        const i64 columns = std::clamp<i64>((present - wholeRows * rowBytes - 3 * planeBytes) * 8, 0, width);
        putRow(d, i64{x}, i64{y} + wholeRows, rows + wholeRows * rowBytes, planeBytes, columns, mode);
    }
}
