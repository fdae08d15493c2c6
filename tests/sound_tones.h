#pragma once
// Test support for tests that listen: views of the tones the headless host recorded.
#include <cstdint>
#include <vector>

#include "hosts/headless/headless.h"

// Lengths in game microseconds of tones given in clock ticks.
constexpr int64_t kTick = 54925;       // 1 tick
constexpr int64_t kFifthTick = 10985;  // 0.2 tick
constexpr int64_t kTenthTick = 5493;   // 0.1 tick
constexpr int64_t kTwentiethTick = 2746;

// The recorded tones that sound, in order.
inline std::vector<host::ToneEvent> soundingTones() {
    std::vector<host::ToneEvent> out;
    for (const host::ToneEvent& t : headless::tones())
        if (!t.silent) out.push_back(t);
    return out;
}

// Their frequencies.
inline std::vector<int> soundingFrequencies() {
    std::vector<int> out;
    for (const host::ToneEvent& t : soundingTones()) out.push_back(t.frequency);
    return out;
}

// True when every recorded tone starts where the one before ended.
inline bool backToBack(const std::vector<host::ToneEvent>& tones) {
    for (size_t i = 1; i < tones.size(); ++i)
        if (tones[i].start != tones[i - 1].start + tones[i - 1].length) return false;
    return true;
}
