#include "hosts/common/presentation.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace presentation {

namespace {

Rect intersect(const Rect& a, const Rect& b) {
    const Rect both{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                    std::min(a.bottom, b.bottom)};
    return isEmpty(both) ? Rect{} : both;
}

Rect bounding(const Rect& a, const Rect& b) {
    return Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

int64_t area(const Rect& b) { return int64_t{width(b)} * height(b); }

// The pointer's window rectangle before it is cut at the surface's edge.
Rect uncutPointerBox(const Rect& surfaceBox, const PointerView& p) {
    const double scale = static_cast<double>(width(surfaceBox)) / kScreenWidth;
    return rectOfSize(surfaceBox.left + static_cast<int>(std::lround(p.at.x * scale)),
               surfaceBox.top + static_cast<int>(std::lround(p.at.y * scale)),
               static_cast<int>(std::lround(kPointerWidth * scale)),
               static_cast<int>(std::lround(kPointerHeight * scale)));
}

struct Colours {
    std::array<uint32_t, 16> packed{};
    std::array<uint8_t, 16> red{}, green{}, blue{};
    uint32_t black = 0;
    uint32_t white = 0;
};

uint32_t pack(const PixelFormat& f, uint32_t r, uint32_t g, uint32_t b) {
    return f.alwaysSet | r << f.redShift | g << f.greenShift | b << f.blueShift;
}

Colours coloursIn(const PixelFormat& f) {
    Colours c;
    for (size_t i = 0; i < kPalette.size(); ++i) {
        c.red[i] = static_cast<uint8_t>(kPalette[i] >> 16);
        c.green[i] = static_cast<uint8_t>(kPalette[i] >> 8);
        c.blue[i] = static_cast<uint8_t>(kPalette[i]);
        c.packed[i] = pack(f, c.red[i], c.green[i], c.blue[i]);
    }
    c.black = pack(f, 0, 0, 0);
    c.white = pack(f, 255, 255, 255);
    return c;
}

uint32_t* rowOf(uint32_t* pixels, int pitchBytes, int y) {
    return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(pixels) + static_cast<ptrdiff_t>(y) * pitchBytes);
}

// Each surface pixel a block of scale x scale window pixels; rows of one surface row are copies.
void paintWhole(const pc::Display& d, const Rect& b, const Rect& inside, const Colours& c, uint32_t* pixels,
                int pitchBytes) {
    const int scale = width(b) / kScreenWidth;
    const uint32_t* previous = nullptr;
    int previousRow = -1;
    for (int oy = inside.top; oy <= inside.bottom; ++oy) {
        uint32_t* out = rowOf(pixels, pitchBytes, oy) + inside.left;
        const int sy = (oy - b.top) / scale;
        if (sy == previousRow) {
            std::memcpy(out, previous, static_cast<size_t>(width(inside)) * sizeof(uint32_t));
            continue;
        }
        const uint8_t* src = d.pixels.data() + static_cast<ptrdiff_t>(sy) * kScreenWidth;
        int sx = (inside.left - b.left) / scale;
        int step = (inside.left - b.left) % scale;
        for (int i = 0; i < width(inside); ++i) {
            out[i] = c.packed[src[sx] & 15];
            if (++step == scale) {
                step = 0;
                ++sx;
            }
        }
        previous = out;
        previousRow = sy;
    }
}

// One axis of the smoothed scaling: the two surface pixels a window pixel blends, and the weight
// (of kWeightOne) of the second.
struct Taps {
    int first = 0;
    int second = 0;
    int weight = 0;
};

constexpr int kWeightBits = 7;
constexpr int kWeightOne = 1 << kWeightBits;

// The surface is first enlarged to a whole multiple (stage) no smaller than the box, each pixel a
// crisp block, then the stage is sampled linearly at each window pixel's centre: every surface
// pixel stays a sharp block with at most one soft edge instead of blocks of uneven width. The
// sampling is the 16.16 fixed point with 7-bit weights of SDL's software scaler, which drew this
// before, so the picture stays the same to the last bit; samples before the first or past the
// last stage pixel take that pixel.
Taps tapsAt(int offset, int boxSize, int surfaceSize, int stageScale) {
    const int64_t stageSize = int64_t{surfaceSize} * stageScale;
    const int64_t step = (stageSize << 16) / boxSize;
    const int64_t start = (int64_t{1} << 15) * stageSize / boxSize - (int64_t{1} << 15);
    const int64_t at = start + offset * step;
    if (at < 0) return Taps{};
    const int64_t texel = at >> 16;
    if (texel > stageSize - 2) {
        const int last = static_cast<int>((stageSize - 1) / stageScale);
        return Taps{last, last, 0};
    }
    Taps taps{static_cast<int>(texel / stageScale), static_cast<int>((texel + 1) / stageScale), 0};
    if (taps.second != taps.first) taps.weight = static_cast<int>((at >> (16 - kWeightBits)) & (kWeightOne - 1));
    return taps;
}

// Both axes at full precision, cut to a whole level only at the end.
uint32_t blend(const std::array<uint8_t, 16>& channel, uint8_t c00, uint8_t c01, uint8_t c10, uint8_t c11, int wx,
               int wy) {
    const auto w = [](int v) { return static_cast<uint32_t>(v); };
    const uint32_t left = channel[c00] * w(kWeightOne - wy) + channel[c10] * w(wy);
    const uint32_t right = channel[c01] * w(kWeightOne - wy) + channel[c11] * w(wy);
    return (left * w(kWeightOne - wx) + right * w(wx)) >> (2 * kWeightBits);
}

void paintSmoothed(const pc::Display& d, const Rect& b, const Rect& inside, const Colours& c, const PixelFormat& f,
                   uint32_t* pixels, int pitchBytes) {
    const int stageScale = (width(b) + kScreenWidth - 1) / kScreenWidth;
    std::vector<Taps> columns(static_cast<size_t>(width(inside)));
    for (int i = 0; i < width(inside); ++i)
        columns[i] = tapsAt(inside.left + i - b.left, width(b), kScreenWidth, stageScale);
    for (int oy = inside.top; oy <= inside.bottom; ++oy) {
        const Taps row = tapsAt(oy - b.top, height(b), kScreenHeight, stageScale);
        const uint8_t* src0 = d.pixels.data() + static_cast<ptrdiff_t>(row.first) * kScreenWidth;
        const uint8_t* src1 = d.pixels.data() + static_cast<ptrdiff_t>(row.second) * kScreenWidth;
        uint32_t* out = rowOf(pixels, pitchBytes, oy) + inside.left;
        for (int i = 0; i < width(inside); ++i) {
            const Taps& col = columns[i];
            const uint8_t c00 = src0[col.first] & 15, c01 = src0[col.second] & 15;
            const uint8_t c10 = src1[col.first] & 15, c11 = src1[col.second] & 15;
            if (c00 == c01 && c00 == c10 && c00 == c11) {
                out[i] = c.packed[c00];
                continue;
            }
            out[i] = pack(f, blend(c.red, c00, c01, c10, c11, col.weight, row.weight),
                          blend(c.green, c00, c01, c10, c11, col.weight, row.weight),
                          blend(c.blue, c00, c01, c10, c11, col.weight, row.weight));
        }
    }
}

// The pointer is scaled with the surface (nearest, sampled at pixel centres) and cut at its edge,
// as on the screen it imitates.
void paintPointer(const Rect& b, const PointerView& p, const Rect& area, const Colours& c, uint32_t* pixels,
                  int pitchBytes) {
    const Rect at = uncutPointerBox(b, p);
    const Rect part = intersect(area, pointerBox(b, p));
    for (int oy = part.top; oy <= part.bottom; ++oy) {
        const int j = ((oy - at.top) * 2 + 1) * kPointerHeight / (2 * height(at));
        const char* line = kPointerShape[j];
        const int length = static_cast<int>(std::strlen(line));
        uint32_t* out = rowOf(pixels, pitchBytes, oy);
        for (int ox = part.left; ox <= part.right; ++ox) {
            const int i = ((ox - at.left) * 2 + 1) * kPointerWidth / (2 * width(at));
            const char shape = i < length ? line[i] : ' ';
            if (shape == 'X') out[ox] = c.black;
            if (shape == '.') out[ox] = c.white;
        }
    }
}

}  // namespace

