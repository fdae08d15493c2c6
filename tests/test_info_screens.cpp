#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "machine/display.h"
#include "machine/keyboard.h"
#include "hosts/headless/headless.h"
#include "machine/mouse.h"
#include "platform/host_input.h"
#include "screen_fixtures.h"
#include "support/harness.h"
#include "ui/game_screen.h"
#include "ui/info_screens.h"

namespace {

using InfoScreens = ScreenFilesTest;

// The ways the child may continue, each at 300 ms.
const std::function<void()> kContinue[] = {
    [] { headless::typeKey(300, " "); },
    [] { headless::typeKey(300, std::string("\0H", 2)); },
    [] { headless::click(300, 20, 20, 1); },
    [] { headless::click(300, 600, 400, 2); },
};

TEST_F(InfoScreens, AuthorPanelPutsBackEveryPixelItCovered) {
    for (const auto& script : kContinue) {
        headless::reset();
        auto d = makeDisplay();
        fillNoise(*d, 7);
        const auto before = std::make_unique<pc::Display>(*d);
        bool sawPanel = false;
        headless::at(200, [&] {
            sawPanel = true;
            // The light red raised panel and the sunken light grey field inside it.
            expectPixels(*d, {{10, 85, 15}, {510, 205, 8}, {12, 87, 12}, {15, 90, 8}, {505, 200, 15}, {16, 91, 7}});
            // Nothing outside (10, 85)-(510, 205) was touched.
            for (int y = 0; y < kScreenHeight; ++y)
                for (int x = 0; x < kScreenWidth; ++x) {
                    if (x >= 10 && x <= 510 && y >= 85 && y <= 205) continue;
                    ASSERT_EQ(pixelAt(*d, x, y), pixelAt(*before, x, y)) << x << "," << y;
                }
        });
        script();
        showMouse();
        showAuthorScreen(*d, 10, 85, 500, 120);
        EXPECT_TRUE(sawPanel);
        EXPECT_GE(headless::nowMs(), 300);
        EXPECT_TRUE(sameSurface(*d, *before));
        EXPECT_TRUE(headless::pointerShown());
    }
}

TEST_F(InfoScreens, KeyTypedBeforeTheAuthorPanelDoesNotCloseIt) {
    pushKey("x");
    headless::typeKey(250, "y");
    auto d = makeDisplay();
    showAuthorScreen(*d, 10, 85, 500, 120);
    EXPECT_GE(headless::nowMs(), 250);
}

TEST_F(InfoScreens, AuthorLinesEndInsideTheField) {
    auto d = makeDisplay();
    int16_t score = 0;
    drawGameScreen(*d, score);
    headless::typeKey(10, " ");
    bool textSeen = false;
    headless::at(5, [&] {
        for (int y = 85; y <= 205; ++y)
            for (int x = 10; x <= 510; ++x) {
                if (pixelAt(*d, x, y) != 15) continue;
                const bool onBevel = x == 10 || y == 85 || x == 505 || y == 200;
                if (onBevel) continue;
                textSeen = true;
                // Text pixels lie in the six rows of the field, after x + 20 and before its right edge.
                EXPECT_GE(x, 30);
                EXPECT_LT(x, 505);
                EXPECT_TRUE((y - 96) % 15 < 8 && y >= 96 && y < 96 + 6 * 15) << x << "," << y;
            }
        saveScreenPng(*d, "author_panel.png");
    });
    showAuthorScreen(*d, 10, 85, 500, 120);
    EXPECT_TRUE(textSeen);
}

TEST_F(InfoScreens, IntroductionWaitsForTheChild) {
    for (const auto& script : kContinue) {
        headless::reset();
        script();
        auto d = makeDisplay();
        showMouse();
        showIntroScreen(*d);
        // The right button's click sound plays in the foreground before the wait returns.
        EXPECT_GE(headless::nowMs(), 300);
        EXPECT_LT(headless::nowMs(), 400);
        EXPECT_TRUE(headless::pointerShown());
    }
}

TEST_F(InfoScreens, UmlautsComeFromTheFontTable) {
    // A font in which only the glyph of the a-umlaut holds pixels.
    FontTable& font = useBlankFont();
    for (int r = 0; r < 16; ++r) font.bytes[16 * 0x84 + r] = 0xFF;
    headless::typeKey(1, " ");
    auto d = makeDisplay();
    showIntroScreen(*d);
    // The second line, at (10, 170) with dx 12, has the umlaut as its second character.
    for (int y = 170; y < 186; ++y)
        for (int x = 22; x < 34; ++x) {
            const bool glyph = x >= 23 && x <= 30 && y >= 171;
            ASSERT_EQ(pixelAt(*d, x, y), glyph ? 15 : 8) << x << "," << y;
        }
}

TEST_F(InfoScreens, GoldenImage) {
    headless::typeKey(1, " ");
    auto d = makeDisplay();
    showIntroScreen(*d);
    EXPECT_TRUE(matchesGolden(*d, "intro_screen"));
}

}  // namespace
