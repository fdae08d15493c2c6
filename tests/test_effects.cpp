/*
 * Plays the game's sounds on the headless host and checks the tones it recorded: their
 * frequencies, lengths and rests, and whether one follows another without a gap. Two clocks are
 * compared throughout: gameMicros tells how long the game itself was held up, speakerBusyUntil
 * when the last tone ends. In foreground the two end one tone apart; in background the game runs
 * ahead. Tones and clocks add up over calls, so the fixture resets the host before each test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "machine/clock.h"
#include "machine/speaker.h"
#include "sound/effects.h"
#include "sound_tones.h"

namespace {

class Effects : public testing::Test {
protected:
    void SetUp() override { headless::reset(); }
};

// Rests count like tones here. An empty list also gives true, so the callers check the number of
// tones separately.
bool allOfLength(const std::vector<host::ToneEvent>& tones, int64_t length) {
    return std::all_of(tones.begin(), tones.end(), [length](const host::ToneEvent& t) { return t.length.count() == length; });
}

TEST_F(Effects, FallingRunsOfProducts) {
    struct Case {
        int16_t effect;
        std::vector<int> hz;
    };
    // Each run of five multiplies a rising base by falling factors. Effect 1 takes 300 to 700
    // times 7 down to 3, so its first run is 300 * 7 = 2100 to 300 * 3 = 900; effect 5 takes 100
    // to 500 times 5 down to 1.
    const Case cases[] = {
        {1, {2100, 1800, 1500, 1200, 900, 2800, 2400, 2000, 1600, 1200, 3500, 3000, 2500,
             2000, 1500, 4200, 3600, 3000, 2400, 1800, 4900, 4200, 3500, 2800, 2100}},
        {5, {500, 400, 300, 200, 100, 1000, 800, 600, 400, 200, 1500, 1200, 900,
             600, 300, 2000, 1600, 1200, 800, 400, 2500, 2000, 1500, 1000, 500}},
    };
    for (const Case& c : cases) {
        // Without this reset the second effect's tones would follow the first's 25, and the busy
        // time would double.
        headless::reset();
        playEffect(c.effect);
        EXPECT_EQ(soundingFrequencies(), c.hz) << c.effect;
        EXPECT_TRUE(allOfLength(headless::tones(), kTenthTick));
        EXPECT_TRUE(backToBack(headless::tones()));
        EXPECT_EQ(speakerBusyUntil().count(), 25 * kTenthTick);  // 2.5 ticks
    }
}

TEST_F(Effects, WarbleAroundSixHundred) {
    playEffect(3);
    const auto hz = soundingFrequencies();
    ASSERT_EQ(hz.size(), 30u);
    // Tone k, counted from 1, is 600 + 30 sin k with k in radians, so index i holds k = i + 1: 30
    // sin 1 = 25.24 gives 625.
    EXPECT_EQ(hz[0], 625);
    EXPECT_EQ(hz[1], 627);
    EXPECT_EQ(hz[2], 604);
    EXPECT_EQ(hz[3], 577);  // 30 sin 4 = -22.70
    EXPECT_EQ(hz[10], 570); // k = 11: 30 sin 11 = -29.99
    EXPECT_EQ(hz[29], 570);
    for (int f : hz) EXPECT_TRUE(f >= 570 && f <= 630) << f;
    EXPECT_TRUE(allOfLength(headless::tones(), kFifthTick));
    EXPECT_EQ(speakerBusyUntil().count(), 30 * kFifthTick);
}

TEST_F(Effects, FallingGroupsOfFive) {
    playEffect(4);
    const auto hz = soundingFrequencies();
    // 26 groups of five: a base falling from 400 to 150 in steps of 10, times 9 down to 5. The
    // second group thus starts at 390 * 9 = 3510.
    ASSERT_EQ(hz.size(), 130u);
    EXPECT_EQ(std::vector<int>(hz.begin(), hz.begin() + 10),
              (std::vector<int>{3600, 3200, 2800, 2400, 2000, 3510, 3120, 2730, 2340, 1950}));
    EXPECT_EQ(std::vector<int>(hz.end() - 5, hz.end()), (std::vector<int>{1350, 1200, 1050, 900, 750}));
    EXPECT_TRUE(allOfLength(headless::tones(), kTenthTick));
    EXPECT_EQ(speakerBusyUntil().count(), 130 * kTenthTick);
}

TEST_F(Effects, RisingArpeggioIsStaccatoInBackground) {
    // Each note sounds for three quarters of its time and rests for the last: 18750 + 6250 =
    // 25000. Six such notes and a last one of 75000 + 25000 make 250000, in 14 events for 7 notes.
    playEffect(2);
    EXPECT_EQ(gameMicros().count(), 0);
    EXPECT_EQ(soundingFrequencies(), (std::vector<int>{587, 699, 880, 1047, 1319, 1568, 1976}));
    const auto& t = headless::tones();
    ASSERT_EQ(t.size(), 14u);
    EXPECT_TRUE(backToBack(t));
    EXPECT_EQ(t[0].length.count(), 18750);
    EXPECT_TRUE(t[1].silent);
    EXPECT_EQ(t[1].length.count(), 6250);
    EXPECT_EQ(t[12].length.count(), 75000);
    EXPECT_EQ(speakerBusyUntil().count(), 250000);
}

TEST_F(Effects, ChromaticRunHasItsDottedEighthRest) {
    playEffect(6);
    EXPECT_EQ(gameMicros().count(), 0);
    const auto& t = headless::tones();
    // 17 notes, the rest at index 17, then 13 more notes. The rest is about as long as twelve
    // notes of 14764.
    ASSERT_EQ(t.size(), 31u);
    EXPECT_TRUE(backToBack(t));
    for (size_t i = 0; i < t.size(); ++i) EXPECT_EQ(t[i].silent, i == 17) << i;
    EXPECT_EQ(t[17].length.count(), 177165);
    EXPECT_EQ(t[16].frequency, 2794);
    EXPECT_EQ(t[18].frequency, 1109);
    EXPECT_EQ(speakerBusyUntil().count(), 30 * 14764 + 177165);  // about 0.62 s
}

TEST_F(Effects, ForegroundEffectHoldsTheGameUntilItsLastTone) {
    playEffect(1);
    // A foreground tone waits for the one before it, not for its own end. The 25th therefore
    // starts after 24 tenths, and the game goes on while it sounds.
    EXPECT_EQ(gameMicros().count(), 24 * kTenthTick);
    EXPECT_EQ(speakerBusyUntil().count(), 25 * kTenthTick);
}

TEST_F(Effects, OtherNumbersPlayNothing) {
    // 0 and 7 lie just outside the effects 1 to 6; the others are a negative number and the limits
    // of int16_t. No reset is needed between them, since nothing may have been played.
    for (int16_t n : {0, 7, -1, 32767, -32768}) {
        playEffect(n);
        EXPECT_TRUE(headless::tones().empty()) << n;
        EXPECT_EQ(gameMicros().count(), 0) << n;
    }
}

TEST_F(Effects, CatchSoundSpreadsFromTheMiddle) {
    playCatchSound();
    const auto hz = soundingFrequencies();
    ASSERT_EQ(hz.size(), 80u);
    // Ten pairs step away from 1195 by 50 each time, the lower tone first: 1145 and 1245, up to
    // 695 and 1695. Four such rounds make the 80 tones.
    const std::vector<int> round = {1145, 1245, 1095, 1295, 1045, 1345, 995, 1395, 945, 1445,
                                    895,  1495, 845,  1545, 795,  1595, 745, 1645, 695, 1695};
    for (int r = 0; r < 4; ++r) EXPECT_EQ(std::vector<int>(hz.begin() + 20 * r, hz.begin() + 20 * r + 20), round);
    EXPECT_TRUE(allOfLength(headless::tones(), kTenthTick));
    // In foreground every tone waited for the one before.
    EXPECT_TRUE(backToBack(headless::tones()));
    EXPECT_EQ(gameMicros().count(), 79 * kTenthTick);
}

TEST_F(Effects, CatchSoundInBackgroundLeavesTheGameWhileItSounds) {
    // After this effect the catch sound plays in background too, and its tones queue up behind the
    // arpeggio.
    playEffect(2);
    const int64_t arpeggioEnd = speakerBusyUntil().count();
    playCatchSound();
    EXPECT_EQ(soundingTones().size(), 7u + 80u);
    EXPECT_TRUE(backToBack(headless::tones()));
    EXPECT_EQ(speakerBusyUntil().count(), arpeggioEnd + 80 * kTenthTick);
    EXPECT_LT(gameMicros().count(), speakerBusyUntil().count() - 30 * kTenthTick);  // the queue's worth still to come
}

TEST_F(Effects, RightAnswerIsTwoRisingTicks) {
    playRightAnswerSound();
    EXPECT_EQ(soundingFrequencies(), (std::vector<int>{800, 1000}));
    EXPECT_TRUE(allOfLength(headless::tones(), kTick));
    // The game is held only for the first of the two tones.
    EXPECT_EQ(gameMicros().count(), kTick);
}

TEST_F(Effects, WrongAnswerFallsByOneHertz) {
    playWrongAnswerSound();
    const auto hz = soundingFrequencies();
    // From 350 down to 100 with both ends included, hence 251 tones and not 250.
    ASSERT_EQ(hz.size(), 251u);
    for (size_t i = 0; i < hz.size(); ++i) EXPECT_EQ(hz[i], 350 - static_cast<int>(i));
    EXPECT_TRUE(allOfLength(headless::tones(), kTwentiethTick));
    EXPECT_EQ(speakerBusyUntil().count(), 251 * kTwentiethTick);  // about 12.6 ticks
}

}  // namespace
