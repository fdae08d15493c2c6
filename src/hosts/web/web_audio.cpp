// The speaker's output through Web Audio: a ToneStream renders the stream in the page's own thread
// and each piece is handed to the audio context at its own frame of the context's clock, so pieces
// join sample for sample and rhythms stay exact however the passes that gave the tones were
// batched. Pieces are placed by the clock the context processes on (currentTime), which runs the
// output latency ahead of what is heard: a device with a long output latency only hears everything
// later, it never gets a piece whose place has passed. While nothing sounds, nothing is handed over.
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "hosts/common/piece_schedule.h"
#include "hosts/common/tone_stream.h"
#include "platform/host.h"
#include "hosts/web/web_internal.h"

namespace {

// The context processes in bursts, its clock jumping by one at a time, and takes a piece only
// before the burst that plays it begins. A burst is its processing buffer, and on a device with a
// long output latency as much again as half of that latency (Chromium on pulseaudio: 12 ms at a
// latency of 32 ms, up to 46 ms at 96 ms); a browser that tells neither (WebKit) shows its bursts
// in how far its clock runs ahead of the page's between two feeds. A piece starts at least a burst
// past the clock; the stream is rendered two bursts and this much further, for the wake at the
// next refresh and one that comes late.
constexpr Micros kAhead = std::chrono::milliseconds(40);
// Bursts are counted at most this long: a context that reports more is still served, only with
// pieces more often late.
constexpr double kLongestBurstSeconds = 0.2;
// A browser that tells no latency at all is taken to have bursts this long until it shows longer.
constexpr double kUntoldBurstSeconds = 0.1;
// One render quantum of Web Audio: the least a context processes at once.
constexpr int64_t kSmallestBurstFrames = 128;
// A piece plays game time this long before it is rendered, so that a tone given by a pass that
// runs a refresh late still lies ahead of it.
constexpr Micros kLead = std::chrono::milliseconds(35);
// Passes that run back to back feed the stream this often, as a rest would.
constexpr Micros kFeedEvery = std::chrono::milliseconds(10);
// A context that has not run for this long (not allowed yet, or suspended by the browser) takes no
// tones: they would pile up and all sound at once when it runs again.
constexpr Micros kStopped = std::chrono::milliseconds(500);

struct Audio {
    bool tried = false;
    int rate = 0;
    std::unique_ptr<ToneStream> stream;
    PieceSchedule schedule;
    Micros ranAt{0};  // real time the context was last seen running (or was made)
    Micros fedAt{0};  // real time of the last feed
    double lastClock = -1;     // the context's clock at the last feed that saw it run, seconds
    Micros lastClockAt{0};     // real time of that feed
    double seenBurst = 0;      // the most the clock ran ahead of real time between two feeds, seconds
    int64_t reportedBurst = 0; // the burst the page was last told, frames
    std::vector<float> piece;
};

Audio audio;

// A context made in the click or key handler, as browsers require; 0 when the page may not sound.
EM_JS(int, page_audio_open, (), {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    try {
        Module.audio = new Context();
        Module.audio.resume();
        Module.audioStats = {pieces: 0, late: 0, longestGapMs: 0};
        return Module.audio.sampleRate | 0;
    } catch (e) {
        return 0;
    }
});
EM_JS(void, page_audio_resume, (), {
    if (Module.audio.state === "suspended") Module.audio.resume();
});
// The context's clock in seconds, or -1 while it does not run (not yet allowed, suspended, closed).
EM_JS(double, page_audio_clock, (), {
    const c = Module.audio;
    return c.state === "running" ? c.currentTime : -1;
});
// The context's burst in seconds, from its processing buffer and output latency as far as the
// browser tells them.
EM_JS(double, page_audio_burst, (), { return (Module.audio.baseLatency || 0) + (Module.audio.outputLatency || 0) / 2; });
EM_JS(void, page_audio_play, (const float* samples, int frames, int rate, double startFrame), {
    const c = Module.audio;
    const buffer = c.createBuffer(1, frames, rate);
    buffer.copyToChannel(HEAPF32.subarray(samples >> 2, (samples >> 2) + frames), 0);
    const source = c.createBufferSource();
    source.buffer = buffer;
    source.connect(c.destination);
    source.start(startFrame / rate);
    Module.audioStats.pieces += 1;
});
// The pieces whose place had passed while a sound was on (each left a gap), the longest such gap,
// and the burst the pieces are placed for.
EM_JS(void, page_audio_report, (double late, double longestGapMs, double burstMs, double clock), {
    const s = Module.audioStats;
    if (late > s.late) s.lastLateAt = clock;
    s.late = late;
    s.longestGapMs = longestGapMs;
    s.burstMs = burstMs;
});
// With ?log=1 the page keeps every tone it is given, for a test to check a recording against.
EM_JS(void, page_tone_log, (double start, double length, int frequency), {
    if (Module.toneLog) Module.toneLog.push([start, length, frequency]);
});

// Feeds a second or more apart (a hidden page, a stalled machine) tell nothing about bursts.
void noteBurst(double clock, Micros realNow) {
    const double between = std::chrono::duration<double>(realNow - audio.lastClockAt).count();
    if (audio.lastClock >= 0 && between < 1.0) {
        const double ahead = clock - audio.lastClock - between;
        if (ahead < kLongestBurstSeconds) audio.seenBurst = std::max(audio.seenBurst, ahead);
    }
    audio.lastClock = clock;
    audio.lastClockAt = realNow;
}

// The burst the pieces are placed for, in frames: what the browser tells, or what its clock showed
// when that is more.
int64_t burstFrames() {
    const double reported = page_audio_burst();
    const double told = reported > 0 ? reported : kUntoldBurstSeconds;
    const double seconds = std::min(std::max(told, audio.seenBurst), kLongestBurstSeconds);
    return std::max(static_cast<int64_t>(std::ceil(seconds * audio.rate)), kSmallestBurstFrames);
}

}  // namespace

