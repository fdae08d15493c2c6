/*
 * Draws the feedback box and its screens over a patterned display and checks them by pixels and
 * golden pictures. feedbackCases lists the ten praise texts and the try-again text together with
 * the input that ends each one. One test shows them in turn, each on a fresh pattern and clock,
 * checks the end of the wait and the pixels around the box, and collects the boxes with copyBox
 * into shared pictures.
 */
#include <gtest/gtest.h>

#include <functional>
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
#include "screen_fixtures.h"

namespace {

class Feedback : public ::testing::Test {
protected:
    void SetUp() override {
        headless::reset();
        headless::setTimeLimit(5000);
        useDeliveredFont();
        fillPattern(*d);
        fillPattern(*before);
    }
    // True when nothing outside the box rectangle (20, 180)-(620, 250) was touched.
    bool untouchedOutsideTheBox() const {
        // A box of width 600 and height 70 reaches its far edges at 620 and 250 inclusive, so the
        // four strips begin at 251 and 621.
        return sameRegion(*d, *before, 0, 0, 639, 179) && sameRegion(*d, *before, 0, 251, 639, 479) &&
               sameRegion(*d, *before, 0, 180, 19, 250) && sameRegion(*d, *before, 621, 180, 639, 250);
    }
    std::unique_ptr<pc::Display> d = std::make_unique<pc::Display>();
    std::unique_ptr<pc::Display> before = std::make_unique<pc::Display>();
};

TEST_F(Feedback, TheBoxHasARaisedOuterAndASunkenInnerEdge) {
    drawFeedbackBox(*d, 20, 180, 600, 70, Colour::Magenta);
    struct Pixel {
        int x, y, colour;
    };
    // The outer edge is white at top and left and dark at bottom and right; the inner edge, two
    // pixels in, is the reverse. Where two sides meet, the bottom or right one wins: (620, 180) is
    // dark and (22, 248) white. The ring between the edges, as at (619, 249), keeps the ground
    // colour.
    const Pixel pixels[] = {
        {20, 180, 15},  {20, 215, 15},  {300, 180, 15}, {620, 180, 8}, {20, 250, 8},  {300, 250, 8},  {620, 215, 8},
        {620, 250, 8},  {21, 181, 5},   {22, 182, 8},   {22, 215, 8},  {300, 182, 8}, {618, 182, 15}, {22, 248, 15},
        {300, 248, 15}, {618, 215, 15}, {618, 248, 15}, {23, 183, 5},  {300, 215, 5}, {617, 247, 5},  {619, 249, 5},
    };
    for (const Pixel& p : pixels) EXPECT_EQ(pixelAt(*d, p.x, p.y), p.colour) << p.x << "," << p.y;
    EXPECT_TRUE(untouchedOutsideTheBox());
}

// How a feedback screen is ended: a key (and a second one typed with it, which stays waiting) or
// a right click, whose tune plays before the wait returns.
enum class Ending { Key, Click };

struct FeedbackCase {
    const char* name;
    // Returns only after the wait has ended, so the input must be scheduled before the call.
    std::function<void(pc::Display&)> show;
    Ending ending;
};

// The ten praise screens by their numbers, then the try-again screen, over the exercise panel.
std::vector<FeedbackCase> feedbackCases() {
    std::vector<FeedbackCase> cases;
    for (int n = 1; n <= 10; ++n)
        cases.push_back({"praise", [n](pc::Display& d) {
                             // n is captured by value, because the function runs long after the
                             // loop. Scripting the draw right before its use ties each case to its
                             // own praise text.
                             scriptRandom({drawing(n, 10)});
                             showPraise(d, 20, 180, 600, 70, Colour::Magenta);
                         },
                         Ending::Key});
    cases.push_back(
        {"try again", [](pc::Display& d) { showTryAgain(d, 20, 180, 600, 70, Colour::LightGrey); }, Ending::Click});
    return cases;
}

// The screens' boxes, six to a golden picture, one above the other 80 rows apart.
constexpr size_t kBoxesPerPicture = 6;
// Six boxes of 80 rows fill the 480 rows of a picture. A box is 71 rows high, which leaves 9
// between neighbours.
constexpr int kBoxRows = 80;

void copyBox(const pc::Display& from, pc::Display& to, size_t slot) {
    const int top = static_cast<int>(slot) * kBoxRows;
    for (int y = 180; y <= 250; ++y)
        for (int x = 20; x <= 620; ++x) setPixel(to, x, top + y - 180, colourOfIndex(pixelAt(from, x, y)));
}

TEST_F(Feedback, EachScreenShowsItsTextAndWaitsForAKeyOrAClick) {
    const std::vector<FeedbackCase> cases = feedbackCases();
    std::vector<std::unique_ptr<pc::Display>> pictures;
    std::set<std::vector<uint8_t>> praiseLooks;
    for (size_t i = 0; i < cases.size(); ++i) {
        const FeedbackCase& c = cases[i];
        SCOPED_TRACE(testing::Message() << c.name << " " << i + 1);
        // Sets the clock back to 0, so that 40 and 60 below count from this case's start, and
        // removes the previous box.
        SetUp();
        if (c.ending == Ending::Key) {
            // Both keys arrive at the same moment. A wait that emptied the whole keyboard queue
            // would lose the second.
            headless::typeKey(40, "x");
            headless::typeKey(40, "y");
        } else {
            headless::click(60, 100, 100, 2);
        }
        c.show(*d);
        if (c.ending == Ending::Key) {
            EXPECT_TRUE(headless::nowMs() >= 40 && headless::nowMs() <= 41) << "the key ends the wait";
            EXPECT_EQ(pollKey(), "y") << "only the key that ended the wait is used up";
            // The pattern around and behind the box is the same in every case, so two pictures
            // differ only by their texts.
            praiseLooks.insert(std::vector<uint8_t>(d->pixels.begin(), d->pixels.end()));
        } else {
            // Only a lower bound, since the click's tune still plays before the wait returns.
            EXPECT_GE(headless::nowMs(), 60) << "the click ends the wait";
        }
        EXPECT_TRUE(untouchedOutsideTheBox());
        // Eleven cases fill one picture with six boxes and a second with five.
        if (i % kBoxesPerPicture == 0) pictures.push_back(makeDisplay());
        copyBox(*d, *pictures.back(), i % kBoxesPerPicture);
    }
    EXPECT_EQ(praiseLooks.size(), 10u) << "the ten praise texts look different";
    for (size_t p = 0; p < pictures.size(); ++p)
        EXPECT_TRUE(matchesGolden(*pictures[p], "feedback_screens_" + std::to_string(p + 1)));
}

}  // namespace