// Centred, never cut: the largest integer scale where it fills most of the screen, else the
// largest 4:3 box (drawn sharp through an integer stage), so a 1366x768 screen is not left with a
// small picture in wide bars.
Rect fitSurface(int outW, int outH) {
    constexpr double kIntegerFillShare = 0.85;
    const int largestW = std::min(outW, outH * kScreenWidth / kScreenHeight);
    const int scale = std::min(outW / kScreenWidth, outH / kScreenHeight);
    int w = largestW;
    if (scale >= 1 && scale * kScreenWidth >= kIntegerFillShare * largestW) w = scale * kScreenWidth;
    const int h = w * kScreenHeight / kScreenWidth;
    return rectOfSize((outW - w) / 2, (outH - h) / 2, w, h);
}

bool integerScaled(const Rect& b) {
    return width(b) % kScreenWidth == 0 && height(b) == width(b) / kScreenWidth * kScreenHeight;
}

Rect pointerBox(const Rect& surfaceBox, const PointerView& p) {
    if (!p.shown) return Rect{};
    return intersect(uncutPointerBox(surfaceBox, p), surfaceBox);
}

// Whole multiples map exactly; a smoothed window pixel also reads the neighbours of its nearest
// surface pixel, so the box grows by one window pixel on each side.
Rect windowBoxOf(const Rect& surfaceBox, const Rect& r) {
    if (isEmpty(r) || isEmpty(surfaceBox)) return Rect{};
    const Rect& b = surfaceBox;
    if (integerScaled(b)) {
        const int scale = width(b) / kScreenWidth;
        const Rect scaled = rectOfSize(b.left + r.left * scale, b.top + r.top * scale, width(r) * scale, height(r) * scale);
        return intersect(scaled, b);
    }
    const auto edge = [](int at, int boxSize, int surfaceSize) { return static_cast<int64_t>(at) * boxSize / surfaceSize; };
    const int left = b.left + static_cast<int>(edge(r.left, width(b), kScreenWidth)) - 1;
    const int top = b.top + static_cast<int>(edge(r.top, height(b), kScreenHeight)) - 1;
    const int right = b.left + static_cast<int>(edge(r.right + 1, width(b), kScreenWidth)) + 2;
    const int bottom = b.top + static_cast<int>(edge(r.bottom + 1, height(b), kScreenHeight)) + 2;
    return intersect(rectOfSize(left, top, right - left, bottom - top), b);
}

