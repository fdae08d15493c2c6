// Any text as music for the speaker, in both modes and after every other text: the notes keep to
// sane frequencies and lengths, and the speaker's time only moves forward.
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "machine/clock.h"
#include "machine/music.h"
#include "machine/speaker.h"
#include "hosts/headless/headless.h"

namespace {

constexpr Micros kLongestNote = std::chrono::seconds(60);  // a whole note at tempo 32, dotted

void checkNotes(std::string_view text, MusicState& state) {
    for (const MusicNote& n : parseMusic(text, state)) {
        if (n.frequency < 0 || n.frequency > 40000) broken("a note beyond any speaker");
        if (n.sounding < Micros(0) || n.silence < Micros(0)) broken("a negative length");
        if (n.sounding + n.silence > kLongestNote) broken("a note longer than the slowest whole note");
    }
    if (state.tempo < 32 || state.tempo > 255 || state.length < 1 || state.length > 64 || state.octave < 0 ||
        state.octave > 6)
        broken("the music state left its ranges");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    headless::reset();
    headless::setTimeLimit(INT64_MAX / 2000);  // a long text is hours of music: the host must not quit
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    MusicState fresh;
    checkNotes(text, fresh);
    MusicState background;
    background.background = true;
    checkNotes(text, background);
    checkNotes(text, background);  // the state the text left, as the next tune meets it

    // The text through the speaker twice: the second meets whatever mode the first left.
    for (int round = 0; round < 2; ++round) {
        const Micros before = speakerBusyUntil();
        playMusic(text);
        if (speakerBusyUntil() < before) broken("the speaker's time went back");
    }
    for (const host::ToneEvent& t : headless::tones())
        if (t.length < Micros(0) || (!t.silent && t.frequency <= 0)) broken("a tone the host cannot play");
    return 0;
}
