// Any bytes as each kind of picture file: an icon shown where the game loop shows them, with the
// loop's save and restore around it, the stop sign, and the background tile. A file refused as too
// short or empty draws nothing.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "ui/game_screen.h"
#include "fuzz_support.h"
#include "machine/container.h"
#include "machine/display.h"
#include "machine/failure.h"
#include "hosts/headless/headless.h"

namespace {

constexpr int kIconWidth = 59;
constexpr int kIconHeight = 85;

struct Place {
    int x, y;
};
// Corners of the icon positions the loop draws (x 0..575, y 0..330) and the stop sign's place.
constexpr Place kIconPlaces[] = {{0, 0}, {575, 330}, {301, 17}};
constexpr Place kStopSign = {374, 428};

// Width and height of the block as the loader leaves it in its zero-filled buffer: only the bytes
// that both the header's length and the file hold are copied.
Place claimedSize(const uint8_t* data, size_t size) {
    if (size < 7) return {0, 0};
    const size_t copied = std::min<size_t>(data[5] | data[6] << 8, size - 7);
    const auto byte = [&](size_t i) { return i < copied ? data[7 + i] : 0; };
    return {byte(0) | byte(1) << 8, byte(2) | byte(3) << 8};
}

// True when the drawing ends with the game's failure, which may only be a read failure.
template <typename Draw>
bool refused(Draw draw) {
    try {
        draw();
    } catch (const FatalError& e) {
        if (!e.message.starts_with("Lesefehler: wuppi1.ico (")) broken("an unexpected picture failure");
        return true;
    }
    return false;
}

// Noise on the screen, so that a restore that misses a pixel shows.
void fillNoise(pc::Display& d) {
    uint32_t v = 12345;
    for (uint8_t& p : d.pixels) {
        v = v * 1103515245u + 12345u;
        p = static_cast<uint8_t>(v >> 28);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    enterScratchFolder();
    headless::reset();
    static const auto display = std::make_unique<pc::Display>();
    pc::Display& d = *display;
    writeWholeFile("wuppi1.ico", data, size);
    fillNoise(d);
    const Place claimed = claimedSize(data, size);
    const bool fits = claimed.x <= kIconWidth && claimed.y <= kIconHeight;

    for (const Place p : kIconPlaces) {
        const auto before = d.pixels;
        const ImageBlock saved = getBlock(d, p.x, p.y, p.x + kIconWidth - 1, p.y + kIconHeight - 1);
        if (refused([&] { loadImageFile(d, "wuppi1.ico", p.x, p.y); }) && d.pixels != before)
            broken("a refused picture drew");
        putBlock(d, p.x, p.y, saved, PutMode::Pset);
        // The rectangle comes back whatever the picture held; the rest of the screen too when the
        // picture is no larger than the rectangle.
        for (int y = p.y; y < p.y + kIconHeight; ++y)
            for (int x = p.x; x < p.x + kIconWidth; ++x)
                if (pixelAt(d, x, y) != before[static_cast<size_t>(y) * kScreenWidth + static_cast<size_t>(x)])
                    broken("the saved rectangle did not come back");
        if (fits && d.pixels != before) broken("a picture within the rectangle drew outside it");
    }
    refused([&] { loadImageFile(d, "wuppi1.ico", kStopSign.x, kStopSign.y); });
    const auto before = d.pixels;
    if (refused([&] { drawBackground(d, "wuppi1.ico"); }) && d.pixels != before) broken("a refused tile drew");
    for (const uint8_t p : d.pixels)
        if (p > 15) broken("a pixel outside the palette");
    return 0;
}
