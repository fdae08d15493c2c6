// A whole game played headless with scripted answers, start to BEENDEN, leaves exactly the lines
// its exercises make in the learning record: the problem, the answers typed to it so far, the try,
// the seconds to the answer, the points and the bonus, stamped by the host's wall clock.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/main_program.h"
#include "gameplay_support.h"
#include "hosts/headless/headless.h"
#include "machine/random.h"
#include "record/record_line.h"

namespace {

constexpr int kPause = 500;
constexpr int kIconX = 300;
constexpr int kIconY = 200;
constexpr int kFogX = 100;
constexpr int kFogY = 300;
// The catch sound ends on this pitch; the problem is drawn as its last tone starts.
constexpr int kLastCatchPitch = 1195 + 500;

// One caught icon's exercise, and the line it must leave.
struct Exercise {
    char op;
    int a, b;
    const char* typed;
    int64_t thinkMs;      // from the problem on the screen to the first digit
    const char* answers;  // antworten
    int attempt;
    bool right;
    int before, after;
    bool bonus;
    int keys;  // keys that end its feedback: praise or result, the try-again box, two bonus messages
};

// Tries of one problem come again (6*7 after a wrong answer, typed with a leading zero; 12+5 three
// times, its second try the third wrong answer in a row), and the tenth point brings the bonus.
const std::vector<Exercise> kExercises = {
    {'+', 3, 4, "7", 2000, "7", 1, true, 0, 1, false, 1},
    {'*', 6, 7, "40", 4500, "40", 1, false, 1, 1, false, 1},
    {'*', 6, 7, "042", 3000, "40 042", 2, true, 1, 2, false, 1},
    {'+', 12, 5, "18", 6100, "18", 1, false, 2, 2, false, 1},
    {'*', 3, 3, "6", 1200, "6", 1, false, 2, 2, false, 1},
    {'+', 12, 5, "16", 2500, "18 16", 2, false, 2, 2, false, 2},
    {'+', 12, 5, "17", 1800, "18 16 17", 3, true, 2, 3, false, 1},
    {'+', 2, 2, "4", 900, "4", 1, true, 3, 4, false, 1},
    {'*', 5, 5, "25", 1500, "25", 1, true, 4, 5, false, 1},
    {'+', 1, 1, "2", 700, "2", 1, true, 5, 6, false, 1},
    {'*', 2, 3, "6", 1100, "6", 1, true, 6, 7, false, 1},
    {'+', 6, 2, "8", 1300, "8", 1, true, 7, 8, false, 1},
    {'*', 4, 4, "16", 2200, "16", 1, true, 8, 9, false, 1},
    {'+', 1, 8, "9", 3300, "9", 1, true, 9, 11, true, 3},
};

int resultOf(const Exercise& e) { return e.op == '+' ? e.a + e.b : e.a * e.b; }

// Every value the game draws: a missed icon and its fog first, then each caught icon's pass, the
// operator out of "+*", the operands (a plain product for *) and, for a right answer, the praise.
std::vector<float> scriptedDraws() {
    Draws draws;
    draws.idle(kPause - 1).icon(1, 1, kIconX, kIconY).fog(kFogX, kFogY);
    for (size_t i = 0; i < kExercises.size(); ++i) {
        const Exercise& e = kExercises[i];
        draws.idle(kPause - 2).icon(static_cast<int>(i % 2 == 0 ? 3 : 4), static_cast<int>(i + 2), kIconX, kIconY);
        if (e.op == '+')
            draws.then({drawing(1, 2), drawing(e.a, 100), drawing(e.b, 100 - e.a)});
        else
            draws.then({drawing(2, 2), drawing(1, 3), drawing(e.a, 10), drawing(e.b, 10)});
        if (e.right) draws.then({drawing(static_cast<int>(i % 10) + 1, 10)});
    }
    return draws.values;
}

bool exerciseShown(const pc::Display& d) { return pixelAt(d, 20, 180) == 15 && pixelAt(d, 620, 250) == 8; }

// The child: holds the button over the icon's place before it comes, so its first visible pass
// catches it, thinks, types, ends the feedback with keys, and quits after the last exercise. What
// the line must say about times is taken from what happened: the problem drawn with the catch
// sound's last tone, the answer given with the Enter key, the exercise over with the last key.
struct Child {
    enum class State { AwaitFog, AwaitExercise, InExercise, Done };
    State state = State::AwaitFog;
    std::unique_ptr<pc::Display> meadow;  // the game screen before the first icon
    size_t exercise = 0;
    std::vector<int64_t> shownMicros, answeredMs, endedMs;
    int64_t quitAt = 0;
    std::function<void()> onAnswer = [] {};

