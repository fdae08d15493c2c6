/*
 * Runs the number entry against scripted keys and mouse buttons and checks the returned text, the
 * time of return and the pixels of the field. Each script is scheduled first, because enterNumber
 * returns only once the entry has ended. Events then arrive at their set times while it runs. The
 * first test goes through a table of ways to edit and end an entry; the second looks at the field
 * between keystrokes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "exercise/answer_entry.h"
#include "input/input.h"
#include "machine/display.h"
#include "hosts/headless/headless.h"
#include "platform/host_input.h"
#include "machine/keyboard.h"
#include "screen_facts.h"

namespace {

constexpr int16_t kX = 200;
constexpr int16_t kY = 100;
constexpr Colour kInk = Colour::White;
constexpr Colour kErase = Colour::LightGrey;
const std::string kEnter = "\r";


class AnswerEntry : public ::testing::Test {
protected:
    void SetUp() override {
        headless::reset();
        headless::setTimeLimit(5000);
        // Paints more than the field needs: five cells end at kX + 99, and a sixth would cover kX
        // + 115 to kX + 122, still inside. A digit too many or an incomplete wipe therefore shows
        // in fieldShows.
        fillBox(*d, kX - 4, kY - 4, kX + 140, kY + 32, kErase);
    }
    std::string enter() { return enterNumber(*d, kX, kY, 5, 48, 57, 48, 57, kInk, kErase); }
    // True when the field shows the text in tall letters of the ink colour on the erase colour.
    bool fieldShows(const std::string& text) const {
        return regionShows(*d, kX - 4, kY - 4, kX + 140, kY + 32, [&](int x, int y) {
            return paletteIndex(textSets(tallText(text, kX, kY), x, y) ? kInk : kErase);
        });
    }
    std::unique_ptr<pc::Display> d = std::make_unique<pc::Display>();
};

TEST_F(AnswerEntry, KeysAndClicksGiveTheEnteredText) {
    struct Case {
        const char* name;
        std::function<void()> script;
        const char* text;
        int64_t endsAtMs;  // the entry returns in the pass at this time (after a right click's tune)
    };
    // Typed characters come 10 ms apart: "42\r" from 10 puts Enter at 30, which is the expected
    // end.
    const Case cases[] = {
        {"Enter ends the entry", [] { headless::typeText(10, "42\r"); }, "42", 30},
        {"Esc ends it as Enter does", [] { headless::typeText(10, "42\x1b"); }, "42", 30},
        {"Enter on an empty field discards the digits typed ahead",
         [] {
             // All three keys are pushed at the same moment, so 5 and 6 are already waiting when
             // Enter meets the empty field. They must not turn up in front of the 7 typed later.
             headless::at(10, [] {
                 for (const char* k : {"\r", "5", "6"}) pushKey(k);
             });
             headless::typeText(50, "7\r");
         },
         "7", 60},
        {"Esc on an empty field does the same",
         [] {
             headless::at(10, [] {
                 for (const char* k : {"\x1b", "5"}) pushKey(k);
             });
             headless::typeText(50, "8\r");
         },
         "8", 60},
        {"a click on an empty field keeps only the key of its own pass",
         [] {
             // Both digits are waiting when the click comes. The 5 is taken in that pass and
             // stays, the 6 is dropped, and the click itself does not end the entry.
             headless::at(10, [] {
                 for (const char* k : {"5", "6"}) pushKey(k);
             });
             headless::click(10, 300, 300);
             headless::typeKey(50, "\r");
         },
         "5", 50},
        {"six digits keep five", [] { headless::typeText(10, "123456\r"); }, "12345", 70},
        {"Backspace on an empty field changes nothing", [] { headless::typeText(10, "\b4\r"); }, "4", 30},
        {"12, Backspace, 3 gives 13", [] { headless::typeText(10, "12\b3\r"); }, "13", 50},
        {"Backspace after the fifth digit", [] { headless::typeText(10, "123456\b9\r"); }, "12349", 90},
        {"a left click after 7 ends it",
         [] {
             headless::typeKey(10, "7");
             headless::click(30, 5, 5, 1);
         },
         "7", 30},
        {"a right click after 7 ends it",
         [] {
             headless::typeKey(10, "7");
             headless::click(30, 5, 5, 2);
         },
         "7", 30},
        {"both buttons together do not",
         [] {
             headless::typeKey(10, "7");
             // Button value 3 is 1 and 2 together. The entry has to go on, so the 8 is still
             // accepted and Enter ends it at 60.
             headless::click(30, 5, 5, 3);
             headless::typeText(50, "8\r");
         },
         "78", 60},
        {"minus, letters and extended keys are ignored",
         [] {
             headless::typeText(10, "-a3");
             // The length is given because the string starts with a zero byte, which would
             // otherwise end it at once.
             headless::typeKey(40, std::string("\0K", 2));
             headless::typeText(50, "Z\r");
         },
         "3", 60},
        {"a button held from before does not end it, a new press does",
         [] {
             // The click that caught the icon: pressed and seen before the entry starts.
             headless::setButtons(0, 1);
             // Reading the mouse here uses up the press, so the entry sees a button that is merely
             // held. It is released at 40, and the new press at 60 is what ends the entry.
             MouseState catcher;
             readMouse(catcher);
             headless::typeKey(10, "9");
             headless::setButtons(40, 0);
             headless::click(60, 5, 5, 1);
         },
         "9", 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture ran this only before the first case. Later cases need it again to reset the
        // host and wipe the digits the previous case left.
        SetUp();
        c.script();
        EXPECT_EQ(enter(), c.text);
        // An earlier return would mean that some other event ended the entry; the 150 ms above it
        // leave room for the tune.
        EXPECT_GE(headless::nowMs(), c.endsAtMs);
        EXPECT_LT(headless::nowMs(), c.endsAtMs + 150);
        EXPECT_TRUE(fieldShows(c.text)) << "the field shows exactly the entered text";
    }
}

TEST_F(AnswerEntry, TheFieldEchoesEachStepAndWipesWithTheEraseColour) {
    std::string shown12, shown1;
    headless::typeText(10, "12\b3");
    // Looks between the 2 at 20 and the Backspace at 30; the next look, at 35, comes before the 3
    // at 40. Both strings start empty, so a look that never happens fails too.
    headless::at(25, [&] { shown12 = fieldShows("12") ? "12" : "?"; });
    headless::at(35, [&] { shown1 = fieldShows("1") ? "1" : "?"; });
    headless::typeKey(60, kEnter);
    EXPECT_EQ(enter(), "13");
    EXPECT_EQ(shown12, "12");
    EXPECT_EQ(shown1, "1");
    EXPECT_TRUE(fieldShows("13"));
}

}  // namespace