std::vector<Rect> changedBoxes(int outW, int outH, const Rect& drawn, const PointerView& before,
                              const PointerView& now) {
    const Rect b = fitSurface(outW, outH);
    std::vector<Rect> boxes;
    boxes.push_back(windowBoxOf(b, drawn));
    const bool pointerChanged = before.shown != now.shown || (now.shown && (before.at.x != now.at.x || before.at.y != now.at.y));
    if (pointerChanged) {
        boxes.push_back(pointerBox(b, before));
        boxes.push_back(pointerBox(b, now));
    }
    std::erase_if(boxes, [](const Rect& box) { return isEmpty(box); });
    // Neighbouring boxes (the pointer's old and new place) are painted once as their bounds
    // where that paints no more than the two would.
    for (size_t i = 0; i < boxes.size(); ++i) {
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const Rect both = bounding(boxes[i], boxes[j]);
            if (area(both) > area(boxes[i]) + area(boxes[j])) continue;
            boxes[i] = both;
            boxes.erase(boxes.begin() + static_cast<ptrdiff_t>(j));
            j = i;
        }
    }
    return boxes;
}

void paintWindow(const pc::Display& d, const PointerView& pointer, int outW, int outH, const Rect& r, uint32_t* pixels,
                 int pitchBytes, const PixelFormat& format) {
    const Rect paint = intersect(r, rectOfSize(0, 0, outW, outH));
    if (isEmpty(paint)) return;
    const Rect b = fitSurface(outW, outH);
    const Colours c = coloursIn(format);
    const Rect inside = intersect(paint, b);
    for (int oy = paint.top; oy <= paint.bottom; ++oy) {
        uint32_t* out = rowOf(pixels, pitchBytes, oy);
        const bool surfaceRow = !isEmpty(inside) && oy >= inside.top && oy <= inside.bottom;
        if (!surfaceRow) {
            std::fill(out + paint.left, out + paint.right + 1, c.black);
            continue;
        }
        std::fill(out + paint.left, out + inside.left, c.black);
        std::fill(out + inside.right + 1, out + paint.right + 1, c.black);
    }
    if (!isEmpty(inside)) {
        if (integerScaled(b))
            paintWhole(d, b, inside, c, pixels, pitchBytes);
        else
            paintSmoothed(d, b, inside, c, format, pixels, pitchBytes);
    }
    paintPointer(b, pointer, paint, c, pixels, pitchBytes);
}

}  // namespace presentation