    void start() {
        meadow = std::make_unique<pc::Display>(*headless::surface());
        everyMs();
    }
    void everyMs() {
        const int64_t now = headless::nowMs();
        const pc::Display& d = *headless::surface();
        const bool fog = !sameRegion(d, *meadow, kFogX - 5, kFogY - 5, kFogX + 5, kFogY + 5);
        if (state == State::AwaitFog && fog) {
            holdOverTheIcon(now + 100);
            state = State::AwaitExercise;
        } else if (state == State::AwaitExercise && exerciseShown(d)) {
            answer(now);
        } else if (state == State::InExercise && !exerciseShown(d)) {
            state = State::AwaitExercise;
        }
        if (state != State::Done) headless::at(now + 1, [this] { everyMs(); });
    }
    void holdOverTheIcon(int64_t at) {
        headless::moveMouse(at, kIconX + 29, kIconY + 42);
        headless::setButtons(at, 1);
    }
    void answer(int64_t now) {
        onAnswer();
        const Exercise& e = kExercises[exercise];
        int64_t shown = -1;
        for (const host::ToneEvent& t : headless::tones())
            if (t.frequency == kLastCatchPitch) shown = t.start.count();
        shownMicros.push_back(shown);
        headless::setButtons(now + 1, 0);
        const int64_t typing = now + e.thinkMs;
        headless::typeText(typing, std::string(e.typed) + "\r");
        const int64_t enter = typing + 10 * static_cast<int64_t>(std::string(e.typed).size());
        answeredMs.push_back(enter);
        // Each key well after the sound and box before it, so that each ends a wait that is already on.
        int64_t key = enter;
        for (int k = 0; k < e.keys; ++k) headless::typeKey(key += 1500, " ");
        endedMs.push_back(key);
        state = State::InExercise;
        if (++exercise < kExercises.size()) {
            holdOverTheIcon(key + 300);
        } else {
            quitAt = key + 300;
            headless::click(quitAt, 60, 463);
            state = State::Done;
        }
    }
};

// The wall clock's stamp at the game time, from 16:00:00 on 2 March 2026 at +01:00.
std::string stampAt(int64_t ms) {
    const int64_t s = ms / 1000;
    char text[40];
    std::snprintf(text, sizeof text, "2026-03-02T%02d:%02d:%02d+01:00", static_cast<int>(16 + s / 3600),
                  static_cast<int>(s / 60 % 60), static_cast<int>(s % 60));
    return text;
}

TEST(WholeGameRecord, EveryExerciseOfAGameLeavesItsLine) {
    headless::reset();
    headless::setStartDate(2026, 3, 2, 60);
    headless::setStartSeconds(16 * 3600);
    headless::setTimeLimit(10 * 60 * 1000);
    ScratchDir dir;
    dir.copyAllRunFiles();
    dir.writeFile("wuppika.set", std::to_string(kPause) + "\r\n50\r\n+*\r\n100\r\n");
    scriptRandom(scriptedDraws());
    Child child;
    headless::typeKey(300, " ");
    headless::at(400, [&] { child.start(); });

    testing::internal::CaptureStderr();
    const int status = runMainProgram("wuppika.set", host::WindowMode::Fullscreen, "verlauf.csv");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(headless::timedOut());
    ASSERT_TRUE(child.meadow && !exerciseShown(*child.meadow)) << "the meadow must not look like an exercise";
    ASSERT_EQ(child.exercise, kExercises.size()) << "every icon came and was caught";
    EXPECT_EQ(headless::nowMs(), child.quitAt);

    std::string expected = std::string(kRecordHeader) + "\n";
    for (size_t i = 0; i < kExercises.size(); ++i) {
        const Exercise& e = kExercises[i];
        ASSERT_GE(child.shownMicros[i], 0) << "the catch sound of exercise " << i;
        const int64_t millis = (child.answeredMs[i] * 1000 - child.shownMicros[i]) / 1000;
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%lld.%03lld", static_cast<long long>(millis / 1000),
                      static_cast<long long>(millis % 1000));
        expected += stampAt(child.endedMs[i]) + ",2026-03-02T16:00:00+01:00," + std::to_string(e.a) + e.op +
                    std::to_string(e.b) + "=," + e.op + "," + std::to_string(resultOf(e)) + ",100," + e.answers +
                    "," + std::to_string(e.attempt) + "," + (e.right ? "1" : "0") + "," + seconds + "," +
                    std::to_string(e.before) + "," + std::to_string(e.after) + "," + (e.bonus ? "1" : "0") + "\n";
    }
    EXPECT_EQ(dir.readFile("verlauf.csv"), expected);
}

