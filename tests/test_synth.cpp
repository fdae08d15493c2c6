#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "hosts/common/synth.h"
#include "tools/pitch_track.h"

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
        synth.play(0, kRate, hz);
        const auto s = renderFrames(synth, kRate);
        const double at = amplitudeAt(s, kRate / 4, kRate, hz);
        EXPECT_GT(at, 0.01) << hz;
        EXPECT_GT(at, 30 * amplitudeAt(s, kRate / 4, kRate, hz * 1.5)) << hz;
        EXPECT_GT(at, 30 * amplitudeAt(s, kRate / 4, kRate, hz * 0.7)) << hz;
    }
}

TEST(ToneSynth, HighToneHasNoAliases) {
    ToneSynth synth(kRate);
    synth.play(0, kRate, 7000);
    const auto s = renderFrames(synth, kRate);
    const double fundamental = amplitudeAt(s, kRate / 4, kRate, 7000);
    // Harmonics 5, 7, 9 and 13 of 7 kHz would fold back to these below half the sample rate.
    for (double alias : {13000.0, 1000.0, 15000.0, 5000.0}) {
        EXPECT_LT(amplitudeAt(s, kRate / 4, kRate, alias), fundamental * 1e-3) << alias;
    }
}

TEST(ToneSynth, SilentUntilTheScheduledSample) {
    ToneSynth synth(kRate);
    synth.play(1000.3, 4800, 440);
    const auto s = renderFrames(synth, 4000, 300);
    for (size_t i = 0; i <= 1000; ++i) ASSERT_EQ(s[i], 0.0f) << i;
    EXPECT_GT(peak(s, 1001, 1001 + 48), 0.02);  // heard within a millisecond
}

TEST(ToneSynth, OutputStaysWithinRange) {
    for (double hz : {37.0, 50.0, 440.0, 4000.0, 8000.0}) {
        ToneSynth synth(kRate);
        synth.play(10, kRate / 2, hz);
        const auto s = renderFrames(synth, kRate);
        EXPECT_LT(peak(s, 0, s.size()), 0.75) << hz;  // moderate, well under full scale
    }
}

TEST(ToneSynth, OverlappingTonesSoundOneAfterTheOther) {
    // One speaker, one wave: a tone given over another one waits for its end instead of adding up.
    ToneSynth synth(kRate);
    synth.play(0, 4800, 440);
    synth.play(2400, 4800, 440);
    const auto s = renderFrames(synth, 14400);
    EXPECT_LT(peak(s, 0, s.size()), 0.75);
    EXPECT_GT(pitch::rms(s, 8000, 9600), 0.05);  // the second tone, moved behind the first
    EXPECT_LT(peak(s, 9600 + kRate / 20, s.size()), 1e-5);
}

TEST(ToneSynth, ShortClickIsHeard) {
    ToneSynth synth(kRate);
    synth.play(100, 79, 50);  // 0.03 ticks
    const auto s = renderFrames(synth, 2000);
    EXPECT_GT(peak(s, 100, 300), 0.1);
}

TEST(ToneSynth, QuietAfterTheToneEnds) {
    for (double hz : {37.0, 440.0, 7000.0}) {
        ToneSynth synth(kRate);
        synth.play(0, 24000.5, hz);
        const auto s = renderFrames(synth, 48000);
        EXPECT_GT(peak(s, 23000, 24000), 0.05) << hz;
        EXPECT_LT(peak(s, 24000 + kRate / 20, s.size()), 1e-5) << hz;  // 50 ms on
    }
}

TEST(ToneSynth, BlockSizeDoesNotChangeTheSound) {
    auto make = [](int block) {
        ToneSynth synth(kRate);
        synth.play(17.25, 3000, 1234);
        synth.play(3017.25, 5000, 440);
        return renderFrames(synth, 9000, block);
    };
    const auto reference = make(9000);
    for (int block : {1, 7, 1024, 1500}) {
        const auto s = make(block);
        for (size_t i = 0; i < s.size(); ++i) ASSERT_NEAR(s[i], reference[i], 1e-6) << block << " at " << i;
    }
}

TEST(ToneSynth, ToneGivenTooLateSoundsWholeFromNow) {
    ToneSynth synth(kRate);
    renderFrames(synth, 5000);
    EXPECT_EQ(synth.position(), 5000);
    synth.play(4000, 2000, 440);  // its first 1000 samples' place is already gone
    const auto s = renderFrames(synth, 6000);
    EXPECT_GT(peak(s, 0, 100), 0.02);
    EXPECT_GT(peak(s, 1500, 2000), 0.05);  // it ends 2000 samples on, not 1000
    EXPECT_LT(peak(s, 2000 + kRate / 20, s.size()), 1e-5);
    EXPECT_EQ(synth.position(), 11000);
}

TEST(ToneSynth, NoFrequencyOrLengthIsSilence) {
    ToneSynth synth(kRate);
    synth.play(0, 1000, 0);
    synth.play(0, 1000, -440);
    synth.play(0, 0, 440);
    synth.play(0, -5, 440);
    synth.play(0, 1000, 30000);  // above half the sample rate
    const auto s = renderFrames(synth, 2000);
    EXPECT_EQ(peak(s, 0, s.size()), 0.0);
}

