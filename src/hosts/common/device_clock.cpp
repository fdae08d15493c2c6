#include "hosts/common/device_clock.h"

#include <algorithm>

namespace {

// A stream this far ahead of its place gets tones that the game has not given yet: shift soon.
constexpr double kAheadLimitMicros = 10000;
// A stream this far behind only sounds later than it could: shift when the gap is noticeable.
constexpr double kBehindLimitMicros = 30000;
// Requests this much further apart than the samples between them: the device stalled (or was
// paused), and what came before no longer tells where the stream stands.
constexpr double kStallMicros = 100000;

}  // namespace

DeviceClock::DeviceClock(int sampleRate, Micros lead) : rate_(sampleRate), lead_(lead) {}

void DeviceClock::observe(int64_t position, Micros now) {
    const double streamMicros = static_cast<double>(position) * 1e6 / rate_;
    const double wanted = static_cast<double>((now - lead_).count());
    if (!anchored_) {
        baseMicros_ = wanted - streamMicros;
        anchored_ = true;
    }
    const double consumedMicros = static_cast<double>(position - lastPosition_) * 1e6 / rate_;
    if (static_cast<double>((now - lastNow_).count()) - consumedMicros > kStallMicros) filled_ = 0;
    lastPosition_ = position;
    lastNow_ = now;

    if (filled_ == 0) next_ = 0;
    errorsMicros_[static_cast<size_t>(next_)] = baseMicros_ + pendingMicros_ + streamMicros - wanted;
    next_ = (next_ + 1) % kWindow;
    filled_ = std::min(filled_ + 1, kWindow);

    std::array<double, kWindow> sorted = errorsMicros_;
    const auto middle = sorted.begin() + filled_ / 2;
    std::nth_element(sorted.begin(), middle, sorted.begin() + filled_);
    const double ahead = *middle;
    if (ahead > kAheadLimitMicros || ahead < -kBehindLimitMicros) {
        // The window is kept against the line-up the stream will have, so the shift is found once.
        pendingMicros_ -= ahead;
        for (int i = 0; i < filled_; ++i) errorsMicros_[static_cast<size_t>(i)] -= ahead;
    }
}

void DeviceClock::applyShift() {
    baseMicros_ += pendingMicros_;
    pendingMicros_ = 0;
}

double DeviceClock::sampleOf(Micros t) const { return (static_cast<double>(t.count()) - baseMicros_) * rate_ / 1e6; }
