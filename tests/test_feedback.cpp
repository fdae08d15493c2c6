#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "exercise/feedback.h"
#include "gameplay_support.h"
#include "machine/display.h"
#include "hosts/headless/headless.h"
#include "machine/keyboard.h"
#include "machine/random.h"
#include "screen_region.h"
#include "ui/lettering.h"
#include "ui/text.h"

namespace {

// The lettering and hint of a feedback screen over the panel rectangle 20, 180, 600, 70.
void drawMessageLook(Display& r, int boxColour, const std::string& text, int16_t advance, int hintColour) {
    drawFeedbackBox(r, 20, 180, 600, 70, static_cast<int16_t>(boxColour));
    for (const auto& [x, y, colour] :
         std::array<std::array<int16_t, 3>, 3>{{{44, 187, 15}, {46, 189, 0}, {45, 188, 13}}}) {
        int16_t px = x;
        int16_t py = y;
        drawLargeText(r, text, px, py, advance, 0, colour);
    }
    int16_t hx = 415;
    int16_t hy = 237;
    drawText8x8(r, "Weiter mit Taste ...", hx, hy, 10, 0, static_cast<int16_t>(hintColour));
}

class Feedback : public ::testing::Test {
protected:
    void SetUp() override {
        headless::reset();
        headless::setTimeLimit(5000);
        useFixtureFonts();
        fillPattern(*d);
        fillPattern(*before);
    }
    std::unique_ptr<Display> d = std::make_unique<Display>();
    std::unique_ptr<Display> before = std::make_unique<Display>();
};

TEST_F(Feedback, TheBoxHasARaisedOuterAndASunkenInnerEdge) {
    drawFeedbackBox(*d, 20, 180, 600, 70, 5);
    struct Pixel {
        int x, y, colour;
    };
    const Pixel pixels[] = {
        {20, 180, 15},  {20, 215, 15},  {300, 180, 15}, {620, 180, 8}, {20, 250, 8},  {300, 250, 8},  {620, 215, 8},
        {620, 250, 8},  {21, 181, 5},   {22, 182, 8},   {22, 215, 8},  {300, 182, 8}, {618, 182, 15}, {22, 248, 15},
        {300, 248, 15}, {618, 215, 15}, {618, 248, 15}, {23, 183, 5},  {300, 215, 5}, {617, 247, 5},  {619, 249, 5},
    };
    for (const Pixel& p : pixels) EXPECT_EQ(pixelAt(*d, p.x, p.y), p.colour) << p.x << "," << p.y;
    // Nothing outside the rectangle (20, 180)-(620, 250) is touched.
    EXPECT_TRUE(sameRegion(*d, *before, 0, 0, 639, 179));
    EXPECT_TRUE(sameRegion(*d, *before, 0, 251, 639, 479));
    EXPECT_TRUE(sameRegion(*d, *before, 0, 180, 19, 250));
    EXPECT_TRUE(sameRegion(*d, *before, 621, 180, 639, 250));
}

TEST_F(Feedback, EachPraiseNumberShowsItsOwnTextAndWaitsForAKey) {
    const std::array<const char*, 10> texts = {
        "Super - Rechnung !", "Starke Leistung ..", "Das war echt Super", "Tolle Arbeit !!!!!", "Uuuiiiihhhh  Gut !",
        "Weltmeisterlich  !", "Hervorragend .....", "Das ist die Note 1", "Lehrer sagt  OK  !", "Ein Superrechner !",
    };
    std::set<std::vector<uint8_t>> looks;
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        SetUp();
        scriptRandom({drawing(n, 10)});
        headless::typeKey(40, "x");
        headless::typeKey(40, "y");
        showPraise(*d, 20, 180, 600, 70, 5);
        EXPECT_TRUE(headless::nowMs() >= 40 && headless::nowMs() <= 41) << "the key ends the wait";
        EXPECT_EQ(pollKey(), "y") << "only the key that ended the wait is used up";
        EXPECT_TRUE(looksLike(
            *d, [&](Display& r) { drawMessageLook(r, 5, texts[n - 1], 32, 7); }, 20, 180, 620, 250));
        EXPECT_TRUE(sameRegion(*d, *before, 0, 0, 639, 179));
        EXPECT_TRUE(sameRegion(*d, *before, 0, 251, 639, 479));
        looks.insert(std::vector<uint8_t>(d->pixels.begin(), d->pixels.end()));
    }
    EXPECT_EQ(looks.size(), 10u) << "the ten texts look different";
}

TEST_F(Feedback, TryAgainShowsItsTextAndEndsOnAClick) {
    headless::click(60, 100, 100, 2);
    showTryAgain(*d, 20, 180, 600, 70, 7);
    EXPECT_GE(headless::nowMs(), 60);
    EXPECT_TRUE(looksLike(
        *d, [](Display& r) { drawMessageLook(r, 7, "...streng Dich mal an...", 24, 5); }, 20, 180, 620, 250));
    EXPECT_FALSE(looksLike(
        *d, [](Display& r) { drawMessageLook(r, 7, "...streng Dich mal an...", 32, 5); }, 20, 180, 620, 250));
}

}  // namespace
