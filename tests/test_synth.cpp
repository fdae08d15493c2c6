#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "machine/synth.h"

namespace {

constexpr int kRate = 48000;

std::vector<float> renderFrames(ToneSynth& synth, int frames, int block = 512) {
    std::vector<float> out(static_cast<size_t>(frames));
    for (int done = 0; done < frames; done += block) synth.render(out.data() + done, std::min(block, frames - done));
    return out;
}

// Amplitude of the component at hz in samples [from, to), Hann-windowed (Goertzel).
double amplitudeAt(const std::vector<float>& s, int from, int to, double hz) {
    const int n = to - from;
    const double w = 2 * std::numbers::pi * hz / kRate;
    const double coeff = 2 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (int i = 0; i < n; ++i) {
        const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / n);
        const double s0 = s[static_cast<size_t>(from + i)] * hann + coeff * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - coeff * s1 * s2;
    return 2 * std::sqrt(std::max(power, 0.0)) / (n * 0.5);
}

double peak(const std::vector<float>& s, size_t from, size_t to) {
    double p = 0;
    for (size_t i = from; i < to && i < s.size(); ++i) p = std::max(p, static_cast<double>(std::abs(s[i])));
    return p;
}

TEST(ToneSynth, EnergyAtTheTonesFrequency) {
    for (double hz : {37.0, 60.0, 440.0, 1000.0, 3000.0, 8000.0}) {
        ToneSynth synth(kRate);
        synth.schedule(0, kRate, hz);
        const auto s = renderFrames(synth, kRate);
        const double at = amplitudeAt(s, kRate / 4, kRate, hz);
        EXPECT_GT(at, 0.01) << hz;
        EXPECT_GT(at, 30 * amplitudeAt(s, kRate / 4, kRate, hz * 1.5)) << hz;
        EXPECT_GT(at, 30 * amplitudeAt(s, kRate / 4, kRate, hz * 0.7)) << hz;
    }
}

TEST(ToneSynth, HighToneHasNoAliases) {
    ToneSynth synth(kRate);
    synth.schedule(0, kRate, 7000);
    const auto s = renderFrames(synth, kRate);
    const double fundamental = amplitudeAt(s, kRate / 4, kRate, 7000);
    // Harmonics 5, 7, 9 and 13 of 7 kHz would fold back to these below half the sample rate.
    for (double alias : {13000.0, 1000.0, 15000.0, 5000.0}) {
        EXPECT_LT(amplitudeAt(s, kRate / 4, kRate, alias), fundamental * 1e-3) << alias;
    }
}

TEST(ToneSynth, SilentUntilTheScheduledSample) {
    ToneSynth synth(kRate);
    synth.schedule(1000.3, 4800, 440);
    const auto s = renderFrames(synth, 4000, 300);
    for (size_t i = 0; i <= 1000; ++i) ASSERT_EQ(s[i], 0.0f) << i;
    EXPECT_GT(peak(s, 1001, 1001 + 48), 0.02);  // heard within a millisecond
}

TEST(ToneSynth, OutputStaysWithinRange) {
    for (double hz : {37.0, 50.0, 440.0, 4000.0, 8000.0}) {
        ToneSynth synth(kRate);
        synth.schedule(10, kRate / 2, hz);
        const auto s = renderFrames(synth, kRate);
        EXPECT_LT(peak(s, 0, s.size()), 0.75) << hz;  // moderate, well under full scale
    }
    ToneSynth crowded(kRate);
    for (int i = 0; i < 12; ++i) crowded.schedule(0, kRate / 4, 37);
    const auto s = renderFrames(crowded, kRate / 2);
    EXPECT_GT(peak(s, 0, s.size()), 0.99);
    for (float v : s) ASSERT_TRUE(v >= -1.0f && v <= 1.0f) << v;
}

TEST(ToneSynth, ShortClickIsHeard) {
    ToneSynth synth(kRate);
    synth.schedule(100, 79, 50);  // 0.03 ticks
    const auto s = renderFrames(synth, 2000);
    EXPECT_GT(peak(s, 100, 300), 0.1);
}

TEST(ToneSynth, QuietAfterTheToneEnds) {
    for (double hz : {37.0, 440.0, 7000.0}) {
        ToneSynth synth(kRate);
        synth.schedule(0, 24000.5, hz);
        const auto s = renderFrames(synth, 48000);
        EXPECT_GT(peak(s, 23000, 24000), 0.05) << hz;
        EXPECT_LT(peak(s, 24000 + kRate / 20, s.size()), 1e-5) << hz;  // 50 ms on
    }
}

TEST(ToneSynth, BlockSizeDoesNotChangeTheSound) {
    auto make = [](int block) {
        ToneSynth synth(kRate);
        synth.schedule(17.25, 3000, 1234);
        synth.schedule(3017.25, 5000, 440);
        return renderFrames(synth, 9000, block);
    };
    const auto reference = make(9000);
    for (int block : {1, 7, 1024, 1500}) {
        const auto s = make(block);
        for (size_t i = 0; i < s.size(); ++i) ASSERT_NEAR(s[i], reference[i], 1e-6) << block << " at " << i;
    }
}

TEST(ToneSynth, ToneScheduledPartlyInThePastLosesItsPastPart) {
    ToneSynth synth(kRate);
    renderFrames(synth, 5000);
    EXPECT_EQ(synth.position(), 5000);
    synth.schedule(4000, 2000, 440);  // 1000 samples already gone
    synth.schedule(1000, 2000, 440);  // wholly gone
    const auto s = renderFrames(synth, 6000);
    EXPECT_GT(peak(s, 0, 100), 0.02);
    EXPECT_LT(peak(s, 1000 + kRate / 20, s.size()), 1e-5);
    EXPECT_EQ(synth.position(), 11000);
}

TEST(ToneSynth, NoFrequencyOrLengthIsSilence) {
    ToneSynth synth(kRate);
    synth.schedule(0, 1000, 0);
    synth.schedule(0, 1000, -440);
    synth.schedule(0, 0, 440);
    synth.schedule(0, -5, 440);
    synth.schedule(0, 1000, 30000);  // above half the sample rate
    const auto s = renderFrames(synth, 2000);
    EXPECT_EQ(peak(s, 0, s.size()), 0.0);
}

}  // namespace
