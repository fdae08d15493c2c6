// Checks a recording of the real game's sound against the tones the game gave: every run of tones
// (tones right behind each other) is rendered alone by the speaker's synthesiser and looked for in
// the recording; each must be there whole (correlation), in order and at its time relative to the
// run before it. Every wrong-answer sweep must fall from high to low in the recording.
// Usage: wuppika_sound_check recording.f32 trace.log [rate, default 48000]
// The recording is mono 32-bit floats (SDL's disk audio driver); the trace holds the lines
// "tone START LENGTH FREQUENCY" (game microseconds, Hz) that WUPPIKA_TRACE=1 writes, and
// "audio resting TIME" where the device rested: the recording has no samples for that stretch, so
// the run after it is looked for by its onset, as the first one is.
// The recording ends when the game is ended, which may be in the middle of a sound: the runs from
// the first that would reach into the recording's last quarter second on are not judged. Only the
// end may be cut so: those runs must reach to within a second of the last sound's start.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/common/synth.h"
#include "pitch_track.h"

namespace {

struct Tone {
    int64_t start = 0;
    int64_t length = 0;
    int frequency = 0;
};

struct Run {
    std::vector<Tone> tones;
    bool afterRest = false;
    int64_t start() const { return tones.front().start; }
    int64_t end() const { return tones.back().start + tones.back().length; }
};

constexpr float kOnset = 0.01f;         // a level that only sound reaches, never a decayed tail
constexpr double kMinCorrelation = 0.9;
constexpr double kOverlapCorrelation = 0.5;  // for a run that starts within 20 ms of the one before
constexpr int64_t kEndMarginMicros = 250000;  // more than the stream's shifts between runs
constexpr int64_t kEdgeMicros = 1000000;

std::vector<float> readSamples(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> s(bytes.size() / sizeof(float));
    std::copy_n(bytes.data(), s.size() * sizeof(float), reinterpret_cast<char*>(s.data()));
    return s;
}

std::vector<Run> readRuns(const char* path) {
    std::ifstream in(path);
    std::vector<Run> runs;
    std::string line;
    bool rested = false;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string word, what;
        Tone t;
        if (!(words >> word)) continue;
        if (word == "audio" && words >> what && what == "resting") rested = true;
        if (word != "tone" || !(words >> t.start >> t.length >> t.frequency)) continue;
        if (runs.empty() || runs.back().end() != t.start || rested) runs.emplace_back();
        if (rested) runs.back().afterRest = true;
        rested = false;
        runs.back().tones.push_back(t);
    }
    return runs;
}

std::vector<float> renderAlone(const Run& run, int rate, size_t samples) {
    ToneSynth synth(rate);
    std::vector<float> out(samples);
    size_t next = 0;
    // Tones are handed over block by block, as the stream does: the synthesiser holds a few hundred.
    for (size_t at = 0; at < samples; at += 1024) {
        const int n = static_cast<int>(std::min<size_t>(1024, samples - at));
        for (; next < run.tones.size() && synth.hasRoom(); ++next) {
            const Tone& t = run.tones[next];
            const double start = static_cast<double>(t.start - run.start()) * rate / 1e6;
            if (start >= static_cast<double>(at + static_cast<size_t>(n))) break;
            synth.play(start, static_cast<double>(t.length) * rate / 1e6, t.frequency);
        }
        synth.render(out.data() + at, n);
    }
    return out;
}

double correlation(const std::vector<float>& ref, const std::vector<float>& rec, int64_t at) {
    if (at < 0 || static_cast<size_t>(at) + ref.size() > rec.size()) return -1;
    double rx = 0, rr = 0, xx = 0;
    for (size_t k = 0; k < ref.size(); ++k) {
        const double x = rec[static_cast<size_t>(at) + k];
        rx += ref[k] * x;
        rr += static_cast<double>(ref[k]) * ref[k];
        xx += x * x;
    }
    return rr > 0 && xx > 0 ? rx / std::sqrt(rr * xx) : 0;
}

// The best correlation for positions from..to, every `step` samples.
std::pair<int64_t, double> bestIn(const std::vector<float>& ref, const std::vector<float>& rec, int64_t from, int64_t to,
                                  int64_t step) {
    std::pair<int64_t, double> best{from, -2};
    for (int64_t p = from; p <= to; p += step) {
        const double c = correlation(ref, rec, p);
        if (c > best.second) best = {p, c};
    }
    return best;
}