namespace webhost {

void startAudio() {
    if (audio.tried) {
        // A context made before the browser counted a gesture waits for the next one.
        if (audio.stream) page_audio_resume();
        return;
    }
    audio.tried = true;
    const int rate = page_audio_open();
    if (rate <= 0) return;
    audio.rate = rate;
    audio.stream = std::make_unique<ToneStream>(rate, kLead);
    audio.ranAt = realMicros();
}

bool audioSounding() { return audio.stream && !audio.stream->idleFor(Micros(0)); }

void feedAudio() {
    if (!audio.stream) return;
    const double clock = page_audio_clock();
    const Micros realNow = realMicros();
    audio.fedAt = realNow;
    if (clock < 0) return;
    audio.ranAt = realNow;
    noteBurst(clock, realNow);
    const double rate = audio.rate;
    const int64_t burst = burstFrames();
    const int64_t ahead = 2 * burst + static_cast<int64_t>(static_cast<double>(kAhead.count()) * rate / 1e6);
    const int64_t shifts = audio.schedule.shifts;
    const PiecePlace p = nextPiece(audio.schedule, audio.stream->position(), static_cast<int64_t>(std::floor(clock * rate)),
                                   ahead, burst, audio.stream->settled());
    if (audio.schedule.shifts != shifts || burst != audio.reportedBurst)
        page_audio_report(static_cast<double>(audio.schedule.shifts), static_cast<double>(audio.schedule.longestGap) * 1000 / rate,
                          static_cast<double>(burst) * 1000 / rate, clock);
    audio.reportedBurst = burst;
    if (p.frames == 0) return;
    // The piece's first sample is processed when the context's clock reaches it; it carries the
    // game time of that moment less the stretch it is rendered ahead.
    const double processedInMicros = (static_cast<double>(p.start) / rate - clock) * 1e6;
    const Micros renderedAt =
        realNow + Micros(static_cast<int64_t>(processedInMicros) - static_cast<int64_t>(static_cast<double>(ahead) * 1e6 / rate));
    audio.piece.resize(static_cast<size_t>(p.frames));
    audio.stream->render(audio.piece.data(), static_cast<int>(p.frames), renderedAt);
    if (std::all_of(audio.piece.begin(), audio.piece.end(), [](float v) { return v == 0.0f; })) return;
    page_audio_play(audio.piece.data(), static_cast<int>(p.frames), audio.rate, static_cast<double>(p.start));
}

void keepAudioFed() {
    if (audio.stream && realMicros() - audio.fedAt >= kFeedEvery) feedAudio();
}

}  // namespace webhost

namespace host {

void playTone(const ToneEvent& e) {
    if (!audio.stream || webhost::realMicros() - audio.ranAt > kStopped) return;
    audio.stream->push(e);
    if (!e.silent) page_tone_log(static_cast<double>(e.start.count()), static_cast<double>(e.length.count()), e.frequency);
}

}  // namespace host
