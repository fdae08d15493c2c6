// A whole game played headless from start to quit, with scripted input and scripted draws: the
// regression guard for everything a child sees on the way. The child's steps and what the screen
// must show at each snapshot are tables.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/main_program.h"
#include "gameplay_support.h"
#include "hosts/headless/headless.h"
#include "machine/container.h"
#include "machine/display.h"
#include "machine/random.h"
#include "ui/game_screen.h"
#include "ui/info_screens.h"

namespace {

constexpr int kPause = 500;
constexpr int kIconX = 300;
constexpr int kIconY = 200;

enum class Kind { Missed, Right, Wrong };

struct Round {
    Kind kind;
    int icon, effect, a, b;
};

// One missed icon, then ten right answers (the tenth brings the bonus) with one wrong among them.
const std::vector<Round> kRounds = {
    {Kind::Missed, 1, 1, 0, 0}, {Kind::Right, 2, 3, 2, 3},  {Kind::Right, 3, 4, 4, 5},  {Kind::Wrong, 4, 5, 1, 1},
    {Kind::Right, 5, 1, 6, 2},  {Kind::Right, 6, 1, 1, 8},  {Kind::Right, 7, 3, 3, 3},  {Kind::Right, 8, 1, 5, 5},
    {Kind::Right, 9, 5, 7, 1},  {Kind::Right, 10, 4, 2, 2}, {Kind::Right, 11, 1, 9, 1}, {Kind::Right, 12, 3, 4, 4},
};

constexpr int kFogX = 100;
constexpr int kFogY = 300;

// Every value the game draws, in its order: the loop's four per pass, fog, problem and praise.
std::vector<float> scriptedDraws() {
    Draws draws;
    for (size_t r = 0; r < kRounds.size(); ++r) {
        const Round& round = kRounds[r];
        // The counter starts at 0, and at 1 after each icon.
        draws.idle(r == 0 ? kPause - 1 : kPause - 2).icon(round.effect, round.icon, kIconX, kIconY);
        if (round.kind == Kind::Missed) {
            draws.fog(kFogX, kFogY);
            continue;
        }
        draws.then({drawing(round.a, 10), drawing(round.b, 10 - round.a)});
        if (round.kind == Kind::Right) draws.then({drawing(static_cast<int>(r % 10) + 1, 10)});
    }
    return draws.values;
}

// What the child does once an icon has come; Shoot takes a snapshot named "roundN " + shot, Next
// (each round's last step) awaits the next icon, or clicks BEENDEN after the last round.
enum class Act { Shoot, ClickIcon, TypeAnswer, PressKey, Next };

struct Step {
    int64_t after;  // ms after the icon came
    Act act;
    const char* shot = "";
};

const std::vector<Step> kMissedSteps = {{400, Act::Shoot, "fog"}, {500, Act::Next}};
const std::vector<Step> kAnswerSteps = {{2, Act::ClickIcon},           {900, Act::Shoot, "problem"},
                                        {1000, Act::TypeAnswer},       {2900, Act::Shoot, "feedback"},
                                        {3000, Act::PressKey}};
// After the tenth point's praise: the two bonus messages, each ended by a key, then the fresh screen.
const std::vector<Step> kBonusSteps = {{4900, Act::Shoot, "bonus"},    {5000, Act::PressKey},
                                       {6900, Act::Shoot, "fog gone"}, {7000, Act::PressKey},
                                       {7500, Act::Shoot, "after"},    {7600, Act::Next}};

std::vector<Step> stepsOf(size_t round) {
    if (kRounds[round].kind == Kind::Missed) return kMissedSteps;
    std::vector<Step> steps = kAnswerSteps;
    if (round + 1 < kRounds.size())
        steps.push_back({3500, Act::Next});
    else
        steps.insert(steps.end(), kBonusSteps.begin(), kBonusSteps.end());
    return steps;
}

struct Snapshot {
    std::unique_ptr<pc::Display> screen;
    bool pointer = false;
};
using Snapshots = std::map<std::string, Snapshot>;

// The child at the game: waits for each icon at its place, then takes the round's steps.
struct Child {
    Snapshots shots;
    size_t round = 0;
    int64_t quitAt = 0;

    void shoot(const std::string& name) {
        shots[name] = Snapshot{std::make_unique<pc::Display>(*headless::surface()), headless::pointerShown()};
    }
    void awaitIcon() {
        if (sameRegion(*headless::surface(), *shots["game"].screen, kIconX, kIconY, kIconX + 58, kIconY + 84)) {
            headless::at(headless::nowMs() + 1, [this] { awaitIcon(); });
            return;
        }
        const int64_t came = headless::nowMs();
        const Round& r = kRounds[round];
        const std::string prefix = "round" + std::to_string(round) + " ";
        for (const Step& s : stepsOf(round)) {
            const int64_t at = came + s.after;
            switch (s.act) {
                case Act::Shoot:
                    headless::at(at, [this, name = prefix + s.shot] { shoot(name); });
                    break;
                case Act::ClickIcon:
                    headless::click(at, kIconX + 29, kIconY + 42);
                    break;
                case Act::TypeAnswer:
                    headless::typeText(at, std::to_string(r.a + r.b + (r.kind == Kind::Wrong ? 1 : 0)) + "\r");
                    break;
                case Act::PressKey:
                    headless::typeKey(at, " ");
                    break;
                case Act::Next:
                    next(at);
                    break;
            }
        }
    }
    void next(int64_t at) {
        if (++round < kRounds.size()) {
            headless::at(at, [this] { awaitIcon(); });
            return;
        }
        quitAt = at;
        headless::click(at, 60, 463);
    }
};

// A snapshot by name; a missing one fails the test instead of crashing it.
const Snapshot* find(const Snapshots& shots, const std::string& name) {
    const auto it = shots.find(name);
    if (it != shots.end()) return &it->second;
    ADD_FAILURE() << "no snapshot \"" << name << "\"";
    return nullptr;
}

const pc::Display& screenOf(const Snapshots& shots, const std::string& name) {
    static const pc::Display blank{};
    const Snapshot* s = find(shots, name);
    return s ? *s->screen : blank;
}

// The whole screens the snapshots are compared with, drawn with the delivered font and pictures on
// a machine started afresh.
struct References {
    std::unique_ptr<pc::Display> intro = std::make_unique<pc::Display>();
    std::unique_ptr<pc::Display> game0 = std::make_unique<pc::Display>();
    std::unique_ptr<pc::Display> game11 = std::make_unique<pc::Display>();
    FontTable font;

