// Quitting by signal in each state of the game, and failures of any kind at start-up.
#include <gtest/gtest.h>

#include <csignal>
#include <new>
#include <stdexcept>
#include <string>

#include "hosts/headless/headless.h"
#include "support/harness.h"

namespace {

// Each test starts with the run files in its scratch folder. SetUp runs once per test, not once
// per table row, so the loops below reset the host themselves.
class QuitAnywhere : public ::testing::Test {
protected:
    void SetUp() override {
        headless::reset();
        dir.copyAllRunFiles();
    }
    ScratchDir dir;
};

constexpr int kQuitSignals[] = {SIGTERM, SIGINT, SIGHUP};
// Settings as delivered. The last line is the number range, the one value that the settings dialog
// case changes, from 100 to 1100.
const std::string kDelivered = "2000\r\n3000\r\n+-*:\r\n100\r\n";

TEST_F(QuitAnywhere, EachQuitSignalEndsTheGameCleanlyInEveryState) {
    struct State {
        const char* name;
        std::function<void()> script;  // brings the game there before 2500 ms
        std::string written;           // the settings file afterwards
    };
    const State states[] = {
        {"introduction", [] {}, kDelivered},
        {"game", [] { headless::typeKey(300, " "); }, kDelivered},
        {"settings dialog, range raised by 1000",
         [] {
             headless::typeKey(300, " ");
             headless::click(1000, 180, 463);  // the settings button
             headless::click(1500, 360, 125);  // range + 1000
         },
         "2000\r\n3000\r\n+-*:\r\n1100\r\n"},
    };
    for (const State& state : states) {
        for (const int sig : kQuitSignals) {
            SCOPED_TRACE(std::string(state.name) + ", signal " + std::to_string(sig));
            headless::reset();
            // Written anew for each signal, because the settings case leaves 1100 in the file and
            // the next run would raise it to 2100.
            dir.writeFile("wuppika.set", kDelivered);
            state.script();
            // The signal is raised from inside the running program at 2500 ms on the headless
            // clock, after the script's last input at 1500 ms.
            headless::at(2500, [sig] { std::raise(sig); });
            const auto [status, err] = runProgramCapturingStderr();
            EXPECT_EQ(status, 0);
            EXPECT_EQ(err, "");
            EXPECT_FALSE(headless::timedOut());
            EXPECT_LT(headless::nowMs(), 2600) << "ends at once";
            EXPECT_FALSE(headless::windowOpen());
            // A change made in the dialog must survive a quit while the dialog is still open. In
            // the other states the file must come out as it went in.
            EXPECT_EQ(dir.readFile("wuppika.set"), state.written);
        }
    }
}

// This adapter setting brings up the display warning, which holds the start-up for about a second.
// A signal at 500 ms therefore arrives before the window opens, and the limit of 600 ms shows that
// the rest of the warning is not waited out.
TEST_F(QuitAnywhere, ASignalDuringTheDisplayWarningEndsTheStartUp) {
    headless::setAdapter(0x3B4, 16);
    headless::at(500, [] { std::raise(SIGHUP); });
    const auto [status, err] = runProgramCapturingStderr();
    EXPECT_EQ(status, 0);
    EXPECT_LT(headless::nowMs(), 600);
    EXPECT_FALSE(headless::windowOpen());
}

// The fault is thrown from a scheduled event while the program runs, so it passes through whatever
// the program is doing at that moment. The thrown 42 carries no text, so its message ends without
// a detail.
TEST_F(QuitAnywhere, FailuresOfEveryKindEndWithAMessageAndStatusOne) {
    struct Case {
        const char* name;
        std::function<void()> fault;
        std::string message;
    };
    const Case cases[] = {
        {"out of memory", [] { throw std::bad_alloc(); }, "Zu wenig Arbeitsspeicher"},
        {"unexpected exception", [] { throw std::length_error("basic_string::_M_create"); },
         "Interner Fehler: basic_string::_M_create"},
        {"not an exception at all", [] { throw 42; }, "Interner Fehler"},
    };
    for (const Case& c : cases) {
        for (const int64_t when : {0, 1000}) {  // on the text console, then with the window open
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(when));
            headless::reset();
            headless::setAdapter(0x3B4, 16);  // the warning keeps the start-up on the console for a second
            headless::typeKey(1500, " ");
            // The faults fall at 200 ms, during the warning, and at 1200 ms, after it. Both come
            // before the key press at 1500 ms.
            headless::at(when + 200, c.fault);
            const auto [status, err] = runProgramCapturingStderr();
            EXPECT_EQ(status, 1);
            EXPECT_EQ(err, "wuppika: " + c.message + "\n");
            EXPECT_FALSE(headless::windowOpen());
            // The same text must reach the user twice: on standard error with the program's name
            // in front, and as exactly one failure reported to the host. The size is asserted
            // first because the next line indexes the list.
            ASSERT_EQ(headless::failures().size(), 1u);
            EXPECT_EQ(headless::failures()[0], c.message);
        }
    }
}

}  // namespace
