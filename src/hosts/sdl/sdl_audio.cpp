// The speaker's output: SDL's audio callback pulls the samples of a ToneStream, which places the
// tones by the device's consumed samples against the real clock (game time follows it). The game
// thread only appends to the stream's lock-free queue; the callback never waits for it.
#include <atomic>
#include <cstdio>
#include <memory>
#include <string_view>

#include "hosts/common/tone_stream.h"
#include "platform/host.h"
#include "hosts/sdl/sdl_internal.h"

namespace {

constexpr int kWantedRate = 48000;
constexpr Uint16 kBufferFrames = 1024;
// Covers a pass that runs one refresh late, the block the device asks for at once, and the drift
// the stream is allowed before it is shifted back.
constexpr Micros kLead = std::chrono::milliseconds(75);
// After this long without a sound the device rests: an idle game does no audio work.
constexpr Micros kRestAfter = std::chrono::seconds(2);

struct Audio {
    bool attempted = false;
    SDL_AudioDeviceID device = 0;
    std::unique_ptr<ToneStream> stream;
    bool sdlThread = false;          // SDL's own audio thread calls back (every driver but PipeWire)
    std::atomic<bool> quiet{false};  // raised by the callback once nothing has sounded for a while
    bool resting = false;            // game thread: the device is paused, and on SDL's thread held
};

Audio audio;

void trace(const char* what) {
    if (sdlhost::tracing()) std::fprintf(stderr, "audio %s %lld\n", what, static_cast<long long>(sdlhost::realMicros().count()));
}

void SDLCALL fill(void*, Uint8* bytes, int length) {
    ToneStream& stream = *audio.stream;
    stream.render(reinterpret_cast<float*>(bytes), length / static_cast<int>(sizeof(float)), sdlhost::realMicros());
    if (!stream.idleFor(kRestAfter)) return;
    // The flag goes up before the queue is looked at again, and the game thread lowers it after
    // queueing: a tone given meanwhile either lowers it here or after, so the game thread never
    // rests the device with a tone waiting.
    audio.quiet.store(true);
    std::atomic_thread_fence(std::memory_order_seq_cst);
    if (!stream.idleFor(kRestAfter)) audio.quiet.store(false);
}

void wake() {
    if (!audio.resting) return;
    audio.resting = false;
    SDL_PauseAudioDevice(audio.device, 0);
    if (audio.sdlThread) SDL_UnlockAudioDevice(audio.device);
    trace("awake");
}

}  // namespace

namespace sdlhost {

void ensureAudio() {
    if (audio.attempted) return;
    audio.attempted = true;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) return;
    // The dummy driver would only burn a thread on samples nobody hears.
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!driver || std::string_view(driver) == "dummy") return;
    SDL_AudioSpec want{};
    want.freq = kWantedRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = kBufferFrames;
    want.callback = fill;
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) return;
    audio.stream = std::make_unique<ToneStream>(have.freq, kLead);
    audio.device = device;
    audio.sdlThread = std::string_view(driver) != "pipewire";
    SDL_PauseAudioDevice(device, 0);
}

void restQuietAudio() {
    if (audio.resting || !audio.quiet.load()) return;
    // Waits for a callback that is running, which may yet lower the flag.
    SDL_LockAudioDevice(audio.device);
    if (audio.quiet.load()) {
        SDL_PauseAudioDevice(audio.device, 1);
        audio.resting = true;
        trace("resting");
    }
    // SDL's own audio thread takes this lock for every block, paused or not: held, it sleeps until
    // the next tone. Paused alone, it would go on writing silence, waking 47 times a second.
    // PipeWire's thread is left free: it serves the whole sound server's graph.
    if (!audio.resting || !audio.sdlThread) SDL_UnlockAudioDevice(audio.device);
}

bool audioAwake() { return audio.device != 0 && !audio.resting; }

void endAudio() {
    if (audio.device == 0) return;
    // A resting device is held already (on SDL's own thread).
    const bool held = audio.resting && audio.sdlThread;
    if (sdlhost::audioClosedAtTheEnd()) {
        // SDL's thread has to take the lock once more to see the close.
        if (held) SDL_UnlockAudioDevice(audio.device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audio.stream.reset();
    } else if (!held) {
        // A close would wait two of the device's buffers for them to drain, over 40 ms (66 ms after
        // a window manager's close); held, the device costs the end nothing.
        SDL_LockAudioDevice(audio.device);
    }
    audio.device = 0;
    audio.resting = false;
}

}  // namespace sdlhost

namespace host {

void playTone(const ToneEvent& e) {
    if (e.silent || e.frequency <= 0 || e.length <= Micros(0)) return;
    // With WUPPIKA_TRACE=1 every tone is written out, so that a recording can be checked against it.
    if (sdlhost::tracing())
        std::fprintf(stderr, "tone %lld %lld %d\n", static_cast<long long>(e.start.count()), static_cast<long long>(e.length.count()),
                     e.frequency);
    sdlhost::ensureAudio();
    if (!audio.stream) return;
    audio.stream->push(e);
    std::atomic_thread_fence(std::memory_order_seq_cst);
    audio.quiet.store(false);
    wake();
}

}  // namespace host