// Tones back to back from `start`: {frequency, length in samples}.
std::vector<pitch::Span> backToBack(ToneSynth& synth, double start, const std::vector<std::pair<double, double>>& tones) {
    std::vector<pitch::Span> spans;
    for (const auto& [hz, length] : tones) {
        synth.play(start, length, hz);
        spans.push_back(pitch::Span{start, length, hz});
        start += length;
    }
    return spans;
}

// Sample indices where the output changes sign in [from, to).
std::vector<size_t> signChanges(const std::vector<float>& s, size_t from, size_t to) {
    std::vector<size_t> out;
    for (size_t i = from + 1; i < to; ++i)
        if ((s[i - 1] < 0) != (s[i] < 0)) out.push_back(i);
    return out;
}

TEST(ToneSynth, WrongAnswerSweepFallsWithoutSilence) {
    // 251 tones of 0.05 ticks from 350 Hz down to 100 Hz: most are shorter than their own period.
    ToneSynth synth(kRate);
    std::vector<std::pair<double, double>> tones;
    for (int d = 100; d <= 350; ++d) tones.emplace_back(450 - d, 2746e-6 * kRate);
    const auto spans = backToBack(synth, 0, tones);
    const auto s = renderFrames(synth, kRate);
    const int window = 1440;  // 30 ms
    const size_t windows = static_cast<size_t>((spans.back().start + spans.back().length) / window);
    const auto measured = pitch::measured(s, kRate, window);
    const auto expected = pitch::expected(spans, s.size(), window);
    ASSERT_GE(windows, 22u);
    EXPECT_NEAR(measured[0], 350, 35);
    EXPECT_NEAR(measured[windows - 1], 105, 20);
    const double step = 0.5 * kRate / window;  // one sign change more or less in a window
    for (size_t w = 0; w < windows; ++w) {
        EXPECT_GT(pitch::rms(s, w * window, (w + 1) * window), 0.05) << w;
        EXPECT_NEAR(measured[w], expected[w], step + 0.1 * expected[w]) << w;
        if (w > 0) {
            EXPECT_LE(measured[w], measured[w - 1] + step) << w;
        }
    }
}

TEST(ToneSynth, NewPitchTakesOverAtTheNextEdge) {
    // 1000 Hz (edges every 24 samples) ending 3 samples after an edge, then 500 Hz right behind it:
    // the running wave flips once more on its old pitch and then every 48 samples.
    ToneSynth synth(kRate);
    backToBack(synth, 2400, {{1000, 10 * 24 * 10 + 3}, {500, 4800}});
    const auto s = renderFrames(synth, 12000);
    const size_t join = 2400 + 2403;
    const auto changes = signChanges(s, join - 200, join + 400);
    ASSERT_GT(changes.size(), 10u);
    for (size_t i = 1; i < changes.size(); ++i) {
        const size_t half = changes[i] - changes[i - 1];
        EXPECT_GE(half, 21u) << "at " << changes[i];
        EXPECT_LE(half, 51u) << "at " << changes[i];
    }
    const auto after = signChanges(s, join + 100, join + 4800);
    EXPECT_NEAR(static_cast<double>(after.back() - after.front()) / static_cast<double>(after.size() - 1), 48, 0.5);
}

TEST(ToneSynth, StartMissingTheEndBeforeByARoundingErrorStillFollows) {
    // A click, then a tone whose start a caller worked out on its own and got a hair off.
    auto render = [](double secondStart) {
        ToneSynth synth(kRate);
        synth.play(0, 79.104, 50);
        synth.play(secondStart, 2000, 1145);
        return renderFrames(synth, 4000);
    };
    const auto exact = render(79.104);
    for (double start : {std::nextafter(79.104, 0.0), std::nextafter(79.104, 100.0)}) {
        const auto s = render(start);
        for (size_t i = 0; i < s.size(); ++i) ASSERT_EQ(s[i], exact[i]) << i;
    }
}

TEST(ToneSynth, RestStopsTheWaveAndTheNextToneStartsCleanly) {
    // The same tone once after silence and once after a tone and a rest sounds the same.
    const double gap = 4800;
    ToneSynth alone(kRate);
    alone.play(9600 + gap, 4000, 700);
    ToneSynth after(kRate);
    after.play(0, 9600 - 37, 1234);  // ends mid-period
    after.play(9600 + gap, 4000, 700);
    const auto a = renderFrames(alone, 24000);
    const auto b = renderFrames(after, 24000);
    EXPECT_LT(peak(b, 9600 + gap / 2, 9600 + gap), 1e-5);  // the rest is silent
    for (size_t i = 9600 + 4800; i < a.size(); ++i) ASSERT_NEAR(a[i], b[i], 1e-6) << i;
}

TEST(ToneSynth, QuietOnceEverythingHasSettled) {
    ToneSynth synth(kRate);
    EXPECT_TRUE(synth.quiet());
    synth.play(100, 2000, 440);
    EXPECT_FALSE(synth.quiet());
    renderFrames(synth, 4000);
    EXPECT_FALSE(synth.quiet());  // the filters still ring
    const auto later = renderFrames(synth, kRate);
    EXPECT_TRUE(synth.quiet());
    EXPECT_EQ(peak(later, later.size() / 2, later.size()), 0.0);
}

}  // namespace
