#include "machine/music.h"

#include <algorithm>
#include <cmath>

namespace {

// Octave 6, C to B.
constexpr int kTopOctave[12] = {4186, 4435, 4699, 4978, 5274, 5588, 5920, 6272, 6645, 7040, 7459, 7902};

// Semitones above C of the letters A to G.
constexpr int kLetterSemitone[7] = {9, 11, 0, 2, 4, 5, 7};

constexpr double kMicrosPerMinute = 60e6;

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    // The next character that is not a blank, upper case; 0 at the end.
    char peek() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
        if (pos_ >= text_.size()) return 0;
        const char c = text_[pos_];
        return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    char take() {
        const char c = peek();
        if (c != 0) ++pos_;
        return c;
    }
    bool takeIf(char c) {
        if (peek() != c) return false;
        ++pos_;
        return true;
    }
    // The number that follows, or -1 if none; a long run of digits stays large instead of wrapping.
    int number() {
        if (peek() < '0' || peek() > '9') return -1;
        int value = 0;
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
            value = std::min(value * 10 + (text_[pos_] - '0'), 100000);
            ++pos_;
        }
        return value;
    }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

double soundingShare(Articulation a) {
    switch (a) {
        case Articulation::legato: return 1.0;
        case Articulation::staccato: return 0.75;
        case Articulation::normal: break;
    }
    return 0.875;
}

// A note or rest of 1/n of a whole note at the state's tempo, made half as long again when dotted.
MusicNote timed(int frequency, int n, bool dotted, const MusicState& s) {
    const double wholeMicros = 4 * kMicrosPerMinute / s.tempo;
    const double lengthMicros = wholeMicros / n * (dotted ? 1.5 : 1.0);
    MusicNote note;
    note.frequency = frequency;
    note.background = s.background;
    const Micros total(std::llround(lengthMicros));
    note.sounding = Micros(frequency > 0 ? std::llround(lengthMicros * soundingShare(s.articulation)) : 0);
    note.silence = total - note.sounding;
    return note;
}

void modeCommand(char c, MusicState& s) {
    switch (c) {
        case 'B': s.background = true; break;
        case 'L': s.articulation = Articulation::legato; break;
        case 'S': s.articulation = Articulation::staccato; break;
        default: break;  // an M-command not known here is skipped whole, so its letter is no note
    }
}

}  // namespace

int noteFrequency(int semitone, int octave) {
    // B# steps into the next octave; above octave 6 there is only that one step.
    if (semitone >= 12) {
        semitone -= 12;
        ++octave;
    }
    if (octave > 6) return kTopOctave[semitone] * 2;
    const int shift = 6 - octave;
    if (shift == 0) return kTopOctave[semitone];
    return (kTopOctave[semitone] + (1 << (shift - 1))) >> shift;
}

std::vector<MusicNote> parseMusic(std::string_view text, MusicState& s) {
    std::vector<MusicNote> notes;
    Reader r(text);
    while (char c = r.take()) {
        if (c >= 'A' && c <= 'G') {
            const int semitone = kLetterSemitone[c - 'A'] + (r.takeIf('#') ? 1 : 0);
            const bool dotted = r.takeIf('.');
            notes.push_back(timed(noteFrequency(semitone, s.octave), s.length, dotted, s));
        } else if (c == 'P') {
            const int n = r.number();
            if (n < 0) continue;
            const bool dotted = r.takeIf('.');
            notes.push_back(timed(0, std::clamp(n, 1, 64), dotted, s));
        } else if (c == 'O' || c == 'L' || c == 'T') {
            const int n = r.number();
            if (n < 0) continue;
            if (c == 'O') s.octave = std::clamp(n, 0, 6);
            if (c == 'L') s.length = std::clamp(n, 1, 64);
            if (c == 'T') s.tempo = std::clamp(n, 32, 255);
        } else if (c == '>') {
            s.octave = std::min(s.octave + 1, 6);
        } else if (c == '<') {
            s.octave = std::max(s.octave - 1, 0);
        } else if (c == 'M') {
            const char m = r.peek();
            if (m >= 'A' && m <= 'Z') modeCommand(r.take(), s);
        }
        // Anything else is skipped.
    }
    return notes;
}
