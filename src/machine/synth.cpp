#include "machine/synth.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <mutex>
#include <numbers>
#include <vector>

namespace {

constexpr float kLevel = 0.25f;      // the square's height: moderate, with room for the filters' overshoot
constexpr int kStepWidth = 32;       // samples over which one band-limited step rises
constexpr int kStepPhases = 256;     // table points per sample
constexpr double kStepCutoff = 0.42; // of the sample rate: below the Nyquist frequency, past hearing
constexpr int kChunk = 1024;         // samples rendered at a time
constexpr int kRing = 2048;          // must hold a chunk and a step's width; a power of two
constexpr int kActiveTones = 256;
constexpr double kHighPassHz = 120;
constexpr double kLowPassHz = 4500;

static_assert(kRing >= kChunk + kStepWidth + 2 && (kRing & (kRing - 1)) == 0);

struct Tone {
    double start = 0;
    double end = 0;
    double halfPeriod = 0;
};

// A tone being played: its next edge and the level it sits at.
struct ActiveTone {
    Tone tone;
    int64_t edge = 0;  // index of the next edge: 0 the onset, k the k-th flip
    float level = 0;
    bool ended = false;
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
        // A decay this far down is silence; it also keeps the filter off denormal numbers.
        if (std::abs(z1) < 1e-25) z1 = 0;
        if (std::abs(z2) < 1e-25) z2 = 0;
        return y;
    }
};

}  // namespace

struct ToneSynth::State {
    double sampleRate;
    std::vector<float> step = makeStepTable();

    std::mutex lock;            // guards `incoming` only
    std::vector<Tone> incoming; // scheduled, not yet taken by the audio thread

    std::array<ActiveTone, kActiveTones> active{};
    int activeCount = 0;
    std::array<float, kRing> rising{};  // parts of steps still rising, by sample
    std::array<float, kRing> settled{}; // level changes of finished steps, by sample
    double level = 0;                   // sum of settled steps
    Biquad highPass, lowPass;
    std::atomic<int64_t> position{0};

    explicit State(int rate)
        : sampleRate(rate),
          highPass(Biquad::make(kHighPassHz, rate, true)),
          lowPass(Biquad::make(kLowPassHz, rate, false)) {
        incoming.reserve(1024);
    }

    // Adds a step of height h at time t (in samples); it rises over the next kStepWidth samples.
    void addStep(double t, float h) {
        const auto first = static_cast<int64_t>(std::ceil(t));
        for (int i = 0; i < kStepWidth; ++i) {
            const double x = (static_cast<double>(first + i) - t) * kStepPhases;
            const auto k = static_cast<int>(x);
            const double frac = x - k;
            const float v = static_cast<float>(step[k] + (step[k + 1] - step[k]) * frac);
            rising[(first + i) & (kRing - 1)] += h * v;
        }
        settled[(first + kStepWidth) & (kRing - 1)] += h;
    }

    // Takes the newly scheduled tones; a tone's part before `now` is gone, and the audio thread
    // never waits long: the game thread holds the lock only to append.
    void takeIncoming(int64_t now) {
        std::lock_guard<std::mutex> guard(lock);
        size_t taken = 0;
        for (; taken < incoming.size() && activeCount < kActiveTones; ++taken) {
            Tone t = incoming[taken];
            t.start = std::max(t.start, static_cast<double>(now));
            if (t.end <= t.start) continue;
            active[activeCount++] = ActiveTone{t, 0, 0, false};
        }
        incoming.erase(incoming.begin(), incoming.begin() + static_cast<std::ptrdiff_t>(taken));
    }

    // Places every edge before `until`: the onset, the flips every half period, and the fall at the end.
    void placeEdges(double until) {
        for (int i = 0; i < activeCount;) {
            ActiveTone& a = active[i];
            while (!a.ended) {
                const double t = a.tone.start + static_cast<double>(a.edge) * a.tone.halfPeriod;
                if (t >= a.tone.end) {
                    if (a.tone.end >= until) break;
                    addStep(a.tone.end, -a.level);
                    a.ended = true;
                    break;
                }
                if (t >= until) break;
                const float next = a.edge == 0 ? kLevel : -a.level;
                addStep(t, next - a.level);
                a.level = next;
                ++a.edge;
            }
            if (a.ended) {
                active[i] = active[--activeCount];
            } else {
                ++i;
            }
        }
    }

    void renderChunk(float* out, int frames) {
        const int64_t now = position.load(std::memory_order_relaxed);
        takeIncoming(now);
        placeEdges(static_cast<double>(now + frames));
        for (int i = 0; i < frames; ++i) {
            const auto slot = static_cast<size_t>((now + i) & (kRing - 1));
            level += settled[slot];
            const double raw = level + rising[slot];
            settled[slot] = 0;
            rising[slot] = 0;
            const double y = lowPass.run(highPass.run(raw));
            out[i] = static_cast<float>(std::clamp(y, -1.0, 1.0));
        }
        position.store(now + frames, std::memory_order_release);
    }
};

ToneSynth::ToneSynth(int sampleRate) : state_(std::make_unique<State>(sampleRate)) {}

ToneSynth::~ToneSynth() = default;

void ToneSynth::schedule(double startSample, double lengthSamples, double frequency) {
    // Above half the sample rate a square wave has nothing the stream can carry.
    if (!(lengthSamples > 0) || !(frequency > 0) || frequency >= state_->sampleRate / 2 || !std::isfinite(startSample)) return;
    const Tone t{startSample, startSample + lengthSamples, state_->sampleRate / (2 * frequency)};
    std::lock_guard<std::mutex> guard(state_->lock);
    state_->incoming.push_back(t);
}

void ToneSynth::render(float* out, int frames) {
    while (frames > 0) {
        const int n = std::min(frames, kChunk);
        state_->renderChunk(out, n);
        out += n;
        frames -= n;
    }
}

int64_t ToneSynth::position() const { return state_->position.load(std::memory_order_acquire); }