    References() {
        headless::reset();
        loadContainer("wuppika.fnt", font.bytes);
        setFontReference(font);
        headless::typeKey(10, " ");  // the introduction waits for it
        showIntroScreen(*intro);
        int16_t score = 0;
        drawGameScreen(*game0, score);
        score = 11;
        drawGameScreen(*game11, score);
    }
};

struct Expectation {
    std::string shot;
    std::string what;
    std::function<bool(const Snapshot&)> holds;
};

bool same(const pc::Display& a, const pc::Display& b) { return sameRegion(a, b, 0, 0, 639, 479); }

// What each answered round's snapshots must show: its problem, then praise or the right result.
void expectRounds(std::vector<Expectation>& e) {
    for (size_t r = 1; r < kRounds.size(); ++r) {
        const Round& rd = kRounds[r];
        const std::string name = "round" + std::to_string(r);
        const std::string problem = std::to_string(rd.a) + "+" + std::to_string(rd.b) + "=";
        const std::string result = std::to_string(rd.a + rd.b);
        e.push_back({name + " problem", "the problem " + problem,
                     [problem](const Snapshot& s) { return showsProblem(*s.screen, problem); }});
        e.push_back({name + " problem", "the pointer hidden during the exercise",
                     [](const Snapshot& s) { return !s.pointer; }});
        if (rd.kind == Kind::Right)
            e.push_back({name + " feedback", "the magenta praise box",
                         [](const Snapshot& s) { return pixelAt(*s.screen, 21, 181) == 5; }});
        else
            e.push_back({name + " feedback", "the wrong answer's result on the grey panel",
                         [result](const Snapshot& s) { return showsWrongLines(*s.screen, result); }});
    }
}

// What each snapshot must show.
std::vector<Expectation> expectations(const References& ref, const Snapshots& shots) {
    const std::string last = "round" + std::to_string(kRounds.size() - 1);
    const auto bonusBar = [](const Snapshot& s) { return pixelAt(*s.screen, 9, 227) == 15; };
    std::vector<Expectation> e = {
        {"intro", "the introduction screen", [&](const Snapshot& s) { return same(*s.screen, *ref.intro); }},
        {"intro", "the pointer shown", [](const Snapshot& s) { return s.pointer; }},
        {"game", "the game screen with score 000", [&](const Snapshot& s) { return same(*s.screen, *ref.game0); }},
        {"game", "the pointer shown", [](const Snapshot& s) { return s.pointer; }},
        {"round0 fog", "the missed icon's fog blob",
         [](const Snapshot& s) {
             return pixelAt(*s.screen, kFogX + 1, kFogY) == 7 && pixelAt(*s.screen, kFogX, kFogY + 50) == 7;
         }},
        {"round0 fog", "the playfield back under the icon",
         [&](const Snapshot& s) {
             return sameRegion(*s.screen, screenOf(shots, "game"), kIconX, kIconY, kIconX + 58, kIconY + 84);
         }},
        {last + " bonus", "the bonus bar", bonusBar},
        {last + " fog gone", "the bonus bar", bonusBar},
        {last + " fog gone", "the second bonus message, unlike the first",
         [&, last](const Snapshot& s) {
             return !sameRegion(*s.screen, screenOf(shots, last + " bonus"), 7, 225, 367, 249);
         }},
        {last + " after", "the bonus point showing 011 on a fresh screen without fog or icon",
         [&](const Snapshot& s) { return same(*s.screen, *ref.game11); }},
    };
    expectRounds(e);
    return e;
}

TEST(WholeGame, IntroCatchesAnswersBonusAndQuit) {
    headless::reset();
    ScratchDir dir;
    dir.copyAllRunFiles();
    dir.writeFile("wuppika.set", std::to_string(kPause) + "\r\n300\r\n+\r\n10\r\n");
    scriptRandom(scriptedDraws());
    Child child;
    headless::at(200, [&] { child.shoot("intro"); });
    headless::typeKey(300, " ");
    headless::at(350, [&] { child.shoot("game"); });
    headless::at(400, [&] { child.awaitIcon(); });

    testing::internal::CaptureStderr();
    const int status = runMainProgram();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(headless::windowOpen());
    EXPECT_FALSE(headless::timedOut());
    ASSERT_EQ(child.round, kRounds.size()) << "every icon came";
    EXPECT_EQ(headless::nowMs(), child.quitAt) << "BEENDEN ends the game in its pass";

    const References ref;
    for (const Expectation& x : expectations(ref, child.shots)) {
        if (const Snapshot* s = find(child.shots, x.shot)) {
            EXPECT_TRUE(x.holds(*s)) << x.shot << ": " << x.what;
        }
    }
}

}  // namespace
