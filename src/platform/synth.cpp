// Stub until its owner lands the real code.
#include "platform/synth.h"
struct ToneSynth::State { int64_t position = 0; };
ToneSynth::ToneSynth(int) : state_(std::make_unique<State>()) {}
ToneSynth::~ToneSynth() = default;
void ToneSynth::schedule(double, double, double) {}
// Fills the buffer with silence but still counts the frames: after two calls with 512 frames each,
// position() gives 1024.
void ToneSynth::render(float* out, int frames) { for (int i = 0; i < frames; ++i) out[i] = 0; state_->position += frames; }
int64_t ToneSynth::position() const { return state_->position; }
