/*
 * Paints parts of the game screen into displays in memory and reads the pixels back. Several tests
 * start from noise, so that a pixel left unpainted or painted by mistake shows up as a difference.
 * The result is held against a second display, single expected pixels, a formula for the tile or a
 * golden picture. Two tests expect a failure message instead, and one spoils a finished screen to
 * try out the golden comparison itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "hosts/headless/headless.h"
#include "machine/display.h"
#include "machine/mouse.h"
#include "png/png_read.h"
#include "screen_fixtures.h"
#include "support/harness.h"
#include "ui/game_screen.h"
#include "ui/lettering.h"

namespace {

using GameScreen = ScreenFilesTest;

// The score box after the three layers of the digits were drawn over the erased digit field.
std::unique_ptr<pc::Display> expectedScore(const pc::Display& before, std::string_view digits) {
    // Starting from a copy keeps the noise around the field, so the comparison also catches
    // drawing outside it.
    auto d = std::make_unique<pc::Display>(before);
    fillBox(*d, 554, 428, 628, 470, Colour::LightGrey);
    // The layers lie one pixel apart, so their order matters: index 0 at (566,426) comes last and
    // covers the middle, leaving index 1 visible at the upper left and 15 at the lower right.
    for (const auto& [x0, y0, colour] : {std::tuple{565, 425, 1}, {567, 427, 15}, {566, 426, 0}}) {
        int16_t x = static_cast<int16_t>(x0);
        int16_t y = static_cast<int16_t>(y0);
        drawLargeText(*d, digits, x, y, 20, 0, colourOfIndex(colour));
    }
    return d;
}

TEST_F(GameScreen, ScoreAlwaysShowsThreeDigitsAndWrapsAbove999) {
    const struct {
        int16_t score;
        std::string digits;
        int16_t after;
    } cases[] = {{0, "000", 0}, {7, "007", 7}, {42, "042", 42}, {100, "100", 100}, {999, "999", 999}, {1000, "000", 0}};
    for (const auto& c : cases) {
        auto d = makeDisplay();
        fillNoise(*d, 1);
        const auto expected = expectedScore(*d, c.digits);
        // drawScore writes the wrapped value back, which the constant case can't take: 1000 is
        // drawn as 000 and comes back as 0.
        int16_t score = c.score;
        drawScore(*d, score);
        EXPECT_EQ(score, c.after) << c.score;
        EXPECT_TRUE(sameSurface(*d, *expected)) << c.score;
    }
}

TEST_F(GameScreen, PausePanelLeavesNoTraceUnderTheHint) {
    auto plain = makeDisplay();
    fillNoise(*plain, 2);
    // Copied before either drawing, so both displays share the same noise and any panel pixel the
    // hint fails to cover makes them differ.
    auto paused = std::make_unique<pc::Display>(*plain);
    drawHint(*plain);
    drawHintPanel(*paused, Colour::Blue, "PAUSE: Klick auf das Stopschild !", Colour::White);
    drawHint(*paused);
    EXPECT_TRUE(sameSurface(*plain, *paused));
}

TEST_F(GameScreen, UmlautDotsSitOverTheUOfFur) {
    auto d = makeDisplay();
    drawHint(*d);
    // Each dot is a single pixel of colour 14 with colour 0 on its four sides: for 151 these are
    // (150,429), (152,429), (151,428) and (151,430).
    for (const int cx : {151, 156}) {
        EXPECT_EQ(pixelAt(*d, cx, 429), 14) << cx;
        for (const auto& [ox, oy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
            EXPECT_EQ(pixelAt(*d, cx + ox, 429 + oy), 0) << cx << " " << ox << "," << oy;
    }
}

TEST_F(GameScreen, ButtonsPressedAndRaised) {
    const struct {
        ControlButton button;
        int x, raisedFill;
    } cases[] = {{ControlButton::Quit, 16, 4}, {ControlButton::Settings, 136, 2}, {ControlButton::Author, 256, 0}};
    for (const auto& c : cases) {
        auto d = makeDisplay();
        fillNoise(*d, 3);
        // This display never gets the pressed look, which makes it the reference for the last
        // comparison.
        auto raisedOnly = std::make_unique<pc::Display>(*d);
        drawControlButton(*raisedOnly, c.button, false);
        drawControlButton(*d, c.button, true);
        // Pressed: a sunken light grey face at (x - 1, 457).
        expectPixels(*d, {{c.x - 1, 457, 8}, {c.x + 103, 468, 15}, {c.x + 102, 467, 7}});
        // Raised: its own fill colour and the light edge at the top left.
        expectPixels(*raisedOnly, {{c.x - 1, 457, 15}, {c.x + 103, 468, 8}, {c.x + 102, 467, c.raisedFill}});
        // Raising it again covers every trace of the pressed look.
        drawControlButton(*d, c.button, false);
        EXPECT_TRUE(sameSurface(*d, *raisedOnly));
    }
}

TEST_F(GameScreen, StopSignFrameAndPicture) {
    for (const bool raised : {true, false}) {
        auto d = makeDisplay(5);
        drawStopSign(*d, raised ? Bevel::Raised : Bevel::Sunken);
        const int light = raised ? 15 : 8;
        const int dark = raised ? 8 : 15;
        // The frame is not filled: (373, 427) keeps its colour; the picture starts at (374, 428).
        expectPixels(
            *d, {{372, 426, light}, {399, 473, dark}, {373, 427, 5}, {374, 428, 7}, {386, 450, 15}, {386, 440, 4}});
    }
}

TEST_F(GameScreen, BackgroundTilesTheScreenFromBlack) {
    auto d = makeDisplay();
    fillNoise(*d, 4);
    drawBackground(*d, "hgb24.bld");
    // The 160x120 tile repeats from the top left corner: (170,130) must show the tile's pixel
    // (10,10).
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            ASSERT_EQ(pixelAt(*d, x, y), fixtureTilePixel(x % 160, y % 120)) << x << "," << y;
}

TEST_F(GameScreen, TilesOfOtherSizesStayInTheirGridCell) {
    // The values run from 1 to 15, so an expected 0 is never a colour of the tile.
    const auto pattern = [](int x, int y) { return 1 + (x * 7 + y * 3) % 15; };
    const struct { int width, height; } cases[] = {{100, 50}, {200, 130}, {161, 119}, {7, 3}};
    for (const auto& c : cases) {
        writeContainer(dir, "tile.bld", makeBlock(c.width, c.height, pattern));
        auto d = makeDisplay();
        fillNoise(*d, 5);
        drawBackground(*d, "tile.bld");
        for (int y = 0; y < kScreenHeight; ++y)
            for (int x = 0; x < kScreenWidth; ++x) {
                const int tx = x % 160;
                const int ty = y % 120;
                // A small tile leaves the rest of its cell at 0, and a large one is cut at the
                // cell's edge. With 200x130, (165,5) shows column 5 of the next tile, value 6, and
                // not column 165 of the first, which would be 1.
                const int expected = tx < c.width && ty < c.height ? pattern(tx, ty) : 0;
                ASSERT_EQ(pixelAt(*d, x, y), expected) << c.width << "x" << c.height << " at " << x << "," << y;
            }
    }
}

TEST_F(GameScreen, TileClaimingMoreThanItsFileHoldsEndsWithAReadFailure) {
    // The header promises 640x480, the payload ends after 10 rows of 80-byte planes; the tile's
    // buffer would take 19,210 bytes of it.
    ImageBlock tile = makeBlock(640, 10, [](int, int) { return 9; });
    // 480 is 0x01E0, so the low byte 0xE0 goes first and 0x01 second. The width stays 640; only
    // the number of rows is false.
    tile[2] = static_cast<uint8_t>(480 & 0xFF);
    tile[3] = static_cast<uint8_t>(480 >> 8);
    writeContainer(dir, "big.bld", tile);
    auto d = makeDisplay();
    EXPECT_EQ(failureMessage([&] { drawBackground(*d, "big.bld"); }), "Lesefehler: big.bld (zu kurz: 3211 von 19217 Bytes)");
}

TEST_F(GameScreen, MissingBackgroundEndsTheProgram) {
    std::filesystem::remove(dir.path() / "hgb24.bld");
    auto d = makeDisplay();
    int16_t score = 0;
    EXPECT_EQ(failureMessage([&] { drawGameScreen(*d, score); }), "Datei nicht gefunden: hgb24.bld");
}

TEST_F(GameScreen, ABrokenDrawingFailsWithAPictureOfTheDifference) {
    auto d = makeDisplay();
    int16_t score = 0;
    drawGameScreen(*d, score);
    // The screen has to match first, or the count of 12 below would include other differences.
    ASSERT_TRUE(matchesGolden(*d, "game_screen"));
    // Twelve pixels of the title bar's face in another colour.
    fillBox(*d, 300, 40, 303, 42, Colour::LightMagenta);
    const ::testing::AssertionResult r = matchesGolden(*d, "game_screen");
    EXPECT_FALSE(r);
    const std::string message = r.message();
    EXPECT_NE(message.find("12 pixels differ"), std::string::npos) << message;
    EXPECT_NE(message.find("within (300,40)-(303,42), the first at 300,40 (colour 13"), std::string::npos) << message;
    // The picture of the difference, named last: the changed pixels light red, the others not.
    const PngReading diff = readPngFile(message.substr(message.rfind(" and ") + 5));
    ASSERT_TRUE(diff.picture) << diff.problem;
    // Exactly 12 in the whole picture, one of them at the box's first corner, shows that no
    // unchanged pixel was marked.
    int red = 0;
    for (const uint8_t p : diff.picture->indices) red += p == 12;
    EXPECT_EQ(red, 12);
    EXPECT_EQ(diff.picture->indices[40 * kScreenWidth + 300], 12);
}

TEST_F(GameScreen, GoldenImage) {
    auto d = makeDisplay();
    showMouse();
    int16_t score = 0;
    drawGameScreen(*d, score);
    // The pointer was shown before the drawing and must be shown again after it.
    EXPECT_TRUE(headless::pointerShown());
    EXPECT_TRUE(matchesGolden(*d, "game_screen"));
}

}  // namespace
