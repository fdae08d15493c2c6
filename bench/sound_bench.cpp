// The game's sweeping sounds rendered as the real host renders them (the speaker's tones through
// the tone stream, block by block): for the wrong answer, effect 1 and effect 5 the pitch track
// measured from zero crossings in 30 ms windows beside the pitch the tones ask for, then what the
// synthesis costs per second of sound, sounding and idle.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "hosts/common/tone_stream.h"
#include "hosts/headless/headless.h"
#include "sound/effects.h"
#include "tools/pitch_track.h"

namespace {

constexpr int kRate = 48000;
constexpr int kBlock = 1024;
constexpr double kWindowMicros = 30000;
constexpr Micros kLead = std::chrono::milliseconds(75);

struct Rendered {
    std::vector<float> samples;
    std::vector<pitch::Span> tones;
};

// The tones a sound gives the host, on a fresh speaker.
std::vector<host::ToneEvent> tonesOf(const std::function<void()>& sound) {
    headless::reset();
    sound();
    std::vector<host::ToneEvent> out;
    for (const host::ToneEvent& t : headless::tones())
        if (!t.silent) out.push_back(t);
    return out;
}

// Renders the tones through a stream whose device keeps exact time, until `seconds` of sound.
Rendered render(const std::vector<host::ToneEvent>& tones, double seconds) {
    ToneStream stream(kRate, kLead);
    Rendered r;
    r.samples.resize(static_cast<size_t>(seconds * kRate) / kBlock * kBlock);
    std::vector<PlacedTone> placed;
    for (const host::ToneEvent& t : tones) stream.push(t);
    for (size_t at = 0; at < r.samples.size(); at += kBlock)
        stream.render(r.samples.data() + at, kBlock, Micros(static_cast<int64_t>(at) * 1000000 / kRate), &placed);
    for (const PlacedTone& p : placed) r.tones.push_back(pitch::Span{p.start, p.length, static_cast<double>(p.frequency)});
    return r;
}

void printTrack(const char* name, const std::vector<host::ToneEvent>& tones) {
    const Rendered r = render(tones, 1.5);
    const double first = r.tones.front().start;
    const double end = r.tones.back().start + r.tones.back().length;
    // Windows of about 30 ms that tile the sound exactly, from its first tone on.
    const double windows = std::max(1.0, std::round((end - first) / (kWindowMicros * kRate / 1e6)));
    const auto window = static_cast<int>(std::round((end - first) / windows));
    std::printf("%s: %zu tones, %.1f ms, starting %.1f ms into the stream; windows of %.1f ms\n", name, tones.size(),
                (end - first) * 1000 / kRate, first * 1000 / kRate, window * 1000.0 / kRate);
    std::printf("  window (ms from start)   measured Hz   expected Hz\n");
    const std::vector<float> from(r.samples.begin() + static_cast<std::ptrdiff_t>(first), r.samples.end());
    std::vector<pitch::Span> shifted = r.tones;
    for (pitch::Span& s : shifted) s.start -= first;
    const auto measured = pitch::measured(from, kRate, window);
    const auto expected = pitch::expected(shifted, from.size(), window);
    for (size_t w = 0; w < measured.size() && w < static_cast<size_t>(windows); ++w)
        std::printf("  %6.1f - %6.1f          %7.0f       %7.0f\n", static_cast<double>(w * window) * 1000 / kRate,
                    static_cast<double>((w + 1) * window) * 1000 / kRate, measured[w], expected[w]);
}

// CPU time of rendering `tones` (or silence) for `seconds`, per second of sound.
double costPerSecond(const std::vector<host::ToneEvent>& tones, double seconds) {
    const auto begin = std::chrono::steady_clock::now();
    const Rendered r = render(tones, seconds);
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - begin;
    volatile float sink = r.samples.back();  // the samples are used, so they are rendered
    (void)sink;
    return spent.count() / seconds;
}

}  // namespace

int main() {
    printTrack("wrong answer", tonesOf(playWrongAnswerSound));
    printTrack("effect 1", tonesOf([] { playEffect(1); }));
    printTrack("effect 5", tonesOf([] { playEffect(5); }));

    // Twenty seconds of the falling effects back to back, against twenty of silence.
    std::vector<host::ToneEvent> busy;
    for (int i = 0; busy.empty() || busy.back().start < std::chrono::seconds(20); ++i) {
        const auto one = tonesOf([i] {
            if (i % 3 == 0) playWrongAnswerSound();
            if (i % 3 == 1) playEffect(1);
            if (i % 3 == 2) playEffect(4);
        });
        const Micros at = busy.empty() ? Micros(0) : busy.back().start + busy.back().length;
        for (host::ToneEvent t : one) busy.push_back(host::ToneEvent{t.start + at, t.length, t.frequency, false});
    }
    const double sounding = costPerSecond(busy, 20);
    const double idle = costPerSecond({}, 20);
    std::printf("synthesis: %.3f ms per second of sound (%.3f %% of one core); idle stream %.4f ms per second\n",
                sounding * 1000, sounding * 100, idle * 1000);
}
