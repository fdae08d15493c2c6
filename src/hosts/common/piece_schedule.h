#pragma once
// Where the pieces of a sound stream go on an audio clock that plays buffers handed to it at given
// frames (Web Audio's context): stream sample p plays at context frame base + p, so pieces rendered
// one after another join sample for sample. The clock is read at each wake, and as much is rendered
// as reaches `ahead` frames past it. Pure arithmetic, no host library.
#include <algorithm>
#include <cstdint>

struct PieceSchedule {
    bool anchored = false;
    int64_t base = 0;          // context frame of stream sample 0
    int64_t shifts = 0;        // times a sounding stream had to move later (its place had passed)
    int64_t longestGap = 0;    // frames of silence such a move left inside a sound
};

struct PiecePlace {
    int64_t frames = 0;  // samples to render now; 0: nothing is due
    int64_t start = 0;   // context frame of the first of them
};

// The next piece for a stream at `position` when the context's clock reads frame `now`. A context
// processes in bursts, its clock jumping by a burst at a time, and takes a piece only before the
// burst that plays it begins: a piece must start at least `guard` frames (a burst) past the
// clock. When the stream's place lies closer (the first piece, a context that ran on while the
// page slept or stalled), the stream moves to the earliest frame the context can still play: a
// gap, never an overlap. `quiet`: nothing sounds, so a move is inaudible and not counted.
inline PiecePlace nextPiece(PieceSchedule& s, int64_t position, int64_t now, int64_t ahead, int64_t guard, bool quiet) {
    const int64_t earliest = now + guard;
    if (!s.anchored || s.base + position < earliest) {
        const int64_t moved = s.anchored ? earliest - (s.base + position) : 0;
        s.base = earliest - position;
        s.anchored = true;
        if (!quiet && moved > 0) {
            ++s.shifts;
            s.longestGap = std::max(s.longestGap, moved);
        }
    }
    const int64_t target = now + std::max(ahead, guard + 1) - s.base;
    return PiecePlace{std::max<int64_t>(0, target - position), s.base + position};
}
