/*
 * Checks the speaker against a simulated clock that starts at 0, so starts, lengths and waits can
 * be compared to the microsecond. tone, playMusic and playEffect put events on one timeline, which
 * the headless host records; speakerBusyUntil gives its end and gameMicros shows how long the game
 * was held up. In foreground mode a tone waits for the one before, in background mode only for
 * room in the queue. Mode and articulation carry over from one call to the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "machine/clock.h"
#include "machine/speaker.h"
#include "sound/effects.h"
#include "sound_tones.h"

namespace {

class Speaker : public testing::Test {
protected:
    void SetUp() override { headless::reset(); }
};

TEST_F(Speaker, ForegroundToneWaitsForTheOneBefore) {
    tone(440, 1);
    EXPECT_EQ(gameMicros().count(), 0);  // the game goes on while it sounds
    tone(880, 1);
    EXPECT_EQ(gameMicros().count(), kTick);
    EXPECT_EQ(speakerBusyUntil().count(), 2 * kTick);
    const auto& t = headless::tones();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].start.count(), 0);
    EXPECT_EQ(t[0].length.count(), kTick);
    EXPECT_EQ(t[0].frequency, 440);
    EXPECT_EQ(t[1].start.count(), kTick);
    EXPECT_EQ(t[1].frequency, 880);
    EXPECT_FALSE(t[1].silent);
}

// The first tone ended at 1 tick, so the second takes its start from the clock at 5 ticks, not
// from the old end of the timeline.
TEST_F(Speaker, ToneAfterAQuietSpellStartsAtOnce) {
    tone(440, 1);
    waitUntil(Micros(5 * kTick));
    tone(660, 0.1f);
    ASSERT_EQ(headless::tones().size(), 2u);
    EXPECT_EQ(headless::tones()[1].start.count(), 5 * kTick);
    EXPECT_EQ(speakerBusyUntil().count(), 5 * kTick + kTenthTick);
}

TEST_F(Speaker, ClickIsUnderTwoMilliseconds) {
    tone(50, 0.03f);
    ASSERT_EQ(headless::tones().size(), 1u);
    EXPECT_EQ(headless::tones()[0].frequency, 50);
    EXPECT_EQ(headless::tones()[0].length.count(), 1648);
}

// Both pauses move the timeline on by a tick without recording an event, hence the last tone's
// start at 2 ticks. Lengths of 0, -1 or NaN must leave the timeline where it is.
TEST_F(Speaker, ToneWithoutFrequencyIsAPauseAndWithoutLengthNothing) {
    tone(0, 1);
    tone(-5, 1);
    tone(440, 0);
    tone(440, -1);
    tone(440, std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(headless::tones().empty());
    EXPECT_EQ(speakerBusyUntil().count(), 2 * kTick);
    tone(440, 1);
    ASSERT_EQ(headless::tones().size(), 1u);
    EXPECT_EQ(headless::tones()[0].start.count(), 2 * kTick);
}

TEST_F(Speaker, ForegroundMusicReturnsWhenItsLastNoteHasEnded) {
    playMusic("t254 l64 o3 c o4 a");
    const auto& t = headless::tones();
    ASSERT_EQ(t.size(), 4u);  // each note and its quiet eighth
    EXPECT_EQ(t[0].frequency, 523);
    EXPECT_TRUE(t[1].silent);
    EXPECT_EQ(t[2].frequency, 1760);
    EXPECT_TRUE(t[3].silent);
    EXPECT_TRUE(backToBack(t));
    // Tempo 254 makes a quarter note 60/254 s, and a 64th is a sixteenth of that: 14764
    // microseconds, sound and quiet part together.
    EXPECT_EQ(gameMicros().count(), 2 * 14764);
    EXPECT_EQ(speakerBusyUntil().count(), gameMicros().count());
}

TEST_F(Speaker, BackgroundQueuesUntilThirtyTwoWait) {
    playMusic("MB");
    // The first tone starts at once; 32 more fit into the queue.
    for (int i = 0; i < 1 + kSpeakerQueueEntries; ++i) tone(static_cast<int16_t>(100 + i), 1);
    EXPECT_EQ(gameMicros().count(), 0);
    tone(999, 1);
    EXPECT_EQ(gameMicros().count(), kTick);  // the oldest waiting tone has started and freed its place
    const auto& t = headless::tones();
    ASSERT_EQ(t.size(), 34u);
    EXPECT_TRUE(backToBack(t));
    EXPECT_EQ(t.back().frequency, 999);
    EXPECT_EQ(t.back().start.count(), 33 * kTick);
}

TEST_F(Speaker, BackgroundMusicWaitsForRoomAndDropsNothing) {
    playMusic("MB");
    for (int i = 0; i < 40; ++i) tone(300, 1);
    playEffect(6);
    const auto sounding = soundingTones();
    ASSERT_EQ(sounding.size(), 40u + 30u);
    EXPECT_TRUE(backToBack(headless::tones()));
    // Everything but the queue's worth is behind us; the rest still sounds.
    EXPECT_LT(gameMicros().count(), speakerBusyUntil().count());
    // Had a full queue dropped a tone, the timeline would end early; it must hold all 40 ticks and
    // the effect's whole length.
    EXPECT_EQ(speakerBusyUntil().count(), 40 * kTick + 30 * 14764 + 177165);
}

// Its 30 tones are fewer than the 33 that one sounding tone and 32 queue places can hold; two runs
// make 60.
TEST_F(Speaker, ChromaticRunFitsAnEmptyQueue) {
    playEffect(6);
    EXPECT_EQ(gameMicros().count(), 0);
    playEffect(6);
    EXPECT_GT(gameMicros().count(), 0);  // the second one had to wait for room
}

// The effect leaves the speaker in background mode, so the plain tones after it queue up and the
// clock stays at 0.
TEST_F(Speaker, MusicModeSwitchesToneToBackground) {
    playEffect(2);
    tone(440, 1);
    tone(440, 1);
    tone(440, 1);
    EXPECT_EQ(gameMicros().count(), 0);
    EXPECT_TRUE(backToBack(headless::tones()));
}

TEST_F(Speaker, RightButtonTuneTakesTheArticulationOfTheLastEffect) {
    struct Case {
        std::vector<int16_t> effects;
        int64_t sounding;
        bool quietPart;
    };
    // Each note fills 14764 microseconds: 7/8 of that is 12918 with the half cut off, 3/4 is
    // 11073. After two effects the later one decides.
    const Case cases[] = {
        {{}, 12918, true},      // normal: 7/8
        {{2}, 11073, true},     // staccato: 3/4
        {{6}, 14764, false},    // legato
        {{2, 6}, 14764, false},
        {{6, 2}, 11073, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.effects));
        headless::reset();
        for (int16_t e : c.effects) playEffect(e);
        const size_t before = headless::tones().size();
        playMusic("t254 l64 o3 c o4 a");
        const auto& t = headless::tones();
        ASSERT_EQ(t.size() - before, c.quietPart ? 4u : 2u);
        const host::ToneEvent& first = t[before];
        EXPECT_EQ(first.frequency, 523);
        EXPECT_EQ(first.length.count(), c.sounding);
        if (c.quietPart) {
            EXPECT_TRUE(t[before + 1].silent);
            EXPECT_EQ(t[before + 1].length.count(), 14764 - c.sounding);
        }
    }
}

TEST_F(Speaker, ResetBringsBackTheStartState) {
    playEffect(2);
    // This sounds nothing itself, but if it survived the reset the A below would be a whole note
    // at tempo 60: 4 seconds long and three octaves lower.
    playMusic("T60 O1 L1");
    resetSpeaker();
    EXPECT_EQ(speakerBusyUntil().count(), 0);
    const size_t before = headless::tones().size();
    playMusic("A");  // a quarter note at tempo 120, octave 4, normal, foreground
    const auto& t = headless::tones();
    ASSERT_EQ(t.size() - before, 2u);
    EXPECT_EQ(t[before].start.count(), 0);  // the old timeline is forgotten
    EXPECT_EQ(t[before].frequency, 1760);
    EXPECT_EQ(t[before].length.count(), 437500);
    EXPECT_EQ(gameMicros().count(), 500000);
}

}  // namespace
