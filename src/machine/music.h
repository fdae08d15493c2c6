#pragma once
// The music macro language: a text becomes notes and rests under a state kept from text to text.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/game_time.h"

enum class Articulation { normal, legato, staccato };

// What a text leaves for the next one: mode, tempo, default length, octave and articulation.
struct MusicState {
    bool background = false;
    int tempo = 120;  // quarter notes a minute, 32..255
    int length = 4;   // default note length as 1/n of a whole note, 1..64
    int octave = 4;   // 0..6
    Articulation articulation = Articulation::normal;
};

// One note or rest: `sounding` at `frequency`, then `silence` quiet.
struct MusicNote {
    int frequency = 0;        // 0 for a rest
    Micros sounding{0};       // 0 for a rest
    Micros silence{0};
    bool background = false;  // the mode in force when the note comes
};

// The notes and rests of a text; the commands in it update the state.
std::vector<MusicNote> parseMusic(std::string_view text, MusicState& state);
// Frequency in Hz of a semitone (0 = C .. 11 = B) in an octave, rounded to whole Hz, halves up.
int noteFrequency(int semitone, int octave);
