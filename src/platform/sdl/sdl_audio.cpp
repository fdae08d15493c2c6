// The speaker's output: one mono float stream rendered by ToneSynth in SDL's audio thread.
// A tone is placed on the stream by its game time, so rhythms stay sample-exact however the passes
// that asked for the tones were batched.
#include <atomic>
#include <memory>
#include <string_view>

#include "platform/host.h"
#include "platform/sdl/sdl_internal.h"
#include "machine/synth.h"

namespace {

constexpr int kWantedRate = 48000;
constexpr Uint16 kBufferFrames = 1024;
// Covers a pass that runs one refresh late plus the buffer the device renders ahead.
constexpr int64_t kLatencyMicros = 50000;

struct Audio {
    bool attempted = false;
    SDL_AudioDeviceID device = 0;
    int rate = kWantedRate;
    std::unique_ptr<ToneSynth> synth;
    // Real time of stream sample 0. It is measured over the stream's first half second, taking the
    // earliest instant the callbacks allow: devices that fill their buffers first call back in a
    // burst. Then it stays fixed, so that the stream never shifts under a rhythm.
    std::atomic<int64_t> streamStart{0};
    std::atomic<bool> measuring{false};
};

Audio audio;

void SDLCALL fill(void*, Uint8* stream, int bytes) {
    ToneSynth& synth = *audio.synth;
    if (audio.measuring.load(std::memory_order_relaxed)) {
        const int64_t position = synth.position();
        const int64_t start = sdlhost::realMicros() - position * 1000000 / audio.rate;
        if (start < audio.streamStart.load(std::memory_order_relaxed)) audio.streamStart.store(start);
        if (position >= audio.rate / 2) audio.measuring.store(false);
    }
    synth.render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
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
    audio.rate = have.freq;
    audio.synth = std::make_unique<ToneSynth>(audio.rate);
    audio.device = device;
    audio.streamStart.store(realMicros());
    audio.measuring.store(true);
    SDL_PauseAudioDevice(device, 0);
}

void closeAudio() {
    if (audio.device != 0) SDL_CloseAudioDevice(audio.device);
    audio.device = 0;
    audio.synth.reset();
}

}  // namespace sdlhost

namespace host {

void playTone(const ToneEvent& e) {
    if (e.silent || e.frequency <= 0 || e.length <= 0) return;
    sdlhost::ensureAudio();
    if (!audio.synth) return;
    const double rate = audio.rate;
    const int64_t playAt = e.start + kLatencyMicros - audio.streamStart.load();
    audio.synth->schedule(static_cast<double>(playAt) * rate / 1e6, static_cast<double>(e.length) * rate / 1e6,
                          e.frequency);
}

}  // namespace host
