#pragma once
// The speaker's sound: one square-wave oscillator with band-limited edges, through a speaker-like
// band-pass. Like the timer chip that drives a PC speaker, the wave keeps running from one tone to
// a tone that follows it directly, and a new pitch takes over at the wave's next edge; a rest stops
// the wave and the first tone after it starts cleanly.
#include <cstdint>
#include <memory>

// A mono stream of tones. Not shared between threads: one thread places tones and renders.
class ToneSynth {
public:
    explicit ToneSynth(int sampleRate = 48000);
    ~ToneSynth();
    ToneSynth(const ToneSynth&) = delete;
    ToneSynth& operator=(const ToneSynth&) = delete;

    // Adds the next tone at a fractional stream position, at or after position() and the end of the
    // tone before; a tone that starts exactly where the one before ends continues its wave.
    // A frequency the stream cannot carry (at or above half the sample rate) sounds as a rest.
    void play(double startSample, double lengthSamples, double frequency);
    // True while another tone can be added (a few hundred may wait for their turn).
    bool hasRoom() const;
    // The next frames of the stream, samples in -1..1; silence where no tone sounds.
    void render(float* out, int frames);
    // Stream position of the next sample render() produces.
    int64_t position() const;
    // True when nothing sounds, nothing waits and the filters have settled: rendering is then only
    // writing zeros.
    bool quiet() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};
