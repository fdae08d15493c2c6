#include "machine/speaker.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "machine/clock.h"
#include "platform/host.h"
#include "machine/music.h"

namespace {

// Longer tones are taken as this long; the machine's own limit was about an hour.
constexpr double kLongestTicks = 65535;

struct SpeakerState {
    MusicState music;
    Micros busyUntil{0};         // game time at which everything given so far has ended
    std::deque<Micros> pending;  // start times of queued entries that have not started yet
};

SpeakerState& state() {
    static SpeakerState s;
    return s;
}

Micros lengthOfTicks(float ticks) {
    if (!(ticks > 0)) return Micros(0);  // NaN too
    return Micros(std::llround(std::min<double>(ticks, kLongestTicks) * kMicrosPerSecond / kTicksPerSecond));
}

void forgetStarted() {
    SpeakerState& s = state();
    while (!s.pending.empty() && s.pending.front() <= gameMicros()) s.pending.pop_front();
}

// Start of the next sound: in foreground after everything earlier; in background the same, but
// it takes a place in the queue, waiting for the oldest entry to start while the queue is full.
Micros placeNext(bool background) {
    SpeakerState& s = state();
    if (!background) return std::max(gameMicros(), s.busyUntil);
    forgetStarted();
    if (static_cast<int>(s.pending.size()) >= kSpeakerQueueEntries) {
        waitUntil(s.pending.front());
        forgetStarted();
    }
    const Micros start = std::max(gameMicros(), s.busyUntil);
    s.pending.push_back(start);
    return start;
}

void play(Micros start, Micros length, int frequency, bool silent) {
    if (length > Micros(0)) host::playTone(host::ToneEvent{start, length, frequency, silent});
}

}  // namespace

void tone(int16_t frequency, float ticks) {
    SpeakerState& s = state();
    const Micros length = lengthOfTicks(ticks);
    if (length <= Micros(0)) return;
    if (!s.music.background) waitUntil(s.busyUntil);
    const Micros start = placeNext(s.music.background);
    // A tone of no frequency sounds nothing but still takes its time.
    if (frequency > 0) play(start, length, frequency, false);
    s.busyUntil = start + length;
}

void playMusic(std::string_view text) {
    SpeakerState& s = state();
    // A note's quiet end belongs to its queue entry; only notes and rests take places, so the
    // longest text of the game (30 notes and a rest) fits into an empty queue.
    for (const MusicNote& note : parseMusic(text, s.music)) {
        const Micros start = placeNext(note.background);
        play(start, note.sounding, note.frequency, false);
        play(start + note.sounding, note.silence, 0, true);
        s.busyUntil = start + note.sounding + note.silence;
    }
    if (!s.music.background) waitUntil(s.busyUntil);
}

Micros speakerBusyUntil() { return state().busyUntil; }

void resetSpeaker() { state() = SpeakerState{}; }
