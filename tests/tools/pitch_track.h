#pragma once
// Pitch of a rendered sound, measured as a listener's tools do: zero crossings per window.
#include <cmath>
#include <cstddef>
#include <vector>

namespace pitch {

// A tone as it lies on a rendered stream, in samples.
struct Span {
    double start = 0;
    double length = 0;
    double frequency = 0;
};

// The frequency in each window of `window` samples: half the sign changes per second. Values
// within `floor` of zero keep the sign before them, so a decaying tail does not count.
inline std::vector<double> measured(const std::vector<float>& s, int rate, int window, float floor = 0.005f) {
    std::vector<double> out;
    int sign = 0;
    for (size_t from = 0; from + static_cast<size_t>(window) <= s.size(); from += static_cast<size_t>(window)) {
        int changes = 0;
        for (size_t i = from; i < from + static_cast<size_t>(window); ++i) {
            const int now = s[i] > floor ? 1 : s[i] < -floor ? -1 : sign;
            if (now != 0 && sign != 0 && now != sign) ++changes;
            if (now != 0) sign = now;
        }
        out.push_back(changes / 2.0 * rate / window);
    }
    return out;
}

// The frequency the tones give each window: their average over the sounding part, 0 where silent.
inline std::vector<double> expected(const std::vector<Span>& tones, size_t samples, int window) {
    std::vector<double> out;
    for (size_t from = 0; from + static_cast<size_t>(window) <= samples; from += static_cast<size_t>(window)) {
        const double a = static_cast<double>(from);
        const double b = a + window;
        double weighted = 0, sounding = 0;
        for (const Span& t : tones) {
            const double overlap = std::fmin(b, t.start + t.length) - std::fmax(a, t.start);
            if (overlap <= 0) continue;
            weighted += overlap * t.frequency;
            sounding += overlap;
        }
        out.push_back(sounding > 0 ? weighted / sounding : 0.0);
    }
    return out;
}

// Root mean square of samples [from, to).
inline double rms(const std::vector<float>& s, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to && i < s.size(); ++i) sum += static_cast<double>(s[i]) * s[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

}  // namespace pitch
