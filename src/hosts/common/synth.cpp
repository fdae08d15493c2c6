#include "hosts/common/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr float kLevel = 0.25f;      // the square's height: moderate, with room for the filters' overshoot
constexpr int kStepWidth = 32;       // samples over which one band-limited step rises
constexpr int kStepPhases = 256;     // table points per sample
constexpr double kStepCutoff = 0.42; // of the sample rate: below the Nyquist frequency, past hearing
constexpr int kChunk = 1024;         // samples rendered at a time
constexpr int kRing = 2048;          // must hold a chunk and a step's width; a power of two
constexpr int kSegments = 256;       // tones waiting or sounding; a power of two
constexpr double kJoinSamples = 1e-6;  // a tone starting this close to the end of the one before follows it
constexpr double kHighPassHz = 120;
constexpr double kLowPassHz = 4500;

static_assert(kRing >= kChunk + kStepWidth + 2 && (kRing & (kRing - 1)) == 0);
static_assert((kSegments & (kSegments - 1)) == 0);

// One tone on the stream, in samples; halfPeriod 0 is a rest.
struct Segment {
    double start = 0;
    double end = 0;
    double halfPeriod = 0;
};

// The rise of a step from 0 to 1 over kStepWidth samples: the integral of a Blackman-windowed sinc.
// It starts at the edge's own time, so nothing sounds before a tone is due; the price is a delay
// of half the width, a third of a millisecond.
std::vector<float> makeStepTable() {
    const int n = kStepWidth * kStepPhases;
    std::vector<double> rise(n + 1, 0.0);
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        const double x = (i + 0.5) / kStepPhases;  // midpoint of the table interval, in samples
        const double u = x - kStepWidth / 2.0;
        const double sinc = u == 0 ? 2 * kStepCutoff
                                   : std::sin(2 * std::numbers::pi * kStepCutoff * u) / (std::numbers::pi * u);
        const double w = x / kStepWidth;
        const double window = 0.42 - 0.5 * std::cos(2 * std::numbers::pi * w) + 0.08 * std::cos(4 * std::numbers::pi * w);
        sum += sinc * window;
        rise[i + 1] = sum;
    }
    std::vector<float> table(n + 1);
    for (int i = 0; i <= n; ++i) table[i] = static_cast<float>(rise[i] / sum);
    table[n] = 1.0f;
    return table;
}

// A second-order section (Butterworth, Q = 1/sqrt 2).
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double z1 = 0, z2 = 0;

    static Biquad make(double hz, double sampleRate, bool highPass) {
        const double w = 2 * std::numbers::pi * hz / sampleRate;
        const double alpha = std::sin(w) / std::numbers::sqrt2;
        const double c = std::cos(w);
        const double a0 = 1 + alpha;
        Biquad f;
        const double side = highPass ? (1 + c) / 2 : (1 - c) / 2;
        f.b0 = side / a0;
        f.b1 = (highPass ? -2 * side : 2 * side) / a0;
        f.b2 = side / a0;
        f.a1 = -2 * c / a0;
        f.a2 = (1 - alpha) / a0;
        return f;
    }
    double run(double x) {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        // A decay this far down is silence; it also keeps the filter off denormal numbers. Both
        // parts of the state go at once: clearing one alone can keep the other circling.
        if (std::abs(z1) < 1e-20 && std::abs(z2) < 1e-20) z1 = z2 = 0;
        return y;
    }
};

}  // namespace

struct ToneSynth::State {
    double sampleRate;
    std::vector<float> step = makeStepTable();

    std::array<Segment, kSegments> segments{};
    std::array<bool, kSegments> continues{};  // the tone takes over the wave of the one before
    int first = 0;                            // the tone sounding or next to sound
    int count = 0;

    bool running = false;   // the wave is on
    float wave = 0;         // the wave's level: +kLevel, -kLevel, or 0 while off
    double nextEdge = 0;    // when the running wave flips next
    int64_t stepsEnd = 0;   // first sample that no step placed so far reaches

    std::array<float, kRing> rising{};  // parts of steps still rising, by sample
    std::array<float, kRing> settled{}; // level changes of finished steps, by sample
    double level = 0;                   // sum of settled steps
    Biquad highPass, lowPass;
    int64_t position = 0;

    explicit State(int rate)
        : sampleRate(rate),
          highPass(Biquad::make(kHighPassHz, rate, true)),
          lowPass(Biquad::make(kLowPassHz, rate, false)) {}

