// A monkey plays the whole game for hours of game time: random pointer moves, clicks, keys and
// window closings from a seeded generator. The game must answer all along, leave every screen it
// opens, reach every screen, end cleanly and leave a complete settings file after every run.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "exercise/exercise.h"
#include "exercise/feedback.h"
#include "exercise/problems.h"
#include "machine/display.h"
#include "machine/font_table.h"
#include "machine/container.h"
#include "hosts/headless/headless.h"
#include "settings/settings.h"
#include "settings/settings_dialog.h"
#include "support/harness.h"
#include "ui/frames.h"
#include "ui/game_screen.h"
#include "ui/info_screens.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
#define WUPPIKA_SLOW_BUILD
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WUPPIKA_SLOW_BUILD
#endif
#endif

#if defined(WUPPIKA_SLOW_BUILD)
constexpr int64_t kGameHours = 1;  // the sanitizers make each pass several times slower
#else
constexpr int64_t kGameHours = 6;
#endif
constexpr int64_t kMsPerHour = 3600 * 1000;
constexpr int64_t kRunMs = 10 * 60 * 1000;    // one start of the game lasts at most this long
constexpr int64_t kSampleMs = 50;             // how often the screen is looked at
constexpr int64_t kLongestModalMs = 5 * 60 * 1000;  // no waiting screen outlasts the monkey longer
constexpr int64_t kLongestSoundMs = 10 * 1000;      // a quit waits at most for the foreground sound

enum class Screen { Intro, Game, Exercise, Praise, TryAgain, Bonus, Settings, Author, Pause };
constexpr std::array<const char*, 9> kScreenNames = {"intro",    "game",     "exercise", "praise", "try-again",
                                                     "bonus",    "settings", "author",   "pause"};

// What a screen draws: the pixels its drawing sets, found by drawing it over two backgrounds.
struct Look {
    Screen screen;
    std::vector<std::pair<size_t, uint8_t>> pixels;
};

// The surface as the screen shows it: while it waits for the player when it has a way out to
// script (`leave`, at the given game time), else as its drawing leaves it.
std::unique_ptr<pc::Display> drawnOver(uint8_t background, const std::function<void(pc::Display&)>& draw,
                                   const std::function<void(int64_t)>& leave) {
    auto d = std::make_unique<pc::Display>();
    d->pixels.fill(background);
    if (!leave) {
        draw(*d);
        return d;
    }
    auto shot = std::make_unique<pc::Display>();
    const int64_t t = headless::nowMs();
    headless::at(t + 50, [&] { *shot = *d; });
    leave(t + 60);
    draw(*d);
    return shot;
}

Look lookOf(Screen screen, const std::function<void(pc::Display&)>& draw,
            const std::function<void(int64_t)>& leave = nullptr) {
    const auto a = drawnOver(0, draw, leave);
    const auto b = drawnOver(13, draw, leave);
    Look look{screen, {}};
    for (size_t i = 0; i < a->pixels.size(); ++i)
        if (a->pixels[i] == b->pixels[i]) look.pixels.emplace_back(i, a->pixels[i]);
    return look;
}

// Keeps of each look only what no other look has (a pixel of the same colour at the same place),
// some 800 pixels of it: the exercise panel and the try-again box share most of their grey.
void keepWhatTellsThemApart(std::vector<Look>& looks) {
    std::vector<std::array<int, 16>> count(kScreenWidth * kScreenHeight, std::array<int, 16>{});
    for (const Look& look : looks)
        for (const auto& [i, colour] : look.pixels) ++count[i][colour];
    for (Look& look : looks) {
        std::vector<std::pair<size_t, uint8_t>> own;
        for (const auto& p : look.pixels)
            if (count[p.first][p.second] == 1) own.push_back(p);
        const size_t step = std::max<size_t>(1, own.size() / 800);
        look.pixels.clear();
        for (size_t i = 0; i < own.size(); i += step) look.pixels.push_back(own[i]);
    }
}

// Share of the look's pixels the surface shows: texts, values and the score differ a little.
double likeness(const pc::Display& d, const Look& look) {
    if (look.pixels.empty()) return 0;
    size_t same = 0;
    for (const auto& [i, colour] : look.pixels) same += d.pixels[i] == colour;
    return static_cast<double>(same) / static_cast<double>(look.pixels.size());
}

void pressKey(int64_t t, const char* key) { headless::typeKey(t, key); }