size_t firstAbove(const std::vector<float>& s, size_t from, size_t to) {
    for (size_t i = from; i < to && i < s.size(); ++i)
        if (std::abs(s[i]) > kOnset) return i;
    return to;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s recording.f32 trace.log [rate]\n", argv[0]);
        return 2;
    }
    const int rate = argc > 3 ? std::atoi(argv[3]) : 48000;
    const std::vector<float> rec = readSamples(argv[1]);
    const std::vector<Run> runs = readRuns(argv[2]);
    if (runs.empty() || rec.empty()) {
        std::fprintf(stderr, "nothing to check: %zu runs of tones, %zu samples\n", runs.size(), rec.size());
        return 1;
    }
    auto samplesOf = [rate](int64_t micros) { return static_cast<int64_t>(std::llround(static_cast<double>(micros) * rate / 1e6)); };

    size_t tones = 0, bad = 0, sweeps = 0, fallingSweeps = 0, rests = 0;
    int64_t prevFound = -1, prevEnd = 0;
    int64_t skipped = 0;  // samples the rests left out of the recording, as far as runs show it
    double maxShift = 0;
    std::vector<double> correlations;                 // of each run judged
    std::vector<std::pair<double, double>> timeline;  // game seconds, recording seconds
    const auto lastSample = static_cast<int64_t>(rec.size()) - samplesOf(kEndMarginMicros);
    size_t judged = runs.size();  // the runs before the first that the recording's end cuts
    for (size_t i = 0; i < runs.size(); ++i) {
        const Run& run = runs[i];
        const int64_t length = samplesOf(run.end() - run.start());
        const std::vector<float> ref = renderAlone(run, rate, static_cast<size_t>(length));
        // Where it should be: as far after the run before as the game put it; the stream may have
        // been shifted in the gap, by tens of milliseconds, or after a pause by more.
        const int64_t predicted = prevFound < 0 ? 0 : prevFound + samplesOf(run.start() - runs[i - 1].start());
        const int64_t earliest = prevFound < 0 ? 0 : prevEnd - samplesOf(2000);
        auto search = [&](int64_t reach) {
            const auto coarse = bestIn(ref, rec, std::max(predicted - reach, earliest), predicted + reach, 2);
            return bestIn(ref, rec, coarse.first - 2, coarse.first + 2, 1);
        };
        std::pair<int64_t, double> found;
        const bool byOnset = prevFound < 0 || run.afterRest;
        if (byOnset) {
            // The first run, or the first after a rest: its onset after the silence before it.
            const auto refOnset = static_cast<int64_t>(firstAbove(ref, 0, ref.size()));
            // A rest comes only after two seconds of silence on the stream: one second past the run
            // before, its fading ring is gone.
            const auto from = static_cast<size_t>(prevFound < 0 ? 0 : prevEnd + samplesOf(1000000));
            const auto onset = static_cast<int64_t>(firstAbove(rec, from, rec.size()));
            if (onset - refOnset + length > lastSample) {
                judged = i;
                break;
            }
            found = bestIn(ref, rec, onset - refOnset - 4, onset - refOnset + 4, 1);
            if (prevFound >= 0) {
                ++rests;
                skipped += predicted - found.first;
            }
        } else {
            if (predicted + length > lastSample) {
                judged = i;
                break;
            }
            // Clicks sound alike every quarter second: a wider search, which could take the wrong
            // one, only when nothing like the run is where it should be.
            found = search(samplesOf(30000));
            if (found.second < kOverlapCorrelation) found = search(samplesOf(400000));
        }
        // Right behind another sound the run shares the recording with that sound's fading ring.
        const bool overlaps = i > 0 && run.start() - runs[i - 1].end() < 20000;
        if (found.second < (overlaps ? kOverlapCorrelation : kMinCorrelation)) {
            ++bad;
            std::printf("run %zu (%zu tones from %d Hz at game %.3f s): correlation %.3f at %.3f s\n", i, run.tones.size(),
                        run.tones.front().frequency, run.start() / 1e6, found.second,
                        static_cast<double>(found.first) / rate);
        }
        if (prevFound >= 0) {
            if (found.first < earliest) {
                ++bad;
                std::printf("run %zu found before the end of the run before\n", i);
            }
            if (!byOnset) maxShift = std::max(maxShift, std::abs(static_cast<double>(found.first - predicted)) * 1000 / rate);
        }
        tones += run.tones.size();
        correlations.push_back(found.second);
        timeline.emplace_back(run.start() / 1e6, static_cast<double>(found.first + skipped) / rate);
        prevFound = found.first;
        prevEnd = found.first + length;

        // A wrong answer: 251 tones from 350 Hz down to 100 Hz, 0.05 ticks each.
        for (size_t j = 0; j + 251 <= run.tones.size(); ++j) {
            if (run.tones[j].frequency != 350 || run.tones[j + 250].frequency != 100) continue;
            ++sweeps;
            const int64_t at = found.first + samplesOf(run.tones[j].start - run.start());
            const int64_t span = samplesOf(run.tones[j + 250].start + run.tones[j + 250].length - run.tones[j].start);
            const std::vector<float> heard(rec.begin() + at, rec.begin() + at + span);
            const auto track = pitch::measured(heard, rate, static_cast<int>(span / 23));
            // A tone right before the sweep (a click) may hold the wave's first edge for its own
            // half period, so the first window can come out low.
            const double top = std::max(track[0], track[1]);
            bool falls = top > 290 && track.back() < 135;
            for (size_t w = 2; w < track.size(); ++w) falls = falls && track[w] <= track[w - 1] + 0.5 * rate / static_cast<double>(span / 23) + 1e-6;
            if (falls) ++fallingSweeps;
            std::printf("wrong answer at game %.1f s: heard from %.0f Hz to %.0f Hz%s\n", run.tones[j].start / 1e6,
                        top, track.back(), falls ? ", falling" : ", NOT falling:");
            if (!falls)
                for (double hz : track) std::printf(" %.0f", hz);
            if (!falls) std::printf("\n");
        }
    }
    if (judged < runs.size() && runs.back().start() - runs[judged].end() > kEdgeMicros) {
        ++bad;
        std::printf("the recording ends %.1f s of game time before the last sound\n",
                    (runs.back().start() - runs[judged].end()) / 1e6);
    }
    if (judged < 2) {
        std::printf("only %zu of %zu runs lie wholly in the recording\n", judged, runs.size());
        return 1;
    }
    // The recording's clock against game time: a line through the first and the last run.
    const double slope = (timeline.back().second - timeline.front().second) / (timeline.back().first - timeline.front().first);
    double residual = 0;
    for (const auto& [game, heard] : timeline)
        residual = std::max(residual, std::abs(heard - timeline.front().second - slope * (game - timeline.front().first)));
    const auto tenth = static_cast<std::ptrdiff_t>(judged / 10 + 1);
    std::printf("%zu runs, %zu tones over %.1f s of game time and %.1f s of recording\n", judged, tones,
                timeline.back().first - timeline.front().first, static_cast<double>(rec.size()) / rate);
    std::printf("runs the recording's end cuts, not judged: %zu\n", runs.size() - judged);
    std::printf("last run judged: at %.3f s of the recording, %.3f s long\n", static_cast<double>(prevFound) / rate,
                (runs[judged - 1].end() - runs[judged - 1].start()) / 1e6);
    std::printf("correlation with the synthesiser's own rendering: worst %.3f, first tenth %.4f, last tenth %.4f\n",
                *std::min_element(correlations.begin(), correlations.end()),
                std::accumulate(correlations.begin(), correlations.begin() + tenth, 0.0) / static_cast<double>(tenth),
                std::accumulate(correlations.end() - tenth, correlations.end(), 0.0) / static_cast<double>(tenth));
    std::printf("recording clock against game time: %.5f, largest departure from that line %.1f ms, "
                "largest shift against the run before %.1f ms\n", slope, residual * 1000, maxShift);
    std::printf("rests of the device: %zu (the runs after them found by their onset)\n", rests);
    std::printf("wrong answers: %zu, falling %zu; runs missing, cut or out of order: %zu\n", sweeps, fallingSweeps, bad);
    return bad == 0 && fallingSweeps == sweeps ? 0 : 1;
}
