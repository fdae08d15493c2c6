#include "machine/random.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>

namespace {

constexpr uint32_t kMask = 0xFFFFFF;

struct RandomState {
    uint32_t x = 0x50000;
    std::deque<float> scripted;
};

RandomState& state() {
    static RandomState s;
    return s;
}

// One step of the 24-bit linear congruential generator.
uint32_t step(uint32_t x) { return (x * 0xFD43FDu + 0xC39EC3u) & kMask; }

}  // namespace

float randomUniform() {
    RandomState& s = state();
    if (!s.scripted.empty()) {
        const float u = s.scripted.front();
        s.scripted.pop_front();
        return u;
    }
    s.x = step(s.x);
    return static_cast<float>(s.x) / static_cast<float>(kMask + 1);
}

void seedRandom(double seed) {
    // The game reseeds from the clock in every 1 ms pass; the state is mixed, not replaced, so two
    // passes with the same clock reading still draw different numbers.
    uint64_t bits = 0;
    std::memcpy(&bits, &seed, sizeof bits);
    bits ^= bits >> 29;
    bits *= 0xBF58476D1CE4E5B9ull;
    bits ^= bits >> 32;
    RandomState& s = state();
    s.x = step((s.x ^ static_cast<uint32_t>(bits)) & kMask) ^ (static_cast<uint32_t>(bits >> 24) & kMask);
}

int randomDraw(int n) { return static_cast<int>(std::floor(static_cast<double>(randomUniform()) * n + 1.0)); }

void scriptRandom(std::vector<float> values) {
    state().scripted.assign(values.begin(), values.end());
}

void resetRandom() { state() = RandomState{}; }