// The looks of the waiting screens, most specific first, and of the game screen and intro.
std::vector<Look> makeLooks() {
    headless::reset();
    static FontTable font;  // the font reference keeps pointing at it
    loadContainer("wuppika.fnt", font.bytes);
    setFontReference(font);
    const auto anyKey = [](int64_t t) { pressKey(t, " "); };
    std::vector<Look> looks;
    looks.push_back(lookOf(Screen::Bonus,
                           [](pc::Display& d) { drawOutlinedPanel(d, 225, Colour::LightGrey, "", Colour::Yellow); }));
    looks.push_back(lookOf(
        Screen::TryAgain, [](pc::Display& d) { showTryAgain(d, 20, 180, 600, 70, Colour::LightGrey); }, anyKey));
    looks.push_back(
        lookOf(Screen::Praise, [](pc::Display& d) { drawFeedbackBox(d, 20, 180, 600, 70, Colour::Magenta); }));
    looks.push_back(lookOf(Screen::Author, [](pc::Display& d) { showAuthorScreen(d, 10, 85, 500, 120); }, anyKey));
    looks.push_back(lookOf(
        Screen::Settings,
        [](pc::Display& d) {
            GameSettings s{"2000", "3000", "+-*:", "100"};
            SettingsFile file{"look.set", std::nullopt, false};
            runSettingsDialog(d, s, file, 10, 85, 400, 240);
        },
        [](int64_t t) { pressKey(t, "\r"); }));
    looks.push_back(lookOf(Screen::Pause, [](pc::Display& d) {
        drawStopSign(d, Bevel::Sunken);
        drawHintPanel(d, Colour::Blue, "PAUSE - weiter geht's mit einer Taste.", Colour::White);
    }));
    looks.push_back(lookOf(
        Screen::Exercise,
        [](pc::Display& d) {
            runExercise(d, Problem{1, 1, "+"}, rectSpanning(20, 180, 600, 70), Colour::LightGrey, ExerciseOutcome{});
        },
        [](int64_t t) {
            headless::typeText(t, "2\r");
            pressKey(t + 100, " ");
        }));
    looks.push_back(lookOf(Screen::Intro, [](pc::Display& d) { showIntroScreen(d); }, anyKey));
    // The playfield changes all the time (icons, fog): the game screen is its title and panel.
    looks.push_back(lookOf(Screen::Game, [](pc::Display& d) {
        int16_t score = 0;
        drawTitleBar(d);
        drawControlPanel(d, score);
    }));
    keepWhatTellsThemApart(looks);
    return looks;
}

// The screen the surface shows: the waiting screen it looks most like, else the game screen when
// its title bar and control panel are there. `known` is false for a surface that is neither.
Screen screenOf(const pc::Display& d, const std::vector<Look>& looks, bool& known) {
    const Look* best = nullptr;
    double bestShare = 0;
    for (const Look& look : looks) {
        const double share = likeness(d, look);
        if (look.screen != Screen::Game && share > bestShare) {
            best = &look;
            bestShare = share;
        }
    }
    // Texts, values and the score make a screen differ from its look a little, never this much.
    constexpr double kAlike = 0.85;
    known = true;
    if (bestShare >= kAlike) return best->screen;
    for (const Look& look : looks)
        if (look.screen == Screen::Game && likeness(d, look) >= kAlike) return Screen::Game;
    known = false;
    return Screen::Game;
}

// The monkey's hands: each action at a random gap, input of every kind the player has.
class Monkey {
public:
    explicit Monkey(uint32_t seed) : random_(seed) {}

    // Scripts the next action and the one after it, for as long as the game runs.
    void act(int64_t t) {
        const int kind = pick(100);
        if (kind < 35) {
            headless::moveMouse(t, pick(640), pick(480));
        } else if (kind < 60) {
            const auto [x, y] = clickPlace();
            headless::click(t, x, y, 1, 5 + pick(200));
        } else if (kind < 64) {
            headless::click(t, pick(640), pick(480), 2, 5 + pick(100));
        } else if (kind < 72) {
            // A sweep with the left button held catches any icon the pointer passes over.
            const int y = 80 + pick(330);
            headless::setButtons(t, 1);
            for (int step = 0; step <= 8; ++step) headless::moveMouse(t + 10 * step, 10 + 75 * step, y + pick(9) - 4);
            headless::setButtons(t + 90, 0);
        } else {
            headless::typeKey(t, key());
        }
        const int64_t next = t + 100 + pick(200);
        headless::at(next, [this, next] { act(next); });
    }

    // On the exercise screen, a short answer often: with the number range 1 every product and
    // quotient is 1, every difference 0.
    void answerSometimes(int64_t t) {
        if (pick(5) == 0) return;
        headless::typeText(t, (pick(4) == 0 ? std::to_string(pick(3)) : "1") + "\r", 5);
    }

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    std::pair<int, int> clickPlace() {
        // The buttons and the dialog's fields are small; half the clicks go where something is.
        struct Spot {
            int x, y;
        };
        constexpr Spot kSpots[] = {{300, 463}, {180, 463}, {385, 455}, {369, 305}, {65, 128}, {65, 143},
                                   {65, 158},  {65, 173},  {279, 125}, {359, 125}, {279, 140}, {359, 140},
                                   {279, 155}, {359, 155}, {279, 170}, {359, 170}, {279, 228}, {369, 228},
                                   {279, 243}, {369, 243}};
        // The quit button now and then: a run may end the way a child ends it.
        if (pick(3000) == 0) return {60, 463};
        if (pick(2) == 0) {
            const Spot s = kSpots[pick(static_cast<int>(std::size(kSpots)))];
            return {s.x + pick(5) - 2, s.y + pick(5) - 2};
        }
        // Elsewhere at random, but not on the quit button: a run should last.
        for (;;) {
            const int x = pick(640), y = pick(480);
            if (!(x < 130 && y >= 450)) return {x, y};
        }
    }

