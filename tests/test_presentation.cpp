// Presenting only what changed gives the window a full repaint would give, and costs what changed.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "machine/display.h"
#include "hosts/common/presentation.h"

using presentation::PixelFormat;
using presentation::PointerView;

namespace {

struct Window {
    int w = 0;
    int h = 0;
    std::vector<uint32_t> pixels;
    Window(int width, int height) : w(width), h(height), pixels(static_cast<size_t>(width) * height, 0x12345678u) {}
    void paint(const pc::Display& d, const PointerView& p, const Rect& r, const PixelFormat& f = {}) {
        presentation::paintWindow(d, p, w, h, r, pixels.data(), w * 4, f);
    }
    void paintAll(const pc::Display& d, const PointerView& p) { paint(d, p, rectOfSize(0, 0, w, h)); }
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * w + x]; }
};

// A window that repaints only the changed boxes, beside one that repaints everything each time.
struct Pair {
    Window partial;
    Window full;
    PointerView shown;
    Pair(int w, int h) : partial(w, h), full(w, h) {}
};

// Compares the whole window and names the first pixel that differs.
::testing::AssertionResult sameWindow(const Window& a, const Window& b) {
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x)
            if (a.at(x, y) != b.at(x, y))
                return ::testing::AssertionFailure() << "first difference at " << x << "," << y << ": "
                                                     << a.at(x, y) << " against " << b.at(x, y);
    return ::testing::AssertionSuccess();
}

void presentChanges(pc::Display& d, Pair& pair, const PointerView& now) {
    const Rect drawn = takeDrawnArea(d);
    for (const Rect& box : presentation::changedBoxes(pair.partial.w, pair.partial.h, drawn, pair.shown, now))
        pair.partial.paint(d, now, box);
    pair.shown = now;
}

struct Step {
    std::function<void(pc::Display&)> draw;
    PointerView pointer;
};

// What the game does: screens drawn with the pointer hidden, the pointer moved across them, icons
// put and painted back, the pointer at the surface's edges and corners.
std::vector<Step> scriptedSteps() {
    const auto none = [](pc::Display&) {};
    return {
        {[](pc::Display& d) { fillBox(d, 0, 0, 639, 479, Colour::Green); }, {false, {320, 240}}},
        {none, {true, {320, 240}}},
        {none, {true, {321, 240}}},
        {none, {true, {330, 251}}},
        {[](pc::Display& d) { fillBox(d, 300, 230, 360, 300, Colour::Yellow); }, {false, {330, 251}}},
        {none, {true, {330, 251}}},
        {[](pc::Display& d) {
             const ImageBlock b = getBlock(d, 290, 220, 348, 304);
             for (int i = 0; i < 40; ++i) drawLine(d, 100 + i, 50, 140, 90 + i, colourOfIndex(i));
             putBlock(d, 500, 380, b, PutMode::Pset);
             putBlock(d, 20, 20, b, PutMode::Xor);
         },
         {true, {120, 70}}},
        {none, {true, {635, 100}}},
        {none, {true, {639, 479}}},
        {none, {true, {0, 0}}},
        {[](pc::Display& d) { drawCircle(d, 600, 440, 30, Colour::White); }, {true, {600, 440}}},
        {[](pc::Display& d) { floodFill(d, 600, 440, Colour::Red, Colour::White); }, {true, {601, 441}}},
        {[](pc::Display& d) {
             for (int x = 0; x < 640; x += 7) setPixel(d, x, (x * 3) % 480, colourOfIndex(x));
         },
         {false, {601, 441}}},
        {none, {true, {5, 470}}},
        {[](pc::Display& d) { clearDisplay(d); }, {true, {5, 470}}},
        {[](pc::Display& d) { fillBox(d, 1, 1, 2, 2, Colour::LightBlue); }, {true, {200, 200}}},
    };
}

struct Size {
    int w, h;
};

TEST(Presentation, ChangedBoxesGiveTheWindowAFullRepaintGivesAfterEveryStep) {
    // Whole multiples with and without bars, a smoothed non-multiple, a window smaller than the surface.
    const Size sizes[] = {{640, 480}, {1920, 1080}, {1366, 768}, {576, 432}, {3840, 2160}, {1280, 1024}};
    for (const Size& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.w << "x" << size.h);
        auto d = std::make_unique<pc::Display>();
        Pair pair(size.w, size.h);
        pair.partial.paintAll(*d, pair.shown);
        takeDrawnArea(*d);
        int stepNumber = 0;
        for (const Step& step : scriptedSteps()) {
            SCOPED_TRACE(testing::Message() << "step " << stepNumber++);
            step.draw(*d);
            presentChanges(*d, pair, step.pointer);
            pair.full.paintAll(*d, step.pointer);
            ASSERT_TRUE(sameWindow(pair.partial, pair.full));
        }
    }
}

TEST(Presentation, NothingChangedPaintsNothingAndAnIconCostsItsOwnRectangle) {
    const PointerView at{true, {100, 100}};
    EXPECT_TRUE(presentation::changedBoxes(3840, 2160, Rect{}, at, at).empty());
    // A hidden pointer that moves changes nothing on the window.
    EXPECT_TRUE(presentation::changedBoxes(3840, 2160, Rect{}, PointerView{false, {1, 1}}, PointerView{false, {9, 9}})
                    .empty());
    // An icon's 59x85 rectangle at 4K (scale 4) is its own 236x340 window pixels, under 2% of a repaint.
    const auto icon = presentation::changedBoxes(3840, 2160, Rect{200, 100, 258, 184}, at, at);
    ASSERT_EQ(icon.size(), 1u);
    EXPECT_EQ(icon[0].left, 640 + 800);
    EXPECT_EQ(icon[0].top, 120 + 400);
    EXPECT_EQ(width(icon[0]), 236);
    EXPECT_EQ(height(icon[0]), 340);
    // A pointer step paints its old and new place, as one box where they overlap.
    const auto step = presentation::changedBoxes(3840, 2160, Rect{}, at, PointerView{true, {101, 100}});
    ASSERT_EQ(step.size(), 1u);
    EXPECT_EQ(width(step[0]), 4 * (presentation::kPointerWidth + 1));
    EXPECT_EQ(height(step[0]), 4 * presentation::kPointerHeight);
    const auto jump = presentation::changedBoxes(3840, 2160, Rect{}, at, PointerView{true, {400, 300}});
    EXPECT_EQ(jump.size(), 2u);
}

