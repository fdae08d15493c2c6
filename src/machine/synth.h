#pragma once
// The speaker's sound for the real host: band-limited square waves through a speaker-like band-pass.
#include <cstdint>
#include <memory>

// A mono stream of tones. schedule() is called by the game thread, render() by the audio thread.
class ToneSynth {
public:
    explicit ToneSynth(int sampleRate = 48000);
    ~ToneSynth();
    ToneSynth(const ToneSynth&) = delete;
    ToneSynth& operator=(const ToneSynth&) = delete;

    // Places a square wave at a fractional stream position; the part already rendered is dropped.
    void schedule(double startSample, double lengthSamples, double frequency);
    // The next frames of the stream, samples in -1..1; silence where no tone sounds.
    void render(float* out, int frames);
    // Stream position of the next sample render() produces.
    int64_t position() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};
