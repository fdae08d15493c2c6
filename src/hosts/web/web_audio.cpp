// The speaker's output through Web Audio: a ToneStream renders the stream in the page's own thread
// a little ahead of now, and each piece is scheduled at its place on the audio context's clock, so
// rhythms stay sample-exact however the passes that asked for the tones were batched. The stream's
// samples follow the page's real clock here, which game time follows. While nothing sounds,
// nothing is scheduled.
#include <emscripten.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "hosts/common/tone_stream.h"
#include "platform/host.h"
#include "hosts/web/web_internal.h"

namespace {

// The stream is rendered this far ahead of now at each wake.
constexpr int64_t kAheadMicros = 30000;
// A piece plays game time this long before it is rendered, so that a tone given by a pass that
// runs a refresh late still lies ahead of it; a tone then sounds the lead and the ahead after its
// game time.
constexpr int64_t kLeadMicros = 50000;

struct Audio {
    bool tried = false;
    int rate = 0;
    std::unique_ptr<ToneStream> stream;
    int64_t streamStart = 0;  // real time of stream sample 0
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
        return Module.audio.sampleRate | 0;
    } catch (e) {
        return 0;
    }
});
// Where the context's clock stands at the page's real time 0: from the heard output's time stamp
// where the browser gives one, so that a piece scheduled at time T is heard at real time T.
EM_JS(void, page_audio_anchor, (double originMillis), {
    const c = Module.audio;
    const ts = c.getOutputTimestamp ? c.getOutputTimestamp() : null;
    const heard = ts && ts.performanceTime > 0 ? ts.contextTime + (performance.now() - ts.performanceTime) / 1000
                                               : c.currentTime;
    Module.audioAnchor = heard - (performance.now() - originMillis) / 1000;
});
EM_JS(void, page_audio_play, (const float* samples, int frames, int rate, double realSeconds), {
    const c = Module.audio;
    const buffer = c.createBuffer(1, frames, rate);
    buffer.copyToChannel(HEAPF32.subarray(samples >> 2, (samples >> 2) + frames), 0);
    const source = c.createBufferSource();
    source.buffer = buffer;
    source.connect(c.destination);
    source.start(Math.max(c.currentTime, Module.audioAnchor + realSeconds));
    Module.audioPieces = (Module.audioPieces || 0) + 1;
});

int64_t sampleAt(int64_t real) { return (real - audio.streamStart) * audio.rate / 1000000; }

}  // namespace

namespace webhost {

void startAudio() {
    if (audio.tried) return;
    audio.tried = true;
    const int rate = page_audio_open();
    if (rate <= 0) return;
    audio.rate = rate;
    audio.stream = std::make_unique<ToneStream>(rate, kLeadMicros);
    audio.streamStart = realMicros();
    page_audio_anchor(pageOriginMillis());
}

bool audioSounding() { return audio.stream && !audio.stream->idleFor(0); }

void feedAudio() {
    if (!audio.stream) return;
    const int64_t now = realMicros();
    const int64_t target = sampleAt(now + kAheadMicros);
    const int64_t from = audio.stream->position();
    if (target <= from) return;
    // The context's clock drifts against the page's: it is looked at again while all is silent.
    if (audio.stream->idleFor(0)) page_audio_anchor(pageOriginMillis());
    audio.piece.resize(static_cast<size_t>(target - from));
    audio.stream->render(audio.piece.data(), static_cast<int>(audio.piece.size()), now);
    if (std::all_of(audio.piece.begin(), audio.piece.end(), [](float v) { return v == 0.0f; })) return;
    const double realSeconds = (static_cast<double>(audio.streamStart) + static_cast<double>(from) * 1e6 / audio.rate) / 1e6;
    page_audio_play(audio.piece.data(), static_cast<int>(audio.piece.size()), audio.rate, realSeconds);
}

}  // namespace webhost

namespace host {

void playTone(const ToneEvent& e) {
    if (audio.stream) audio.stream->push(e);
}

}  // namespace host
