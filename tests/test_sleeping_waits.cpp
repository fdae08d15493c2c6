// A screen that waits for input alone sleeps until it comes, and the game's clock then jumps over
// the passes it slept through. The same game played with every pass run and with the sleeps must
// give the same screens, tones and random draws: the jump lands on the very pass that sees the
// input, so the clock the game reseeds its draws from reads the same.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "app/main_program.h"
#include "machine/clock.h"
#include "machine/display.h"
#include "machine/random.h"
#include "platform/host.h"
#include "platform/host_input.h"
#include "hosts/headless/headless.h"
#include "support/harness.h"

namespace {

// What a player can see and hear of one game, and how many passes it ran.
struct Played {
    std::vector<uint64_t> screens;  // the surface (and whether the pointer shows) before each input
    std::vector<host::ToneEvent> tones;
    std::vector<Micros> tonesGivenAt;
    std::vector<float> drawsAfter;  // the generator's next values once the game has ended
    int64_t endMicros = 0;
    int64_t passes = 0;
    bool timedOut = false;
    int status = -1;
};

uint64_t screenHash() {
    uint64_t h = 1469598103934665603ull;
    const auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    if (const pc::Display* d = headless::surface())
        for (const uint8_t p : d->pixels) mix(p);
    mix(headless::pointerShown() ? 1 : 2);
    return h;
}

// A child at the screen for twenty minutes: pointer moves, clicks anywhere but on BEENDEN, digits,
// Enter, Esc and blanks, with gaps from a millisecond to several seconds, at odd microseconds as a
// real host stamps them. The settings bring an icon every half second, up for under a second.
Played play(bool sleeping) {
    headless::reset();
    headless::sleepThroughIdlePasses(sleeping);
    ScratchDir dir;
    dir.copyAllRunFiles();
    dir.writeFile("wuppika.set", "500\r\n700\r\n+-*:\r\n20\r\n");
    Played played;
    std::mt19937 gen(2024);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> x(0, 639), y(0, 479), digit(0, 9);
    std::exponential_distribution<double> gapSeconds(0.5);
    // The pause, author and settings buttons, each a screen that waits.
    const int buttonX[] = {180, 300, 385};
    const std::vector<std::string> keys = {"\r", "\x1B", " ", "\b"};
    int64_t t = 0;
    while (t < 20 * 60 * kMicrosPerSecond) {
        t += 1 + static_cast<int64_t>(gapSeconds(gen) * kMicrosPerSecond);
        const int kind = percent(gen);
        const bool onButton = kind >= 80 && kind < 88;
        const int px = onButton ? buttonX[kind % 3] : x(gen), py = onButton ? 463 : y(gen);
        const std::string key = kind < 55 ? std::to_string(digit(gen)) : keys[static_cast<size_t>(kind % 4)];
        const bool onQuit = px >= 16 && px <= 118 && py >= 458 && py <= 468;
        headless::atMicros(Micros(t), [&played, kind, px, py, key, onQuit] {
            played.screens.push_back(screenHash());
            if (kind < 70) {
                pushKey(key);
            } else if (kind < 80) {
                mouseMoved(px, py);
            } else if (!onQuit) {
                mouseMoved(px, py);
                mouseButtonsChanged(kind < 95 ? 1 : 2);
            }
        });
        // Released a little later, at its own odd time.
        if (kind >= 80) headless::atMicros(Micros(t + 40321), [] { mouseButtonsChanged(0); });
    }
    headless::closeWindow(t / 1000 + 1000);
    played.status = runMainProgram();
    played.tones = headless::tones();
    played.tonesGivenAt = headless::tonesGivenAt();
    played.endMicros = gameMicros().count();
    played.passes = headless::passesRun();
    played.timedOut = headless::timedOut();
    for (int i = 0; i < 8; ++i) played.drawsAfter.push_back(randomUniform());
    return played;
}

bool sameTones(const std::vector<host::ToneEvent>& a, const std::vector<host::ToneEvent>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].start != b[i].start || a[i].length != b[i].length || a[i].frequency != b[i].frequency ||
            a[i].silent != b[i].silent)
            return false;
    }
    return true;
}

TEST(SleepingWaits, AGameWithSleepsLooksSoundsAndDrawsAsOneThatRunsEveryPass) {
    const Played everyPass = play(false);
    const Played sleeping = play(true);
    ASSERT_EQ(everyPass.status, 0);
    ASSERT_EQ(sleeping.status, 0);
    EXPECT_FALSE(everyPass.timedOut);
    EXPECT_FALSE(sleeping.timedOut);
    EXPECT_EQ(sleeping.endMicros, everyPass.endMicros);
    ASSERT_EQ(sleeping.screens.size(), everyPass.screens.size());
    size_t differing = 0;
    for (size_t i = 0; i < sleeping.screens.size(); ++i) differing += sleeping.screens[i] != everyPass.screens[i];
    EXPECT_EQ(differing, 0u) << "screens that differ, of " << sleeping.screens.size();
    EXPECT_TRUE(sameTones(sleeping.tones, everyPass.tones));
    EXPECT_EQ(sleeping.tonesGivenAt, everyPass.tonesGivenAt);
    EXPECT_EQ(sleeping.drawsAfter, everyPass.drawsAfter);
    // The game did wait for input a good part of the time, and slept through those passes.
    EXPECT_LT(sleeping.passes * 2, everyPass.passes) << sleeping.passes << " passes against " << everyPass.passes;
}

// The waits that end at a deadline as well (the start's warning on a monochrome screen lasts a
// second or until a key) end on the pass they always did.
TEST(SleepingWaits, AWaitWithADeadlineEndsOnTheSamePass) {
    // No key; a key at an odd microsecond; one exactly on a pass's slot.
    for (const int64_t keyAt : {int64_t{-1}, int64_t{400321}, int64_t{999000}}) {
        SCOPED_TRACE(keyAt);
        int64_t ended[2] = {0, 0};
        for (const bool sleeping : {false, true}) {
            headless::reset();
            headless::sleepThroughIdlePasses(sleeping);
            if (keyAt >= 0) headless::atMicros(Micros(keyAt), [] { pushKey("x"); });
            waitUntil(Micros(3456));  // off the millisecond grid, as after a tone
            sleepSeconds(1);
            ended[sleeping ? 1 : 0] = gameMicros().count();
        }
        EXPECT_EQ(ended[1], ended[0]);
    }
}

}  // namespace
