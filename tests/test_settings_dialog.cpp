/*
 * Runs the modal settings dialog on a headless host with a scripted clock. A test first queues
 * mouse, key and window events at millisecond times, then calls open(), which returns or throws
 * only once a queued event has ended the dialog, so nothing can be queued afterwards. What must be
 * seen while the dialog is up is read in callbacks given to headless::at. The outcome is then
 * checked in the settings in memory, in the bytes of the settings file and in the pixels of the
 * display. The last test measures the delay between repeated steps by the same clock, without a
 * dialog.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "machine/clock.h"
#include "machine/display.h"
#include "machine/failure.h"
#include "machine/last_words.h"
#include "hosts/headless/headless.h"
#include "screen_fixtures.h"
#include "screen_region.h"
#include "settings/settings.h"
#include "settings/settings_dialog.h"
#include "support/harness.h"
#include "ui/frames.h"

namespace {

// Points inside the dialog's buttons at its usual place (10, 85); some on a region's corner.
constexpr Point kPlusBox{60, 124}, kMinusBox{70, 148}, kTimesBox{65, 158}, kDivideBox{65, 178};
constexpr Point kRangeMinus1000{267, 120}, kRangePlus1000{371, 131}, kRangeMinus100{279, 140};
constexpr Point kRangePlus10{360, 155}, kRangeMinus1{291, 176}, kRangePlus1{347, 165};
constexpr Point kPauseMinus{267, 223}, kPausePlus{380, 232};
constexpr Point kVisibleMinus{291, 247}, kVisiblePlus{358, 238};
constexpr Point kOkTopLeft{347, 299}, kOkBottomRight{391, 310};
// Neither of these two points is on a button; a click there must leave the range as it is.
constexpr Point kStepLabel1000{300, 125}, kRangeField{310, 190};

// The exact file a save must leave: pause, visible, operations and range in this order, each ended
// by CR LF, the last one too.
std::string fileBytes(const GameSettings& s) {
    return s.pauseTicks.text() + "\r\n" + s.visibleTicks.text() + "\r\n" + s.operations.text() + "\r\n" +
           s.numberRange.text() + "\r\n";
}

// Compares the texts, not the numbers, so "0100" and "100" count as different.
void expectSettings(const GameSettings& actual, const GameSettings& expected) {
    EXPECT_EQ(actual.pauseTicks.text(), expected.pauseTicks.text());
    EXPECT_EQ(actual.visibleTicks.text(), expected.visibleTicks.text());
    EXPECT_EQ(actual.operations.text(), expected.operations.text());
    EXPECT_EQ(actual.numberRange.text(), expected.numberRange.text());
}

class SettingsDialog : public ::testing::Test {
protected:
    // Events, clock and tones belong to the host and not to the fixture, so they are cleared
    // before each test. Tests that loop over cases must call reset() again for each case.
    void SetUp() override { headless::reset(); }

    // Blocks until a queued event closes the dialog, so a script without a closing event has no
    // end to wait for. The hard-coded points above hold only for the corner (10, 85).
    void open() { runSettingsDialog(*d, settings, settingsFile, 10, 85, 400, 240); }
    void clickAt(int64_t ms, Point p, int buttons = 1) { headless::click(ms, p.x, p.y, buttons); }

    // Declared first and therefore destroyed last. The dialog is not handed this folder, yet its
    // file is read back from here under kSettingsFileName.
    ScratchDir dir;
    std::unique_ptr<pc::Display> d = makeDisplay();
    // Several tests rely on these values without setting them, such as the range of 100 that one
    // step turns into 1100.
    GameSettings settings{"1000", "500", "+:", "100"};
    SettingsFile settingsFile;
};

TEST_F(SettingsDialog, StepsStopTheRangeAtItsEndsAndWrapPauseAndVisible) {
    struct Case {
        const char* name;
        Point button;
        // A pointer to the member lets one table cover range, pause and visible with the same
        // code.
        NumberSetting GameSettings::*field;
        const char* before;
        const char* after;
    };
    // The range is held between 1 and 10000: 100 - 100 gives 0 and becomes 1, 9500 + 1000 gives
    // 10500 and becomes 10000. Pause and visible wrap instead: 50 - 100 is below 0 and becomes
    // 32500, while 32500 + 100 becomes 100 and not 0. The limits themselves are allowed, so 100 -
    // 100 stays 0 and 32400 + 100 stays 32500.
    const Case cases[] = {
        {"range 1 - 1000", kRangeMinus1000, &GameSettings::numberRange, "1", "1"},
        {"range 100 - 100 reaches 0", kRangeMinus100, &GameSettings::numberRange, "100", "1"},
        {"range 1000 - 1", kRangeMinus1, &GameSettings::numberRange, "1000", "999"},
        {"range 9500 + 1000", kRangePlus1000, &GameSettings::numberRange, "9500", "10000"},
        {"range 9995 + 10", kRangePlus10, &GameSettings::numberRange, "9995", "10000"},
        {"range 10000 + 1", kRangePlus1, &GameSettings::numberRange, "10000", "10000"},
        {"step label does nothing", kStepLabel1000, &GameSettings::numberRange, "100", "100"},
        {"range field does nothing", kRangeField, &GameSettings::numberRange, "100", "100"},
        {"pause 0 - 100", kPauseMinus, &GameSettings::pauseTicks, "0", "32500"},
        {"pause 100 - 100", kPauseMinus, &GameSettings::pauseTicks, "100", "0"},
        {"pause 50 - 100", kPauseMinus, &GameSettings::pauseTicks, "50", "32500"},
        {"pause 50 + 100", kPausePlus, &GameSettings::pauseTicks, "50", "150"},
        {"pause 32400 + 100", kPausePlus, &GameSettings::pauseTicks, "32400", "32500"},
        {"pause 32500 + 100", kPausePlus, &GameSettings::pauseTicks, "32500", "100"},
        {"visible 0 - 100", kVisibleMinus, &GameSettings::visibleTicks, "0", "32500"},
        {"visible 50 - 100", kVisibleMinus, &GameSettings::visibleTicks, "50", "32500"},
        {"visible 50 + 100", kVisiblePlus, &GameSettings::visibleTicks, "50", "150"},
        {"visible 32500 + 100", kVisiblePlus, &GameSettings::visibleTicks, "32500", "100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        headless::reset();
        settings = GameSettings{"1000", "500", "+:", "100"};
        settings.*c.field = c.before;
        GameSettings expected = settings;
        expected.*c.field = c.after;
        clickAt(10, c.button);
        // Enter comes almost two seconds after the click, longer than the first repeat delay of at
        // most 18 ticks. A click taken for a held button would therefore show as a second step,
        // 998 instead of 999 in the third case.
        headless::typeKey(2000, "\r");
        open();
        expectSettings(settings, expected);
        EXPECT_EQ(dir.readFile(kSettingsFileName), fileBytes(expected));
    }
}

TEST_F(SettingsDialog, MarkBoxesToggleTheirOperatorAndKeepTheOrder) {
    struct Case {
        const char* before;
        std::vector<Point> boxes;
        const char* after;
    };
    // The result follows the fixed order + - * : and neither the old text nor the order of the
    // clicks: ":+" with times switched on becomes "+*:", and divide clicked before plus still
    // gives "+:".
    const Case cases[] = {
        {"+-*:", {kPlusBox, kMinusBox, kTimesBox, kDivideBox}, ""},
        {"+:", {kMinusBox}, "+-:"},
        {":+", {kTimesBox}, "+*:"},
        {"", {kDivideBox, kPlusBox}, "+:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        headless::reset();
        settings = GameSettings{"1000", "500", c.before, "100"};
        int64_t t = 10;
        // The time moves on before each click: four boxes are clicked at 110, 210, 310 and 410 ms,
        // and Enter follows at 510.
        for (Point p : c.boxes) clickAt(t += 100, p);
        headless::typeKey(t + 100, "\r");
        open();
        EXPECT_EQ(settings.operations.text(), c.after);
        EXPECT_EQ(dir.readFile(kSettingsFileName), "1000\r\n500\r\n" + std::string(c.after) + "\r\n100\r\n");
    }
}

TEST_F(SettingsDialog, AllOperationsOffHidesEveryMarkAndBlanksTheField) {
    settings.operations = "+-*:";
    const int boxLeft = 61, boxRight = 69;  // inside the bevels of the mark boxes at x 60-70
    // One pixel of the colour in any of the four boxes is enough for true, so false means that all
    // four are without it. The boxes lie 15 pixels apart and 9 rows of each are searched.
    auto marksInColour = [&](int colour) {
        for (int top : {124, 139, 154, 169})
            for (int y = top; y < top + 9; ++y)
                for (int x = boxLeft; x <= boxRight; ++x)
                    if (pixelAt(*d, x, y) == colour) return true;
        return false;
    };
    headless::at(5, [&] { EXPECT_TRUE(marksInColour(0)) << "the four marks show at opening"; });
    int64_t t = 10;
    for (Point p : {kPlusBox, kMinusBox, kTimesBox, kDivideBox}) clickAt(t += 100, p);
    // Falls between the last click at 410 ms and Enter at 510, the only span in which all marks
    // are off and the dialog is still up.
    headless::at(t + 50, [&] {
        EXPECT_FALSE(marksInColour(0));
        EXPECT_TRUE(looksLike(
            *d,
            [](pc::Display& r) {
                // Four spaces, the width of the full "+-*:", because the field keeps its size when
                // it is empty. At 10 pixels a character it runs from x 80 to 120, and the compared
                // area adds the bevel around it.
                drawSmallButton(r, "    ", 80, 187, 10, Colour::Black, Colour::LightGrey, Bevel::Sunken);
            },
            77, 185, 121, 196));
    });
    headless::typeKey(t + 100, "\r");
    open();
    // No operations still make a line of their own; without the empty third line the range would
    // move up into its place.
    EXPECT_EQ(dir.readFile(kSettingsFileName), "1000\r\n500\r\n\r\n100\r\n");
}

TEST_F(SettingsDialog, HeldMarkBoxTogglesOnce) {
    settings.operations = "+-";
    headless::moveMouse(10, kPlusBox.x, kPlusBox.y);
    headless::setButtons(10, 1);
    headless::setButtons(3000, 0);
    std::vector<std::string> whileHeld;
    // Looked at several times during the hold, because an even number of extra toggles would
    // cancel out and leave the right text at the end.
    for (int64_t t : {1000, 1001, 2500}) headless::at(t, [&] { whileHeld.push_back(settings.operations.text()); });
    headless::typeKey(3500, "\r");
    open();
    EXPECT_EQ(whileHeld, (std::vector<std::string>{"-", "-", "-"}));
    EXPECT_EQ(settings.operations.text(), "-");
}

TEST_F(SettingsDialog, HeldStepRepeatsAboutTwiceASecondUntilRelease) {
    headless::moveMouse(10, kRangePlus1.x, kRangePlus1.y);
    headless::setButtons(10, 1);
    headless::setButtons(2010, 0);
    std::string whileHeld;
    headless::at(1900, [&] { whileHeld = settings.numberRange.text(); });
    // Almost four seconds after the release, time for several more steps, so a repeat that went on
    // would push the range past 104.
    headless::typeKey(6000, "\r");
    open();
    // Steps at the press, after the first delay of 9-18 ticks and then every 10 ticks (0.55 s):
    // three or four in two seconds, and none once the button is up.
    EXPECT_GE(std::stoi(whileHeld), 102);
    // From 100: the press gives 101. The hold of 2000 ms is about 36 ticks. A first delay of 18
    // leaves 18, enough for the step to 102 and one more, 103; a delay of 9 leaves 27, enough for
    // two more, 104.
    EXPECT_GE(std::stoi(settings.numberRange.text()), 103);
    EXPECT_LE(std::stoi(settings.numberRange.text()), 104);
}

TEST_F(SettingsDialog, EnterOrOkClosesOtherKeysAreDiscarded) {
    struct Case {
        const char* name;
        bool enter;
        Point ok;
    };
    const Case cases[] = {
        {"Enter", true, {}},
        {"OK top left", false, kOkTopLeft},
        {"OK bottom right", false, kOkBottomRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        headless::reset();
        headless::typeKey(50, "5");
        headless::typeKey(60, "\x1b");
        // The length is given because the text begins with a zero byte; taken as a C string it
        // would be empty.
        headless::typeKey(70, std::string("\0H", 2));
        if (c.enter)
            headless::typeKey(300, "\r");
        else
            clickAt(300, c.ok);
        headless::typeKey(5000, "\r");  // ends the dialog should the first closing be missed
        open();
        // Not before 300 ms, so none of the three earlier keys closed the dialog; at most 2 ms
        // later, so it was not the spare Enter at 5000 either.
        EXPECT_GE(headless::nowMs(), 300);
        EXPECT_LE(headless::nowMs(), 302);
        EXPECT_EQ(dir.readFile(kSettingsFileName), "1000\r\n500\r\n+:\r\n100\r\n");
    }
}

TEST_F(SettingsDialog, CloseWithoutChangeRewritesThePlainTexts) {
    settings = GameSettings{"0100", "2.5", "+-", "+0300"};
    // The file differs from the expected one in three numbers and has a fifth line, which shows
    // that closing writes the whole file anew even when nothing was clicked.
    dir.writeFile(kSettingsFileName, "0100\r\n2.5\r\n+-\r\n+0300\r\nextra line\r\n");
    headless::typeKey(100, "\r");
    open();
    // Each number becomes its plain whole form: "0100" is 100, "2.5" loses its fraction and
    // "+0300" loses sign and zero.
    expectSettings(settings, GameSettings{"100", "2", "+-", "300"});
    EXPECT_EQ(dir.readFile(kSettingsFileName), "100\r\n2\r\n+-\r\n300\r\n");
}

TEST_F(SettingsDialog, PutsTheScreenBackExactly) {
    // Noise makes a pixel that is not put back, or put back in the wrong place, stand out; on an
    // even background it could go unnoticed.
    fillNoise(*d, 7);
    const auto before = d->pixels;
    headless::at(50, [&] {
        EXPECT_EQ(pixelAt(*d, 10, 85), 15) << "outer panel, raised";
        EXPECT_EQ(pixelAt(*d, 12, 87), 12) << "outer panel fill";
        EXPECT_EQ(pixelAt(*d, 398, 200), 7) << "inner panel fill";
        EXPECT_EQ(pixelAt(*d, 411, 200), before[200 * kScreenWidth + 411]) << "right of the panel";
    });
    // Both clicks make the dialog redraw parts of itself, so the restored screen is checked after
    // changes and not just after opening.
    clickAt(100, kPlusBox);
    clickAt(200, kRangePlus10);
    headless::typeKey(2000, "\r");
    open();
    // Compared inside EXPECT_TRUE so that a failure does not print the whole screen.
    EXPECT_TRUE(d->pixels == before);
    EXPECT_EQ(settings.numberRange.text(), "110");
}

TEST_F(SettingsDialog, RightClickPlaysItsTuneAndChangesNothing) {
    // Button value 2 is the right button; clickAt uses 1, the left one, when none is given.
    clickAt(10, kRangePlus1000, 2);
    clickAt(700, kPlusBox, 2);
    clickAt(1400, kOkTopLeft, 2);
    headless::typeKey(2000, "\r");
    open();
    EXPECT_GE(headless::nowMs(), 2000) << "a right click on OK does not close";
    expectSettings(settings, GameSettings{"1000", "500", "+:", "100"});
    // Each right press sounds the tune, never the left button's 50 Hz click.
    const auto& tones = headless::tones();
    for (int64_t pressMs : {10, 700, 1400}) {
        SCOPED_TRACE(pressMs);
        // Every press needs a sounding tone of its own that starts within 100 ms, for the press at
        // 700 from 700 up to but not including 800.
        EXPECT_TRUE(std::any_of(tones.begin(), tones.end(), [&](const host::ToneEvent& t) {
            return !t.silent && t.frequency != 50 && t.start >= std::chrono::milliseconds(pressMs) && t.start < std::chrono::milliseconds(pressMs + 100);
        }));
    }
    EXPECT_TRUE(std::none_of(tones.begin(), tones.end(), [](const host::ToneEvent& t) { return t.frequency == 50; }));
}

// A hand-edited file can hold texts wider than their fields; the dialog shows them cut to width.
TEST_F(SettingsDialog, OverlongTextsOpenCutToTheirFields) {
    settings = GameSettings{"-10000", "-32768", "+-*:+", "-12345"};
    struct Field {
        const char* shown;
        int x, y;
    };
    // The first characters stay and the rest is dropped: four for the operations, five for the
    // numbers, so "-12345" shows as "-1234".
    const Field fields[] = {{"+-*:", 80, 187}, {"-1234", 300, 187}, {"-1000", 300, 224}, {"-3276", 300, 239}};
    headless::at(50, [&] {
        for (const Field& f : fields) {
            SCOPED_TRACE(f.shown);
            const std::string caption = f.shown;
            // The area is the field with its bevel: for "-1234" at (300, 187) it runs from x 297
            // to 351 and from y 185 to 196. A longer text would spill over its right edge.
            EXPECT_TRUE(looksLike(
                *d,
                [&](pc::Display& r) {
                    drawSmallButton(r, caption, static_cast<int16_t>(f.x), static_cast<int16_t>(f.y), 10, Colour::Black,
                                    Colour::LightGrey, Bevel::Sunken);
                },
                f.x - 3, f.y - 2, f.x + 10 * static_cast<int>(caption.size()) + 1, f.y + 9));
        }
    });
    headless::typeKey(100, "\r");
    EXPECT_NO_THROW(open());
    // The cut is for the screen only. The file keeps the full texts, even with a repeated operator
    // or a number below the range, since no button was used on them.
    EXPECT_EQ(dir.readFile(kSettingsFileName), "-10000\r\n-32768\r\n+-*:+\r\n-12345\r\n");
}

TEST_F(SettingsDialog, ClosedWindowWritesTheChangesAndEndsTheGame) {
    clickAt(10, kRangePlus1000);
    headless::closeWindow(1500);
    // The exception leaves the dialog without Enter or OK, and the step from 100 to 1100 must be
    // in the file by then.
    EXPECT_THROW(open(), QuitRequest);
    EXPECT_EQ(dir.readFile(kSettingsFileName), "1000\r\n500\r\n+:\r\n1100\r\n");
}

// A host that loses its display ends the process at once from inside its wait, after the last
// words: while the dialog is open those write the changes made so far, as closing the window does.
TEST_F(SettingsDialog, ALostDisplayWritesTheChangesBeforeTheEnd) {
    clickAt(10, kRangePlus1000);
    std::string written;
    headless::at(1500, [&] {
        sayLastWords();
        // Read inside the callback, because the Enter at 1600 saves the same values and would hide
        // last words that wrote nothing.
        written = dir.readFile(kSettingsFileName);
    });
    headless::typeKey(1600, "\r");
    open();
    EXPECT_EQ(written, "1000\r\n500\r\n+:\r\n1100\r\n");
    // Once the dialog is closed it has nothing more to say.
    dir.writeFile(kSettingsFileName, "1\r\n2\r\n3\r\n4\r\n");
    // The file was given other contents just before, so a dialog still registered for the last
    // words would be seen putting its 1100 back.
    sayLastWords();
    EXPECT_EQ(dir.readFile(kSettingsFileName), "1\r\n2\r\n3\r\n4\r\n");
}

TEST_F(SettingsDialog, ClosedWindowWithAFailedSaveSaysSoOnlyOnStandardError) {
    dir.writeFile(kSettingsFileName, "1000\r\n500\r\n+:\r\n100\r\n");
    // Made read-only only after it has its contents, which the failed save must leave as they are.
    std::filesystem::permissions(dir.path() / kSettingsFileName, std::filesystem::perms(0444));
    clickAt(10, kRangePlus1000);
    headless::closeWindow(1500);
    // The capture has to start before open(), and the text taken from it must be exactly one line.
    testing::internal::CaptureStderr();
    EXPECT_THROW(open(), QuitRequest) << "no panel waits for a key once the window is closing";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "wuppika: Zugriff verweigert: wuppika.set\n");
    EXPECT_EQ(dir.readFile(kSettingsFileName), "1000\r\n500\r\n+:\r\n100\r\n");
}

// A save that fails leaves the child playing: a panel over the dialog names the file and the cause
// until a key takes it away, the screen under it comes back, and the new values stay for the run.
TEST_F(SettingsDialog, FailedSaveShowsWhyUntilAKeyAndKeepsTheNewValues) {
    // The message is compared by its drawn letters, so it needs a font that has them; with blank
    // letters any text would match.
    useDeliveredFont();
    dir.writeFile(kSettingsFileName, "1000\r\n500\r\n+:\r\n100\r\n");
    std::filesystem::permissions(dir.path() / kSettingsFileName, std::filesystem::perms(0444));
    fillNoise(*d, 7);
    const auto before = std::make_unique<pc::Display>(*d);
    clickAt(10, kRangePlus1000);
    headless::typeKey(1500, "\r");
    bool panel = false, message = false, okAsking = false;
    headless::at(1600, [&] {
        // The point at x 620 is far right of the dialog, which ends near x 410, so the dialog
        // cannot have painted it.
        panel = pixelAt(*d, 12, 152) == 12 && pixelAt(*d, 20, 160) == 7 && pixelAt(*d, 620, 230) == 7;
        message = looksLike(
            *d,
            [](pc::Display& r) {
                // The grey covers the full width before the text is drawn, so anything extra
                // behind the message fails the comparison.
                fillBox(r, 30, 180, 620, 196, Colour::LightGrey);
                int16_t x = 30, y = 180;
                drawFontText(r, "Zugriff verweigert: wuppika.set", x, y, 9, 0, Colour::Black);
            },
            30, 180, 620, 196);
        okAsking = looksLike(
            *d,
            [](pc::Display& r) { drawSmallButton(r, "OK ?", 350, 301, 10, Colour::White, Colour::Red, Bevel::Sunken); },
            347, 299, 391, 310);
    });
    headless::typeKey(1500, "x");  // typed ahead with Enter: the panel throws it away
    // The key that takes the panel away, 100 ms after the callback has looked at it.
    headless::typeKey(1700, "x");
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(open());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "wuppika: Zugriff verweigert: wuppika.set\n");
    EXPECT_TRUE(panel);
    EXPECT_TRUE(message);
    EXPECT_TRUE(okAsking) << "the panel lies over the dialog, which still asks";
    EXPECT_GE(headless::nowMs(), 1700) << "the panel waits for a key typed while it shows";
    EXPECT_TRUE(sameSurface(*d, *before)) << "every pixel under the panel and the dialog is back";
    // The failed save does not undo the step: 1100 stays in memory while the file keeps 100.
    EXPECT_EQ(settings.numberRange.text(), "1100");
    EXPECT_EQ(dir.readFile(kSettingsFileName), "1000\r\n500\r\n+:\r\n100\r\n");
    // The font outlives this test. The checks above are all EXPECTs, which go on after a failure;
    // an ASSERT among them would return early and leave the delivered font to the tests that
    // follow.
    useBlankFont();
}

TEST(StepRepeatDelay, LastsNineToEighteenTicksAndTenAfterAnother) {
    constexpr double tickMs = 1000.0 / kTicksPerSecond;
    struct Case {
        const char* name;
        double startSeconds;
        bool afterAnother;
        double minTicks, maxTicks;
    };
    // The count is the low 16 bits of the ticks since midnight, read as signed. At about 18.2065
    // ticks a second, 3599.62 s are 65536 ticks, which leaves 0; 36000 s leave about 73; 38197 s
    // leave about 40073, which is negative as a signed number. The lower bounds of 8 and 9 leave
    // room for a wait that begins in the middle of a tick.
    const Case cases[] = {
        {"positive count", 36000.0, false, 8.0, 18.0},
        {"negative count", 38197.0, false, 8.0, 18.0},
        {"positive count after a delay", 36000.0, true, 9.0, 10.1},
        {"negative count after a delay", 38197.0, true, 9.0, 10.1},
        {"count of exactly 0", 3599.62, false, 0.0, 0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        headless::reset();
        headless::setStartSeconds(c.startSeconds);
        // Run before the start time is taken, so that only the second delay is measured.
        if (c.afterAnother) stepRepeatDelay();
        const int64_t start = headless::nowMs();
        stepRepeatDelay();
        const double elapsed = static_cast<double>(headless::nowMs() - start);
        EXPECT_GE(elapsed, c.minTicks * tickMs);
        EXPECT_LE(elapsed, c.maxTicks * tickMs);
    }
}

}  // namespace
