#pragma once
// How the samples of an audio stream line up with game time, kept true by watching how many
// samples the device has consumed at each of its requests. A device's clock runs apart from the
// system clock (sound cards by tens of ppm, SDL's disk writer by one and a half per cent), and it
// may stall; the line-up is then shifted by the whole difference, but only when asked to, which the
// stream does between tones, never inside one.
#include <array>
#include <cstdint>

#include "platform/game_time.h"

class DeviceClock {
public:
    // lead: how far behind the present the stream plays game time, so that a tone the game gives a
    // little late (a pass runs at most about a refresh late) still lies ahead of the stream.
    DeviceClock(int sampleRate, Micros lead);

    // At a device request: `position` samples have been rendered so far, and it is game time `now`.
    void observe(int64_t position, Micros now);
    // Takes a shift found necessary so far: called where moving the stream is inaudible.
    void applyShift();
    // The stream position (in samples, fractional) where game time t plays.
    double sampleOf(Micros t) const;

private:
    // The window of recent requests whose median is taken: one late or early request (a burst
    // while a device fills its buffers, a scheduling delay) moves nothing.
    static constexpr int kWindow = 15;

    double rate_;
    Micros lead_;
    bool anchored_ = false;
    double baseMicros_ = 0;     // game time of stream sample 0
    double pendingMicros_ = 0;  // shift found necessary, not yet taken
    std::array<double, kWindow> errorsMicros_{};  // how far ahead of its place, with the shift taken
    int filled_ = 0;
    int next_ = 0;
    int64_t lastPosition_ = 0;
    Micros lastNow_{0};
};
