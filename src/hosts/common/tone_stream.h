#pragma once
// The speaker's sound stream for any host: tones on the game's timeline in, samples out, placed by
// the audio device's own clock. Pure C++, no host library.
//
// How a host drives it:
// - game thread: push() every tone the speaker gives the host (host::playTone); it never waits.
// - audio side (the device's callback, or whatever pulls samples): render() each block the device
//   asks for, with the host's game-time clock read at that moment (for SDL, real microseconds
//   since the start, which game time follows). Game time and the device's consumed samples are
//   lined up at the first block and kept lined up: when they drift apart the stream is shifted
//   between tones (a little more or less silence), never inside one, and no tone is dropped: one
//   whose time passed while the device stalled is played late.
// - idleFor() tells the audio side that nothing has sounded for a while, so a host may pause its
//   device; render() after a pause lines the clocks up again by itself.
#include <cstdint>
#include <deque>
#include <vector>

#include "hosts/common/device_clock.h"
#include "hosts/common/synth.h"
#include "hosts/common/tone_queue.h"
#include "platform/host.h"

// Where a tone went on the stream, in samples.
struct PlacedTone {
    double start = 0;
    double length = 0;
    int frequency = 0;
    Micros gameStart{0};  // its start on the game's timeline
};

class ToneStream {
public:
    // lead: how far behind the present the stream plays game time (see DeviceClock).
    ToneStream(int sampleRate, Micros lead);

    // Game thread: hands over a tone (rests and tones without sound are left out).
    void push(const host::ToneEvent& t);

    // Audio side: the next frames, at game time `now`; the tones placed meanwhile are appended to
    // `placed` when one is given.
    void render(float* out, int frames, Micros now, std::vector<PlacedTone>* placed = nullptr);
    // Audio side: true when nothing waits or sounds and nothing has for `quiet` of the stream.
    bool idleFor(Micros quiet) const;
    // Audio side: true when the samples rendered so far end in silence, the filters settled (a tone
    // may wait to be placed): moving the stream here is inaudible.
    bool settled() const { return synth_.quiet(); }
    // Audio side: the number of samples rendered so far.
    int64_t position() const { return synth_.position(); }

private:
    void placeTones(int64_t untilPosition, std::vector<PlacedTone>* placed);

    int rate_;
    ToneQueue queue_;
    std::deque<host::ToneEvent> overflow_;  // game thread only: tones waiting for room in the ring

    // Audio side only from here on.
    DeviceClock clock_;
    ToneSynth synth_;
    bool placedAny_ = false;
    Micros lastGameEnd_{0};          // game time at which the last placed tone ends
    double lastSampleEnd_ = 0;       // stream position at which it ends
    int64_t quietSincePosition_ = 0;  // stream position from which the stream has been quiet
    bool quiet_ = true;
};