    Segment& at(int i) { return segments[static_cast<size_t>((first + i) & (kSegments - 1))]; }
    const Segment& at(int i) const { return segments[static_cast<size_t>((first + i) & (kSegments - 1))]; }
    bool continuesAt(int i) const { return continues[static_cast<size_t>((first + i) & (kSegments - 1))]; }

    void add(double start, double length, double halfPeriod) {
        // A start computed apart from the tone before may miss its end by a rounding error.
        if (count > 0 && start < at(count - 1).end + kJoinSamples) start = at(count - 1).end;
        start = std::max(start, static_cast<double>(position));
        const auto slot = static_cast<size_t>((first + count) & (kSegments - 1));
        continues[slot] = count > 0 && start == at(count - 1).end;
        segments[slot] = Segment{start, start + length, halfPeriod};
        ++count;
    }

    void dropFirst() {
        first = (first + 1) & (kSegments - 1);
        --count;
    }

    // Adds a step of height h at time t (in samples); it rises over the next kStepWidth samples.
    void addStep(double t, float h) {
        const auto begin = static_cast<int64_t>(std::ceil(t));
        for (int i = 0; i < kStepWidth; ++i) {
            const double x = (static_cast<double>(begin + i) - t) * kStepPhases;
            const auto k = static_cast<int>(x);
            const double frac = x - k;
            const float v = static_cast<float>(step[k] + (step[k + 1] - step[k]) * frac);
            rising[(begin + i) & (kRing - 1)] += h * v;
        }
        settled[(begin + kStepWidth) & (kRing - 1)] += h;
        stepsEnd = std::max(stepsEnd, begin + kStepWidth + 1);
    }

    // Places every edge before `until`: a tone's onset after silence, the flips of the running wave,
    // and the fall to silence where a tone ends without another right behind it.
    void placeEdges(double until) {
        while (count > 0) {
            const Segment& tone = at(0);
            if (!running) {
                if (tone.start >= until) break;
                addStep(tone.start, kLevel);
                wave = kLevel;
                running = true;
                nextEdge = tone.start + tone.halfPeriod;
                continue;
            }
            if (nextEdge < tone.end) {
                if (nextEdge >= until) break;
                addStep(nextEdge, -2 * wave);
                wave = -wave;
                nextEdge += tone.halfPeriod;  // the pitch of the tone the edge falls in
                continue;
            }
            // The next edge lies past this tone: a tone right behind it keeps the wave going and
            // sets the pitch from that edge on; otherwise the wave stops where the tone ends.
            if (count > 1 && continuesAt(1)) {
                dropFirst();
                continue;
            }
            if (tone.end >= until) break;
            addStep(tone.end, -wave);
            wave = 0;
            running = false;
            dropFirst();
        }
    }

    bool quiet() const {
        return count == 0 && position >= stepsEnd && highPass.z1 == 0 && highPass.z2 == 0 && lowPass.z1 == 0 &&
               lowPass.z2 == 0;
    }

    void renderChunk(float* out, int frames) {
        placeEdges(static_cast<double>(position + frames));
        if (quiet()) {
            // Every step has settled back to silence: the filters would only pass zeros on.
            level = 0;
            std::fill(out, out + frames, 0.0f);
            position += frames;
            return;
        }
        for (int i = 0; i < frames; ++i) {
            const auto slot = static_cast<size_t>((position + i) & (kRing - 1));
            level += settled[slot];
            const double raw = level + rising[slot];
            settled[slot] = 0;
            rising[slot] = 0;
            const double y = lowPass.run(highPass.run(raw));
            out[i] = static_cast<float>(std::clamp(y, -1.0, 1.0));
        }
        position += frames;
    }
};

ToneSynth::ToneSynth(int sampleRate) : state_(std::make_unique<State>(sampleRate)) {}

ToneSynth::~ToneSynth() = default;

void ToneSynth::play(double startSample, double lengthSamples, double frequency) {
    State& s = *state_;
    if (!(lengthSamples > 0) || !std::isfinite(startSample) || !std::isfinite(lengthSamples) || !hasRoom()) return;
    // Above half the sample rate a square wave has nothing the stream can carry: it is a rest, which
    // takes its time, and the wave stops before it.
    if (!(frequency > 0) || frequency >= s.sampleRate / 2) return;
    s.add(startSample, lengthSamples, s.sampleRate / (2 * frequency));
}

bool ToneSynth::hasRoom() const { return state_->count < kSegments; }

void ToneSynth::render(float* out, int frames) {
    while (frames > 0) {
        const int n = std::min(frames, kChunk);
        state_->renderChunk(out, n);
        out += n;
        frames -= n;
    }
}

int64_t ToneSynth::position() const { return state_->position; }

bool ToneSynth::quiet() const { return state_->quiet(); }
