#include "hosts/common/tone_stream.h"

#include <algorithm>

namespace {

constexpr int kBlock = 1024;  // tones are placed before each block of this many samples is rendered

}  // namespace

ToneStream::ToneStream(int sampleRate, Micros lead) : rate_(sampleRate), clock_(sampleRate, lead), synth_(sampleRate) {}

void ToneStream::push(const host::ToneEvent& t) {
    if (t.silent || t.frequency <= 0 || t.length <= Micros(0)) return;
    while (!overflow_.empty() && queue_.push(overflow_.front())) overflow_.pop_front();
    // A device that has stalled for many seconds leaves the ring full; the tones wait here rather
    // than be lost, and move on with the next one.
    if (!overflow_.empty() || !queue_.push(t)) overflow_.push_back(t);
}

void ToneStream::placeTones(int64_t untilPosition, std::vector<PlacedTone>* placed) {
    const auto now = static_cast<double>(synth_.position());
    while (synth_.hasRoom()) {
        const host::ToneEvent* t = queue_.front();
        if (!t) break;
        const double length = static_cast<double>(t->length.count()) * rate_ / 1e6;
        // A tone right behind the one before, on the game's timeline, stays right behind it on the
        // stream, so the wave runs on; elsewhere is a gap, where the stream may be shifted.
        const bool follows = placedAny_ && t->start == lastGameEnd_ && lastSampleEnd_ >= now;
        double start = lastSampleEnd_;
        if (!follows) {
            clock_.applyShift();
            start = std::max({clock_.sampleOf(t->start), placedAny_ ? lastSampleEnd_ : 0.0, now});
        }
        if (start >= static_cast<double>(untilPosition)) break;
        synth_.play(start, length, t->frequency);
        if (placed) placed->push_back(PlacedTone{start, length, t->frequency, t->start});
        placedAny_ = true;
        lastGameEnd_ = t->start + t->length;
        lastSampleEnd_ = start + length;
        queue_.pop();
    }
}

void ToneStream::render(float* out, int frames, Micros now, std::vector<PlacedTone>* placed) {
    clock_.observe(synth_.position(), now);
    while (frames > 0) {
        const int n = std::min(frames, kBlock);
        placeTones(synth_.position() + n, placed);
        synth_.render(out, n);
        out += n;
        frames -= n;
        const bool quiet = synth_.quiet() && !queue_.front();
        if (quiet && !quiet_) quietSincePosition_ = synth_.position();
        quiet_ = quiet;
    }
}

bool ToneStream::idleFor(Micros quiet) const {
    return quiet_ && !queue_.front() &&
           static_cast<double>(synth_.position() - quietSincePosition_) >= static_cast<double>(quiet.count()) * rate_ / 1e6;
}
