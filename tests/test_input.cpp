/*
 * Drives the game's mouse, keyboard and clock code against the headless host, where button changes
 * and keys are scripted for a given millisecond and game time moves on as the code reads or waits.
 * A typical test scripts its events first, then lets readMouse, waitUntil or waitForKeyOrClick
 * carry the clock past them, and checks the click, the key or the time reached. The input state
 * belongs to the process and not to a MouseState, so the fixture resets the host before each test,
 * and tests that loop over cases reset it again per case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "input/input.h"
#include "machine/clock.h"
#include "hosts/headless/headless.h"
#include "machine/mouse.h"
#include "platform/host_input.h"
#include "machine/keyboard.h"
#include "sound_tones.h"

namespace {

// One readMouse pass takes 1 ms, so readUntil(m, 20) leaves the clock at 19 and an event scripted
// for 20 ms is still to come.
class Input : public ::testing::Test {
protected:
    void SetUp() override { headless::reset(); }
    // Reads the mouse once per millisecond up to (excluding) the given game time.
    void readUntil(MouseState& m, int64_t ms) {
        while (headless::nowMs() < ms - 1) readMouse(m);
    }
};

TEST_F(Input, HeldButtonGivesOneClickAndOneToneUntilItsRelease) {
    // The caller acts on a click and sets it back to 0; a click it leaves alone stays until the release.
    for (bool consumed : {true, false}) {
        SCOPED_TRACE(consumed ? "consumed" : "left alone");
        // The first round ends at 49 ms; without a reset the second would start past both scripted
        // times.
        headless::reset();
        headless::setButtons(3, 1);
        headless::setButtons(40, 0);
        MouseState m;
        readUntil(m, 20);
        EXPECT_EQ(m.click, Click::Left);
        if (consumed) m.click = Click::None;
        readUntil(m, 35);
        EXPECT_EQ(m.click, consumed ? Click::None : Click::Left) << "a held button is not a new click";
        readUntil(m, 50);
        EXPECT_EQ(m.click, Click::None) << "the release ends the click";
        const std::vector<int> hz = soundingFrequencies();
        EXPECT_EQ(std::count(hz.begin(), hz.end(), 50), 1);
    }
}

TEST_F(Input, ButtonCombinationsReportNoSecondClick) {
    struct Case {
        const char* name;
        int first, second;  // buttons at 3 ms and at 10 ms
        Click expected;
    };
    // The button value is a bit mask: 1 left, 2 right, 4 middle, so 3 is left and right together.
    // Where first and second are equal, nothing changes at 10 ms.
    const Case cases[] = {
        {"both at the same instant", 3, 3, Click::None},
        {"right while left is held", 1, 3, Click::Left},
        {"middle button", 4, 4, Click::None},
        {"right alone", 2, 2, Click::Right},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        headless::reset();
        headless::setButtons(3, c.first);
        headless::setButtons(10, c.second);
        MouseState m;
        readUntil(m, 20);
        EXPECT_EQ(m.click, c.expected);
    }
}

TEST_F(Input, ClickWhileTheGameIsBusyIsNotLost) {
    headless::setButtons(10, 1);
    headless::setButtons(15, 0);
    // No pass reads the mouse during this wait, so press and release are both pending at 100 ms
    // and must come out in separate reads.
    waitUntil(std::chrono::milliseconds(100));  // a foreground tune holds the game past both
    MouseState m;
    readMouse(m);
    EXPECT_EQ(m.click, Click::Left);
    readMouse(m);
    EXPECT_EQ(m.click, Click::None) << "the release follows in the next read";
}

TEST_F(Input, PressIsReportedToTheFirstReaderOnly) {
    headless::setButtons(3, 1);
    MouseState first, second;
    readUntil(first, 10);
    // The button is still down here, so the empty click shows that a press is handed out once, not
    // once per MouseState.
    readMouse(second);
    EXPECT_EQ(first.click, Click::Left);
    EXPECT_EQ(second.click, Click::None);
}

TEST_F(Input, WaitForKeyOrClickNeedsANewPress) {
    headless::setButtons(0, 1);  // still held from an earlier click
    MouseState m;
    readMouse(m);  // that press was reported to someone else
    headless::setButtons(50, 0);
    headless::setButtons(80, 1);
    waitForKeyOrClick();
    EXPECT_EQ(headless::nowMs(), 80) << "the release alone does not end the wait";
}

TEST_F(Input, WaitForKeyOrClickUsesUpTheKey) {
    headless::typeKey(30, "7");
    headless::typeKey(30, "8");
    waitForKeyOrClick();
    EXPECT_EQ(headless::nowMs(), 31) << "the key is polled in the pass after it arrived";
    EXPECT_EQ(pollKey(), "8");
    EXPECT_EQ(pollKey(), "");
}

TEST_F(Input, PointerHidesNest) {
    // The pointer starts hidden, as if one hide were open. The open hides then run 0, 2, 1, 0,
    // stay at 0 on the surplus show, and end at 1.
    resetMouse();
    EXPECT_FALSE(headless::pointerShown());
    showMouse();
    EXPECT_TRUE(headless::pointerShown());
    hideMouse();
    hideMouse();
    showMouse();
    EXPECT_FALSE(headless::pointerShown());
    showMouse();
    EXPECT_TRUE(headless::pointerShown());
    showMouse();  // a surplus show does not bank a later hide
    hideMouse();
    EXPECT_FALSE(headless::pointerShown());
}

TEST_F(Input, KeyboardBufferHoldsFifteenKeys) {
    // The keys run from a to t; with fifteen waiting, the late ones p to t are dropped and the
    // oldest stay.
    for (int i = 0; i < 20; ++i) pushKey(std::string(1, static_cast<char>('a' + i)));
    std::string got;
    for (std::string k = pollKey(); !k.empty(); k = pollKey()) got += k;
    EXPECT_EQ(got, "abcdefghijklmno");
}

TEST_F(Input, PassesOwnOneMillisecondSlots) {
    MouseState m;
    for (int i = 0; i < 1000; ++i) readMouse(m);
    EXPECT_EQ(gameMicros().count(), 1000 * 1000);
    waitUntil(Micros(1000500));  // a tone ending mid-slot
    readMouse(m);
    EXPECT_EQ(gameMicros().count(), 1001 * 1000) << "the next pass takes the next slot, no pile-up";
}

TEST_F(Input, TimerRestartsAtMidnightAndTheTickCountKeepsSixteenBits) {
    struct Case {
        const char* name;
        double startSeconds;
        int64_t atMs;
        float seconds;
        int16_t ticks;  // read one pass later, 1 ms on
    };
    // The count wraps to a signed 16-bit value: 1573039 - 24 * 65536 = 175, and 49157 - 65536 =
    // -16379.
    const Case cases[] = {
        {"just before midnight", 86399.9, 0, 86399.9f, 175},  // 1573039 ticks since midnight
        {"just after midnight", 86399.9, 200, 0.1f, 1},
        {"high bit set", 2700, 0, 2700.0f, -16379},  // 49157 ticks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        headless::reset();
        headless::setStartSeconds(c.startSeconds);
        waitUntil(std::chrono::milliseconds(c.atMs));
        // Near 86400 a float moves in steps of 1/128 s, so an exact comparison would be too
        // strict.
        EXPECT_NEAR(timerSeconds(), c.seconds, 0.01);
        EXPECT_EQ(tickCount(), c.ticks);
        EXPECT_EQ(headless::nowMs(), c.atMs + 1);
    }
}

}  // namespace
