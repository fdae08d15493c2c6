// A whole game played headless from start to quit, with scripted input and scripted draws: the
// regression guard for everything a child sees on the way.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/main_program.h"
#include "gameplay_support.h"
#include "machine/container.h"
#include "machine/display.h"
#include "machine/random.h"
#include "hosts/headless/headless.h"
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

std::unique_ptr<Display> snapshot() { return std::make_unique<Display>(*headless::surface()); }

TEST(WholeGame, IntroCatchesAnswersBonusAndQuit) {
    headless::reset();
    ScratchDir dir;
    dir.copyAllRunFiles();
    dir.writeFile("wuppika.set", std::to_string(kPause) + "\r\n300\r\n+\r\n10\r\n");
    scriptRandom(scriptedDraws());

    std::map<std::string, std::unique_ptr<Display>> shots;
    std::map<std::string, bool> pointer;
    auto shoot = [&](const std::string& name) {
        shots[name] = snapshot();
        pointer[name] = headless::pointerShown();
    };
    headless::at(200, [&] { shoot("intro"); });
    headless::typeKey(300, " ");
    headless::at(350, [&] { shoot("game"); });

    // Waits for each icon at its place, then plays the round; BEENDEN after the last.
    size_t round = 0;
    int64_t quitAt = 0;
    std::function<void()> awaitIcon = [&] {
        const Display& s = *headless::surface();
        if (sameRegion(s, *shots["game"], kIconX, kIconY, kIconX + 58, kIconY + 84)) {
            headless::at(headless::nowMs() + 1, awaitIcon);
            return;
        }
        const int64_t t = headless::nowMs();
        const Round& r = kRounds[round];
        const std::string name = "round" + std::to_string(round);
        int64_t next = t + 3500;
        if (r.kind == Kind::Missed) {
            headless::at(t + 400, [&, name] { shoot(name + " fog"); });
            next = t + 500;
        } else {
            headless::click(t + 2, kIconX + 29, kIconY + 42);
            headless::at(t + 900, [&, name] { shoot(name + " problem"); });
            const int answer = r.a + r.b + (r.kind == Kind::Wrong ? 1 : 0);
            headless::typeText(t + 1000, std::to_string(answer) + "\r");
            headless::at(t + 2900, [&, name] { shoot(name + " feedback"); });
            headless::typeKey(t + 3000, " ");
            if (round + 1 == kRounds.size()) {
                headless::at(t + 4900, [&, name] { shoot(name + " bonus"); });
                headless::typeKey(t + 5000, " ");
                headless::at(t + 6900, [&, name] { shoot(name + " fog gone"); });
                headless::typeKey(t + 7000, " ");
                headless::at(t + 7500, [&, name] { shoot(name + " after"); });
                next = t + 7600;
            }
        }
        ++round;
        if (round < kRounds.size()) {
            headless::at(next, awaitIcon);
        } else {
            quitAt = next;
            headless::click(next, 60, 463);
        }
    };
    headless::at(400, awaitIcon);

    testing::internal::CaptureStderr();
    const int status = runMainProgram();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(headless::windowOpen());
    EXPECT_FALSE(headless::timedOut());
    ASSERT_EQ(round, kRounds.size()) << "every icon came";
    EXPECT_EQ(headless::nowMs(), quitAt) << "BEENDEN ends the game in its pass";

    // A snapshot by name; a missing one fails the test instead of crashing it.
    auto shot = [&](const std::string& name) -> const Display& {
        const auto it = shots.find(name);
        if (it != shots.end()) return *it->second;
        ADD_FAILURE() << "no snapshot \"" << name << "\"";
        static const Display blank{};
        return blank;
    };

    // The references, drawn with the delivered font and pictures on a machine started afresh.
    headless::reset();
    FontTable font;
    loadContainer("wuppika.fnt", font.bytes);
    setFontReference(font);
    auto reference = [](const std::function<void(Display&)>& draw) {
        auto r = std::make_unique<Display>();
        draw(*r);
        return r;
    };
    auto gameScreen = [&](int16_t score) {
        return reference([score](Display& r) {
            int16_t s = score;
            drawGameScreen(r, s);
        });
    };

    headless::typeKey(10, " ");
    const auto intro = reference([](Display& r) { showIntroScreen(r); });
    EXPECT_TRUE(sameRegion(shot("intro"), *intro, 0, 0, 639, 479)) << "the introduction screen";
    EXPECT_TRUE(pointer["intro"]);
    EXPECT_TRUE(sameRegion(shot("game"), *gameScreen(0), 0, 0, 639, 479)) << "the game screen with score 000";
    EXPECT_TRUE(pointer["game"]);

    // The missed icon left its fog blob.
    EXPECT_EQ(pixelAt(shot("round0 fog"), kFogX + 1, kFogY), 7);
    EXPECT_EQ(pixelAt(shot("round0 fog"), kFogX, kFogY + 50), 7);
    EXPECT_TRUE(sameRegion(shot("round0 fog"), shot("game"), kIconX, kIconY, kIconX + 58, kIconY + 84));

    for (size_t r = 1; r < kRounds.size(); ++r) {
        const Round& rd = kRounds[r];
        const std::string name = "round" + std::to_string(r);
        SCOPED_TRACE(name);
        const std::string problem = std::to_string(rd.a) + "+" + std::to_string(rd.b) + "=";
        EXPECT_TRUE(showsProblem(shot(name + " problem"), problem)) << "the problem " << problem;
        EXPECT_FALSE(pointer[name + " problem"]) << "the pointer is hidden during the exercise";
        const Display& feedback = shot(name + " feedback");
        // The praise box is magenta; a wrong answer shows its result on the grey panel.
        if (rd.kind == Kind::Right) {
            EXPECT_EQ(pixelAt(feedback, 21, 181), 5);
        } else {
            EXPECT_TRUE(showsWrongLines(feedback, std::to_string(rd.a + rd.b)));
        }
    }
    const std::string last = "round" + std::to_string(kRounds.size() - 1);
    EXPECT_EQ(pixelAt(shot(last + " bonus"), 9, 227), 15) << "the bonus bar";
    EXPECT_EQ(pixelAt(shot(last + " fog gone"), 9, 227), 15);
    EXPECT_FALSE(sameRegion(shot(last + " bonus"), shot(last + " fog gone"), 7, 225, 367, 249))
        << "two different bonus messages";
    EXPECT_TRUE(sameRegion(shot(last + " after"), *gameScreen(11), 0, 0, 639, 479))
        << "the bonus point shows 011 and the fresh screen has neither fog nor icon";
}

}  // namespace
