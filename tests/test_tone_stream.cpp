#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "machine/clock.h"
#include "hosts/common/tone_stream.h"
#include "hosts/headless/headless.h"
#include "sound/effects.h"

namespace {

constexpr int kRate = 48000;
constexpr int kBlock = 1024;
constexpr Micros kLead{75000};

// A few minutes of the game's sounds as the speaker gives them: every effect in turn with pauses of
// varying length, now and then the catch sound and the wrong answer; effects 2 and 6 turn the
// speaker to background, so later tones are queued ahead of their time.
struct GivenTone {
    host::ToneEvent tone;
    Micros givenAt{0};  // game time of the speaker's call
};

std::vector<GivenTone> minutesOfEffects(Micros until) {
    headless::reset();
    for (int i = 0; gameMicros() < until; ++i) {
        playEffect(static_cast<int16_t>(1 + i % 6));
        if (i % 5 == 4) playCatchSound();
        if (i % 7 == 6) playWrongAnswerSound();
        waitUntil(gameMicros() + Micros(300000 + (i % 9) * 70000));
    }
    std::vector<GivenTone> out;
    for (size_t i = 0; i < headless::tones().size(); ++i)
        if (!headless::tones()[i].silent) out.push_back(GivenTone{headless::tones()[i], headless::tonesGivenAt()[i]});
    return out;
}

// A device that asks for blocks by its own clock, `rate` samples a second of game time, and that
// stops asking for `stallLength` once at game time `stallAt`. The game hands each tone over a
// refresh after the speaker gave it, as the real host's passes run up to a refresh late.
struct Device {
    double rate = kRate;
    Micros stallAt{-1};
    Micros stallLength{0};
};

struct Played {
    std::vector<PlacedTone> tones;
    std::vector<int64_t> blockStart;   // stream position before the render in which each was placed
    std::vector<double> heardAt;       // game time at which the device plays its first sample
};

Played play(const std::vector<GivenTone>& tones, const Device& device, Micros until) {
    ToneStream stream(kRate, kLead);
    Played out;
    std::vector<float> buffer(kBlock);
    size_t given = 0;
    for (int64_t k = 0;; ++k) {
        double now = static_cast<double>(k) * kBlock / device.rate * 1e6;
        if (device.stallAt >= Micros(0) && now >= static_cast<double>(device.stallAt.count()))
            now += static_cast<double>(device.stallLength.count());
        if (now > static_cast<double>(until.count())) break;
        while (given < tones.size() && static_cast<double>(tones[given].givenAt.count()) + 16667 <= now)
            stream.push(tones[given++].tone);
        const int64_t before = stream.position();
        const size_t placedBefore = out.tones.size();
        stream.render(buffer.data(), kBlock, Micros(static_cast<int64_t>(now)), &out.tones);
        for (size_t i = placedBefore; i < out.tones.size(); ++i) {
            out.blockStart.push_back(before);
            // The block rendered now is played from `now` on, at the device's own rate.
            out.heardAt.push_back(now + (out.tones[i].start - static_cast<double>(before)) / device.rate * 1e6);
        }
    }
    return out;
}

void expectEveryToneOnceInOrderWhole(const std::vector<GivenTone>& given, const Played& p, const char* name) {
    ASSERT_EQ(p.tones.size(), given.size()) << name;
    std::vector<host::ToneEvent> tones;
    for (const GivenTone& g : given) tones.push_back(g.tone);
    for (size_t i = 0; i < tones.size(); ++i) {
        const PlacedTone& t = p.tones[i];
        ASSERT_EQ(t.gameStart.count(), tones[i].start.count()) << name << " tone " << i;
        ASSERT_EQ(t.frequency, tones[i].frequency) << name << " tone " << i;
        ASSERT_DOUBLE_EQ(t.length, static_cast<double>(tones[i].length.count()) * kRate / 1e6) << name << " tone " << i;
        ASSERT_GE(t.start, static_cast<double>(p.blockStart[i])) << name << " tone " << i << " placed in the past";
        if (i == 0) continue;
        const PlacedTone& before = p.tones[i - 1];
        ASSERT_GE(t.start, before.start + before.length) << name << " tone " << i << " overlaps";
        // Tones right behind each other in the game stay so: the wave runs on.
        if (tones[i].start == tones[i - 1].start + tones[i - 1].length) {
            ASSERT_EQ(t.start, before.start + before.length) << name << " tone " << i << " split from the one before";
        }
    }
}

// How late each tone is heard against its game time plus the lead, in microseconds.
std::vector<double> lateness(const Played& p) {
    std::vector<double> out;
    for (size_t i = 0; i < p.tones.size(); ++i)
        out.push_back(p.heardAt[i] - static_cast<double>((p.tones[i].gameStart + kLead).count()));
    return out;
}

TEST(ToneStream, DeviceClockFastSlowOrStalledLosesNoTone) {
    const Micros minutes = std::chrono::minutes(3);
    const auto tones = minutesOfEffects(minutes);
    ASSERT_GT(tones.size(), 10000u);
    const struct {
        const char* name;
        Device device;
    } cases[] = {
        {"exact", {kRate, Micros(-1), Micros(0)}},
        {"2% fast", {kRate * 1.02, Micros(-1), Micros(0)}},
        {"2% slow", {kRate * 0.98, Micros(-1), Micros(0)}},
        {"stalled 200 ms", {kRate, Micros(60000000), Micros(200000)}},
        {"stalled 200 ms, 2% fast", {kRate * 1.02, Micros(90000000), Micros(200000)}},
    };
    for (const auto& c : cases) {
        const Played p = play(tones, c.device, minutes + std::chrono::seconds(5));
        expectEveryToneOnceInOrderWhole(tones, p, c.name);
        // Heard close to their time from start to end: the stream follows the device's clock. Where
        // tones follow each other directly they stay together, so the difference only grows with the
        // drift along such a run; each run starts close to its time again. Right after a stall the
        // tones that waited for it come late, at most by the stall.
        const auto late = lateness(p);
        double runStart = 0;
        for (size_t i = 0; i < late.size(); ++i) {
            const host::ToneEvent& t = tones[i].tone;
            const bool runs = i > 0 && t.start == tones[i - 1].tone.start + tones[i - 1].tone.length;
            if (!runs) runStart = static_cast<double>(t.start.count());
            const double drift = std::abs(c.device.rate / kRate - 1) * (static_cast<double>(t.start.count()) - runStart);
            const double sinceStall = static_cast<double>((t.start - c.device.stallAt).count());
            const bool afterStall = c.device.stallAt >= Micros(0) && sinceStall >= static_cast<double>(-kLead.count()) && sinceStall < 1500000;
            ASSERT_GT(late[i], -20000 - drift) << c.name << " tone " << i;
            ASSERT_LT(late[i], (afterStall ? 250000 : 40000) + drift) << c.name << " tone " << i;
        }
    }
}

TEST(ToneStream, GoesIdleAfterTheLastToneAndWakesForTheNext) {
    ToneStream stream(kRate, kLead);
    std::vector<float> buffer(kBlock);
    std::vector<PlacedTone> placed;
    Micros now{0};
    auto block = [&] {
        stream.render(buffer.data(), kBlock, now, &placed);
        now += Micros(kBlock * 1000000LL / kRate);
    };
    block();
    stream.push(host::ToneEvent{now, Micros(100000), 440, false});
    while (now < Micros(1500000)) block();
    EXPECT_FALSE(stream.idleFor(Micros(2000000)));
    while (now < Micros(3000000)) block();
    EXPECT_TRUE(stream.idleFor(Micros(2000000)));
    EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](float v) { return v == 0.0f; }));

    // A host pauses its device now; ten seconds on a tone comes and the device asks again.
    now += Micros(10000000);
    stream.push(host::ToneEvent{now, Micros(100000), 880, false});
    block();
    block();
    block();
    block();
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_FALSE(stream.idleFor(Micros(0)));
    // Heard a lead after it was given, as the first one was, however long the pause.
    const double firstLate = placed[0].start / kRate * 1e6 - static_cast<double>(placed[0].gameStart.count());
    const double secondDelay = (placed[1].start - static_cast<double>(stream.position() - 4 * kBlock)) / kRate * 1e6;
    EXPECT_NEAR(secondDelay, firstLate, 25000);
}

}  // namespace