// What the child saw at each answer and heard through the game.
struct Played {
    std::vector<std::unique_ptr<pc::Display>> screens;
    std::vector<host::ToneEvent> tones;
    int status = -1;
};

Played play(const ScratchDir& dir, const std::string& recordFile) {
    headless::reset();
    dir.writeFile("wuppika.set", std::to_string(kPause) + "\r\n50\r\n+*\r\n100\r\n");
    scriptRandom(scriptedDraws());
    Played played;
    Child child;
    child.onAnswer = [&] { played.screens.push_back(std::make_unique<pc::Display>(*headless::surface())); };
    headless::typeKey(300, " ");
    headless::at(400, [&] { child.start(); });
    played.status = runMainProgram("wuppika.set", host::WindowMode::Fullscreen, recordFile);
    EXPECT_EQ(child.exercise, kExercises.size());
    played.tones = headless::tones();
    return played;
}

TEST(WholeGameRecord, ARecordChangesNothingTheChildSeesOrHears) {
    ScratchDir dir;
    dir.copyAllRunFiles();
    const Played without = play(dir, "");
    const Played with = play(dir, "verlauf.csv");
    EXPECT_EQ(without.status, 0);
    EXPECT_EQ(with.status, 0);
    ASSERT_EQ(with.screens.size(), without.screens.size());
    for (size_t i = 0; i < with.screens.size(); ++i)
        EXPECT_TRUE(sameRegion(*with.screens[i], *without.screens[i], 0, 0, 639, 479)) << "the screen of exercise " << i;
    ASSERT_EQ(with.tones.size(), without.tones.size());
    for (size_t i = 0; i < with.tones.size(); ++i) {
        const host::ToneEvent& a = with.tones[i];
        const host::ToneEvent& b = without.tones[i];
        ASSERT_TRUE(a.start == b.start && a.length == b.length && a.frequency == b.frequency && a.silent == b.silent)
            << "tone " << i;
    }
}

// The files in the folder beside the delivered ones.
std::vector<std::string> madeFiles(const ScratchDir& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".fnt" && ext != ".ico" && ext != ".ega" && ext != ".bld" && ext != ".set")
            names.push_back(entry.path().filename().string());
    }
    return names;
}

TEST(WholeGameRecord, OnlyAGameWithARecordMakesAFile) {
    ScratchDir dir;
    dir.copyAllRunFiles();
    EXPECT_EQ(play(dir, "").status, 0);
    EXPECT_EQ(madeFiles(dir), std::vector<std::string>{});
    EXPECT_EQ(play(dir, "verlauf.csv").status, 0);
    EXPECT_EQ(madeFiles(dir), std::vector<std::string>{"verlauf.csv"});
}

}  // namespace
