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

DeviceClock::DeviceClock(int sampleRate, int64_t leadMicros) : rate_(sampleRate), lead_(leadMicros) {}

void DeviceClock::observe(int64_t position, int64_t now) {
    const double streamMicros = static_cast<double>(position) * 1e6 / rate_;
    const double wanted = static_cast<double>(now - lead_);
    if (!anchored_) {
        base_ = wanted - streamMicros;
        anchored_ = true;
    }
    const double consumedMicros = static_cast<double>(position - lastPosition_) * 1e6 / rate_;
    if (static_cast<double>(now - lastNow_) - consumedMicros > kStallMicros) filled_ = 0;
    lastPosition_ = position;
    lastNow_ = now;

    if (filled_ == 0) next_ = 0;
    errors_[static_cast<size_t>(next_)] = base_ + pending_ + streamMicros - wanted;
    next_ = (next_ + 1) % kWindow;
    filled_ = std::min(filled_ + 1, kWindow);

    std::array<double, kWindow> sorted = errors_;
    const auto middle = sorted.begin() + filled_ / 2;
    std::nth_element(sorted.begin(), middle, sorted.begin() + filled_);
    const double ahead = *middle;
    if (ahead > kAheadLimitMicros || ahead < -kBehindLimitMicros) {
        // The window is kept against the line-up the stream will have, so the shift is found once.
        pending_ -= ahead;
        for (int i = 0; i < filled_; ++i) errors_[static_cast<size_t>(i)] -= ahead;
    }
}

void DeviceClock::applyShift() {
    base_ += pending_;
    pending_ = 0;
}

double DeviceClock::sampleOf(int64_t t) const { return (static_cast<double>(t) - base_) * rate_ / 1e6; }
