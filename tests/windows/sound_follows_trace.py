#!/usr/bin/python3
"""Checks a recording of the game's sound (mono 32-bit floats, from a pulseaudio null sink) against
the tones the game gave (the "tone START LENGTH FREQUENCY" lines WUPPIKA_TRACE=1 writes, in game
microseconds): every run of tones sounds in the recording at its time after the run before, and
nothing sounds where the game gave no tone.

  sound_follows_trace.py RECORDING.f32 RATE TRACE

The recording starts at some unknown moment of the game: the first run places it. Prints what it
found; exits 1 on a run missing or a sound the game did not give."""
import array
import sys

THRESHOLD = 0.05       # a sample louder than this is sound
BIN = 0.01             # seconds: the recording is judged in hundredths
RUN_GAP = 0.03         # tones closer than this are one run
TOLERANCE = 0.1        # how far a run may sound from its time after the run before
DECAY = 0.15           # how long a run may ring on after its last tone


def runs_of(trace):
    tones = []
    for line in open(trace, encoding="utf-8", errors="replace"):
        fields = line.split()
        if len(fields) == 4 and fields[0] == "tone":
            start, length = int(fields[1]) / 1e6, int(fields[2]) / 1e6
            tones.append((start, start + length))
    runs = []
    for start, end in sorted(tones):
        if runs and start <= runs[-1][1] + RUN_GAP:
            runs[-1][1] = max(runs[-1][1], end)
        else:
            runs.append([start, end])
    return runs


def main():
    samples = array.array("f")
    with open(sys.argv[1], "rb") as f:
        samples.frombytes(f.read())
    rate = int(sys.argv[2])
    runs = runs_of(sys.argv[3])
    loud = sorted({round(i / rate / BIN) * BIN for i, s in enumerate(samples) if abs(s) > THRESHOLD})
    if not runs or not loud:
        print(f"{len(runs)} runs of tones traced, {len(loud)} hundredths of sound recorded")
        return 1
    offset = loud[0] - runs[0][0]  # recording time of a game time
    missing = []
    heard = []
    for start, end in runs:
        near = [t for t in loud if start + offset - TOLERANCE <= t <= end + offset + TOLERANCE]
        if not near:
            missing.append(start)
            continue
        offset = near[0] - start  # the next run is placed after this one
        heard.append((near[0], end - start + near[0] + DECAY))
    stray = [t for t in loud if not any(a - BIN <= t <= b for a, b in heard)]
    print(f"{len(runs)} runs of tones traced, {len(runs) - len(missing)} heard in place; "
          f"{len(stray)} hundredths of sound the game gave no tone for")
    if missing:
        print("missing runs at game seconds:", " ".join(f"{t:.3f}" for t in missing[:10]))
    if stray:
        print("stray sound at recording seconds:", " ".join(f"{t:.2f}" for t in stray[:10]))
    return 1 if missing or stray else 0


if __name__ == "__main__":
    sys.exit(main())