    std::string key() {
        const int kind = pick(20);
        if (kind < 8) return std::string(1, static_cast<char>('0' + pick(10)));
        if (kind < 11) return "\r";
        if (kind < 12) return "\x1b";
        if (kind < 14) return "\b";
        if (kind < 15) return " ";
        if (kind < 18) return std::string(1, static_cast<char>('a' + pick(26)));
        return std::string{'\0', static_cast<char>(0x3B + pick(10))};  // F1 to F10
    }

    std::mt19937 random_;
};

// What one run of the game met.
struct Watch {
    const std::vector<Look>* looks = nullptr;
    Monkey* monkey = nullptr;
    std::set<Screen>* seen = nullptr;
    Screen screen = Screen::Intro;
    int64_t since = 0;
    int64_t longestModal = 0;
    Screen longestModalScreen = Screen::Intro;
    int64_t lastSample = 0;
    int unknownSamples = 0;

    void sample(int64_t t) {
        bool known = false;
        const Screen now = screenOf(*headless::surface(), *looks, known);
        if (!known) ++unknownSamples;
        if (now != screen) {
            if (now == Screen::Exercise) monkey->answerSometimes(t + 50);
            screen = now;
            since = t;
        }
        seen->insert(now);
        if (now != Screen::Game && t - since > longestModal) {
            longestModal = t - since;
            longestModalScreen = now;
        }
        lastSample = t;
        const int64_t next = t + kSampleMs;
        headless::at(next, [this, next] { sample(next); });
    }
};

// The settings file the game leaves is whole: four values, each line ended by CR LF, nothing else.
void expectCompleteSettingsFile(const std::string& bytes) {
    GameSettings s;
    ASSERT_EQ(failureMessage([&] { s = parseSettings(bytes); }), "") << bytes;
    EXPECT_EQ(formatSettings(s), bytes);
}

TEST(MonkeySoak, HoursOfRandomPlayNeverStickAndReachEveryScreen) {
    ScratchDir dir;
    dir.copyAllRunFiles();
    const std::vector<Look> looks = makeLooks();
    std::set<Screen> seen;
    int64_t played = 0;
    int runs = 0;
    std::set<std::string> endings;  // how the runs ended
    // Small numbers make right answers likely enough for praise and bonus; short pauses bring many icons.
    const std::string starts[] = {"300\r\n2500\r\n*:\r\n1\r\n", "200\r\n1500\r\n-\r\n1\r\n",
                                  "2000\r\n3000\r\n+-*:\r\n100\r\n"};
    for (uint32_t seed = 1; played < kGameHours * kMsPerHour; ++seed, ++runs) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        headless::reset();
        headless::setTimeLimit(kRunMs);
        // Every third run starts afresh; the others go on with what the monkey set before.
        if (seed % 3 == 1) dir.writeFile("wuppika.set", starts[(seed / 3) % std::size(starts)]);
        Monkey monkey(seed);
        Watch watch{&looks, &monkey, &seen};
        headless::at(1, [&] { monkey.act(1); });
        // Every other run the player closes the window at some moment, whatever is on the screen.
        bool windowClosed = false;
        if (seed % 2 == 0) {
            const int64_t closeAt = 1000 + static_cast<int64_t>(seed * 7919u % (kRunMs - 1000));
            headless::at(closeAt, [&] { windowClosed = true; });
            headless::closeWindow(closeAt);
        }
        headless::at(kSampleMs, [&] { watch.sample(kSampleMs); });
        const auto [status, err] = runProgramCapturingStderr();
        const int64_t end = headless::nowMs();
        played += end;
        endings.insert(headless::timedOut() ? "time limit" : windowClosed ? "window closed" : "quit button");

        EXPECT_EQ(status, 0) << err;
        EXPECT_EQ(err, "");
        EXPECT_FALSE(headless::windowOpen());
        EXPECT_LE(end, kRunMs + kLongestSoundMs) << "the time limit's quit ends the game at once";
        EXPECT_GE(watch.lastSample + kSampleMs, end) << "the game kept waiting for input to the end";
        EXPECT_LT(watch.longestModal, kLongestModalMs)
            << kScreenNames[static_cast<size_t>(watch.longestModalScreen)] << " was never left";
        EXPECT_EQ(watch.unknownSamples, 0) << "a screen that is none of the game's";
        expectCompleteSettingsFile(dir.readFile("wuppika.set"));
        if (testing::Test::HasFailure()) break;
    }
    for (size_t s = 0; s < kScreenNames.size(); ++s)
        EXPECT_TRUE(seen.count(static_cast<Screen>(s))) << kScreenNames[s] << " was never reached";
    EXPECT_EQ(endings.size(), 3u) << "runs ended by the quit button, a closed window and the time limit";
    RecordProperty("game_minutes", static_cast<int>(played / 60000));
    RecordProperty("runs", runs);
}

}  // namespace
