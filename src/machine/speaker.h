#pragma once
// The speaker: single tones and music-macro-language texts, in foreground or background mode.
#include <cstdint>
#include <string_view>

#include "platform/game_time.h"

constexpr int kSpeakerQueueEntries = 32;

// A tone of frequency Hz for ticks clock ticks; foreground waits for earlier sound, background queues.
void tone(int16_t frequency, float ticks);
// Plays a music text (notes, O, <, >, L, T, P, '.', '#', MB, ML, MS; blanks and lower case allowed).
void playMusic(std::string_view text);
// Game time at which every sound given so far has ended.
Micros speakerBusyUntil();
// Back to the start state: foreground, tempo 120, length 4, octave 4, normal, nothing queued.
void resetSpeaker();
