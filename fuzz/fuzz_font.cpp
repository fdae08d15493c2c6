// Any bytes as the font file, then every text routine with every code at the screen's edges and
// beyond. A tail past the payload the header claims becomes the text, so texts are fuzzed too.
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz_support.h"
#include "machine/container.h"
#include "machine/display.h"
#include "machine/failure.h"
#include "machine/font_table.h"
#include "hosts/headless/headless.h"
#include "ui/lettering.h"
#include "ui/text.h"

namespace {

constexpr size_t kHeaderBytes = 7;
constexpr size_t kLongestText = 600;

// The text to draw: the input's tail past the claimed payload, or all 256 codes when there is none.
std::string textOf(const uint8_t* data, size_t size) {
    const size_t payload = size >= kHeaderBytes ? static_cast<size_t>(data[5] | data[6] << 8) : 0;
    const size_t tail = kHeaderBytes + payload;
    if (tail < size) return std::string(reinterpret_cast<const char*>(data) + tail, std::min(size - tail, kLongestText));
    std::string all(256, '\0');
    for (int c = 0; c < 256; ++c) all[static_cast<size_t>(c)] = static_cast<char>(c);
    return all;
}

struct Pen {
    int16_t x, y, dx;
};
// Inside, at the edges, off every side and at the 16-bit ends, where the pen wraps.
constexpr Pen kPens[] = {{3, 5, 12}, {-7, -20, 10}, {630, 470, 23}, {-32768, 32767, -9}, {32700, 100, 32767}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    enterScratchFolder();
    headless::reset();
    writeWholeFile("wuppika.fnt", data, size);
    static const auto font = std::make_unique<FontTable>();
    static const auto display = std::make_unique<pc::Display>();
    font->bytes.fill(0);
    if (loadContainer("wuppika.fnt", font->bytes) > font->bytes.size()) broken("more copied than the buffer holds");
    try {
        loadFontTable("wuppika.fnt", *font);
    } catch (const FatalError& e) {
        if (!e.message.starts_with("Lesefehler: wuppika.fnt (zu kurz: ")) broken("an unexpected font failure");
    }
    setFontReference(*font);
    const std::string text = textOf(data, size);
    pc::Display& d = *display;
    clearDisplay(d);
    for (const Pen p : kPens) {
        for (auto draw : {drawText8x8, drawText8x16, drawText8x28, drawTextProportional, drawFontText, drawLargeText}) {
            if (draw(d, text, p.x, p.y, p.dx, 0, Colour::White).y != p.y) broken("a text moved the pen down with dy 0");
        }
        drawTwoToneText(d, text, p.x, p.y, p.dx, 0, Colour::Red, Colour::Yellow);
    }
    for (const uint8_t px : d.pixels)
        if (px > 15) broken("a pixel outside the palette");
    return 0;
}
