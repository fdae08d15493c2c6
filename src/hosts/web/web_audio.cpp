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

// The stream is rendered this far past the context's clock at each wake, beyond the context's own
// processing buffer: while a tone sounds the page wakes at every refresh, and a wake may come late.
constexpr int64_t kAheadMicros = 40000;
// The processing buffer counted at most: a context that reports more is still served.
constexpr double kLongestBufferSeconds = 0.2;
// A piece plays game time this long before it is rendered, so that a tone given by a pass that
// runs a refresh late still lies ahead of it.
constexpr int64_t kLeadMicros = 40000;
// Passes that run back to back feed the stream this often, as a rest would.
constexpr int64_t kFeedEveryMicros = 10000;
// A context that has not run for this long (not allowed yet, or suspended by the browser) takes no
// tones: they would pile up and all sound at once when it runs again.
constexpr int64_t kStoppedMicros = 500000;

struct Audio {
    bool tried = false;
    int rate = 0;
    std::unique_ptr<ToneStream> stream;
    PieceSchedule schedule;
    int64_t ranAt = 0;  // real time the context was last seen running (or was made)
    int64_t fedAt = 0;  // real time of the last feed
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
        Module.audioStats = {pieces: 0, late: 0, shifts: 0, longestGapMs: 0};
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
// The context's own processing buffer in seconds (Chromium's grows with the device's latency).
EM_JS(double, page_audio_buffer, (), { return Module.audio.baseLatency || 0; });
EM_JS(void, page_audio_play, (const float* samples, int frames, int rate, double startFrame), {
    const c = Module.audio;
    const buffer = c.createBuffer(1, frames, rate);
    buffer.copyToChannel(HEAPF32.subarray(samples >> 2, (samples >> 2) + frames), 0);
    const source = c.createBufferSource();
    source.buffer = buffer;
    source.connect(c.destination);
    const when = startFrame / rate;
    if (when < c.currentTime) Module.audioStats.late += 1;
    source.start(when);
    Module.audioStats.pieces += 1;
});
EM_JS(void, page_audio_shifts, (double shifts, double longestGapMs), {
    Module.audioStats.shifts = shifts;
    Module.audioStats.longestGapMs = longestGapMs;
});
// With ?log=1 the page keeps every tone it is given, for a test to check a recording against.
EM_JS(void, page_tone_log, (double start, double length, int frequency), {
    if (Module.toneLog) Module.toneLog.push([start, length, frequency]);
});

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
    audio.stream = std::make_unique<ToneStream>(rate, kLeadMicros);
    audio.ranAt = realMicros();
}

bool audioSounding() { return audio.stream && !audio.stream->idleFor(0); }

void feedAudio() {
    if (!audio.stream) return;
    const double clock = page_audio_clock();
    const int64_t realNow = realMicros();
    audio.fedAt = realNow;
    if (clock < 0) return;
    audio.ranAt = realNow;
    const double rate = audio.rate;
    const double buffer = std::min(page_audio_buffer(), kLongestBufferSeconds);
    const auto ahead = static_cast<int64_t>(std::ceil((static_cast<double>(kAheadMicros) / 1e6 + buffer) * rate));
    const int64_t from = audio.stream->position();
    const int64_t shifts = audio.schedule.shifts;
    const PiecePlace p = nextPiece(audio.schedule, from, static_cast<int64_t>(std::floor(clock * rate)), ahead,
                                   audio.stream->idleFor(0));
    if (audio.schedule.shifts != shifts)
        page_audio_shifts(static_cast<double>(audio.schedule.shifts), static_cast<double>(audio.schedule.longestGap) * 1000 / rate);
    if (p.frames == 0) return;
    // The piece's first sample is processed when the context's clock reaches it; it carries the
    // game time of that moment less the stretch it is rendered ahead.
    const double processedIn = (static_cast<double>(p.start) / rate - clock) * 1e6;
    const int64_t renderedAt = realNow + static_cast<int64_t>(processedIn) - static_cast<int64_t>(static_cast<double>(ahead) * 1e6 / rate);
    audio.piece.resize(static_cast<size_t>(p.frames));
    audio.stream->render(audio.piece.data(), static_cast<int>(p.frames), renderedAt);
    if (std::all_of(audio.piece.begin(), audio.piece.end(), [](float v) { return v == 0.0f; })) return;
    page_audio_play(audio.piece.data(), static_cast<int>(p.frames), audio.rate, static_cast<double>(p.start));
}

void keepAudioFed() {
    if (audio.stream && realMicros() - audio.fedAt >= kFeedEveryMicros) feedAudio();
}

}  // namespace webhost

namespace host {

void playTone(const ToneEvent& e) {
    if (!audio.stream || webhost::realMicros() - audio.ranAt > kStoppedMicros) return;
    audio.stream->push(e);
    if (!e.silent) page_tone_log(static_cast<double>(e.start), static_cast<double>(e.length), e.frequency);
}

}  // namespace host
