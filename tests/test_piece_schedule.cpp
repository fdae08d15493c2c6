#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "hosts/common/piece_schedule.h"

namespace {

constexpr int kRate = 48000;

int64_t framesOf(double seconds) { return static_cast<int64_t>(std::llround(seconds * kRate)); }

// A context that processes in bursts of `burst` frames, each as its time comes, as the page sees
// it: the clock jumps by a burst at a time. The page wakes every `wake` seconds, some wakes
// `late` seconds late, and once, at `stallAt`, not for `stall` seconds.
struct Device {
    const char* name;
    int64_t burst;
    double wake;
    double late;
    double stallAt = -1;
    double stall = 0;
};

struct Outcome {
    int64_t pieces = 0;
    int64_t rendered = 0;     // frames
    int64_t overlaps = 0;     // a piece that starts before the one before ends
    int64_t lateStarts = 0;   // a piece that starts within the burst the context may be playing
    int64_t joinsMissed = 0;  // a piece that does not start where the one before ended
    PieceSchedule schedule;
};

// Ten seconds of a stream that sounds all the time, rendered `aheadSeconds` past the clock.
Outcome play(const Device& d, double aheadSeconds) {
    Outcome o;
    int64_t position = 0;
    int64_t lastEnd = -1;
    double t = 0.3;
    for (int k = 0; t < 10; ++k) {
        const int64_t clock = framesOf(t) / d.burst * d.burst;
        const PiecePlace p = nextPiece(o.schedule, position, clock, framesOf(aheadSeconds), d.burst, false);
        if (p.frames > 0) {
            ++o.pieces;
            if (p.start < clock + d.burst) ++o.lateStarts;
            if (lastEnd >= 0 && p.start < lastEnd) ++o.overlaps;
            if (lastEnd >= 0 && p.start != lastEnd) ++o.joinsMissed;
            position += p.frames;
            o.rendered = position;
            lastEnd = p.start + p.frames;
        }
        const bool stalls = d.stallAt >= 0 && t < d.stallAt && t + d.wake >= d.stallAt;
        t += d.wake + (k % 7 == 3 ? d.late : 0) + (stalls ? d.stall : 0);
    }
    return o;
}

TEST(PieceSchedule, PiecesJoinExactlyAndNoneIsLateWhateverTheDevicesBuffer) {
    // From a low-latency card to a Bluetooth headset's 100 ms, with now and then a wake up to 20 ms
    // late: rendered two bursts and 40 ms ahead, as the page does.
    const Device devices[] = {
        {"128-frame bursts", 128, 1.0 / 60, 0.008},
        {"512-frame bursts, wakes 20 ms late", 512, 1.0 / 60, 0.02},
        {"50 ms bursts", 2400, 1.0 / 60, 0.01},
        {"100 ms bursts", 4800, 1.0 / 60, 0.015},
        {"a page that wakes at 30 Hz", 1024, 1.0 / 30, 0.0},
    };
    for (const Device& d : devices) {
        SCOPED_TRACE(d.name);
        const Outcome o = play(d, 0.04 + 2.0 * static_cast<double>(d.burst) / kRate);
        EXPECT_GT(o.rendered, framesOf(9.7));
        EXPECT_EQ(o.lateStarts, 0);
        EXPECT_EQ(o.joinsMissed, 0);
        EXPECT_EQ(o.schedule.shifts, 0);
    }
}

TEST(PieceSchedule, RenderingTooLittleAheadMovesTheStreamInsteadOfOverlapping) {
    // 120 ms ahead against a context that processes 100 ms at a time: places pass, as they did
    // when the page rendered against the heard time.
    const Outcome o = play(Device{"100 ms bursts", 4800, 1.0 / 60, 0.0}, 0.12);
    EXPECT_GT(o.schedule.shifts, 10);
    EXPECT_EQ(o.lateStarts, 0);
    EXPECT_EQ(o.overlaps, 0);
    EXPECT_GT(o.schedule.longestGap, framesOf(0.02));
}

TEST(PieceSchedule, AStalledPageLeavesOneGapOfItsStallAndGoesOnJoined) {
    const Outcome o = play(Device{"stall", 512, 1.0 / 60, 0.0, 4.0, 0.3}, 0.05);
    EXPECT_EQ(o.schedule.shifts, 1);
    EXPECT_EQ(o.overlaps, 0);
    EXPECT_EQ(o.lateStarts, 0);
    EXPECT_EQ(o.joinsMissed, 1);
    // The stream was 50 ms ahead when the page stopped for 300 ms and a wake; it goes on a burst
    // past the clock.
    EXPECT_NEAR(static_cast<double>(o.schedule.longestGap) / kRate, 0.3 + 1.0 / 60 - 0.05 + 512.0 / kRate, 0.02);
}

TEST(PieceSchedule, AQuietStreamMovesWithoutCountingAGap) {
    constexpr int64_t kGuard = 512;
    PieceSchedule s;
    PiecePlace p = nextPiece(s, 0, 1000, 2400, kGuard, true);
    EXPECT_EQ(p.start, 1000 + kGuard);
    EXPECT_EQ(p.frames, 2400 - kGuard);
    // The page was hidden for a minute while the context ran on: the silent stream is placed anew.
    p = nextPiece(s, p.frames, 1000 + framesOf(60), 2400, kGuard, true);
    EXPECT_EQ(p.start, 1000 + framesOf(60) + kGuard);
    EXPECT_EQ(s.shifts, 0);
    EXPECT_EQ(s.longestGap, 0);
    // Before the stream's end is reached nothing more is due.
    EXPECT_EQ(nextPiece(s, p.frames * 2, 1000 + framesOf(60), 2400, kGuard, false).frames, 0);
}

}  // namespace