TEST(Presentation, ThePointerHasItsShapeAndHotSpotAndIsCutAtTheSurfacesEdge) {
    auto d = std::make_unique<pc::Display>();
    fillBox(*d, 0, 0, 639, 479, Colour::Blue);
    const uint32_t black = 0xFF000000u, white = 0xFFFFFFFFu, blue = 0xFF0000AAu;
    // 1920x1080: the surface doubled at (320, 60).
    Window w(1920, 1080);
    w.paintAll(*d, PointerView{true, {100, 50}});
    const auto px = [&](int sx, int sy, int dx = 0, int dy = 0) { return w.at(320 + 2 * sx + dx, 60 + 2 * sy + dy); };
    for (int row = 0; row < presentation::kPointerHeight; ++row) {
        const std::string line = presentation::kPointerShape[row];
        for (int col = 0; col < presentation::kPointerWidth + 1; ++col) {
            const char shape = col < static_cast<int>(line.size()) ? line[col] : ' ';
            const uint32_t expected = shape == 'X' ? black : shape == '.' ? white : blue;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) ASSERT_EQ(px(100 + col, 50 + row, dx, dy), expected) << col << "," << row;
        }
    }
    EXPECT_EQ(px(99, 50), blue);
    EXPECT_EQ(px(100, 49), blue);
    // At the right edge the pointer's white stops where the surface does; the bar stays black.
    w.paintAll(*d, PointerView{true, {635, 100}});
    EXPECT_EQ(w.at(320 + 2 * 639, 60 + 2 * 109), white);
    EXPECT_EQ(w.at(320 + 1280, 60 + 2 * 109), black);
    EXPECT_EQ(w.at(320 + 1280 + 8, 60 + 2 * 109), black);
}

TEST(Presentation, PixelsComeInTheWindowsOwnFormatAndTheBarsAreBlack) {
    auto d = std::make_unique<pc::Display>();
    fillBox(*d, 0, 0, 639, 479, Colour::Yellow);  // yellow 0xFFFF55
    fillBox(*d, 0, 0, 0, 0, Colour::LightRed);    // light red 0xFF5555 in the corner
    Window w(1920, 1080);
    const PixelFormat bgra{0, 8, 16, 0xFF000000u};  // red in the low byte, as a canvas holds it
    w.paint(*d, PointerView{}, rectOfSize(0, 0, 1920, 1080), bgra);
    EXPECT_EQ(w.at(320, 60), 0xFF5555FFu);
    EXPECT_EQ(w.at(321, 61), 0xFF5555FFu);
    EXPECT_EQ(w.at(322, 60), 0xFF55FFFFu);
    EXPECT_EQ(w.at(319, 60), 0xFF000000u);
    EXPECT_EQ(w.at(320, 59), 0xFF000000u);
    EXPECT_EQ(w.at(1600, 1020), 0xFF000000u);
    EXPECT_EQ(w.at(1599, 1019), 0xFF55FFFFu);
    // Painting is cut to the window: a box reaching past it writes nothing outside, here the
    // 20 spare pixels at the end of each row of a 100x80 window.
    std::vector<uint32_t> rows(120 * 80, 7u);
    presentation::paintWindow(*d, PointerView{true, {639, 479}}, 100, 80, rectOfSize(-50, -50, 400, 400), rows.data(), 120 * 4,
                              PixelFormat{});
    for (int y = 0; y < 80; ++y) {
        EXPECT_NE(rows[y * 120 + 99], 7u) << y;
        for (int x = 100; x < 120; ++x) ASSERT_EQ(rows[y * 120 + x], 7u) << x << "," << y;
    }
}

TEST(Presentation, ASmoothedWindowKeepsEverySurfacePixelASharpBlock) {
    // 1366x768: the surface at 1024x768, 1.6 window pixels each, through a 2x stage.
    auto d = std::make_unique<pc::Display>();
    for (int x = 0; x < kScreenWidth; x += 2) fillBox(*d, x, 0, x, 479, Colour::White);
    Window w(1366, 768);
    w.paintAll(*d, PointerView{});
    const Rect b = presentation::fitSurface(1366, 768);
    ASSERT_EQ(width(b), 1024);
    int sharp = 0, soft = 0;
    for (int x = b.left; x <= b.right; ++x) {
        const uint32_t p = w.at(x, 300) & 0xFFu;
        if (p == 0xFF || p == 0x00)
            ++sharp;
        else
            ++soft;
    }
    // At most one soft edge per surface pixel, and every pixel of the picture shows.
    EXPECT_LE(soft, kScreenWidth);
    EXPECT_GE(sharp, width(b) - kScreenWidth);
    EXPECT_EQ(w.at(b.left, 300), 0xFFFFFFFFu);
    EXPECT_EQ(w.at(b.left - 1, 300), 0xFF000000u);
}

}  // namespace
