#include <gtest/gtest.h>

#include <set>

#include "hosts/headless/headless.h"
#include "machine/random.h"

namespace {

TEST(Random, ReseedingWithTheSameClockValueMovesOn) {
    headless::reset();
    // The game reseeds in every 1 ms pass from a clock that may read the same for several passes.
    std::set<float> firstDraws;
    for (int pass = 0; pass < 50; ++pass) {
        seedRandom(36000.25);
        firstDraws.insert(randomUniform());
    }
    EXPECT_EQ(firstDraws.size(), 50u);
}

TEST(Random, DrawsStayInRangeAndCoverIt) {
    headless::reset();
    std::set<int> seen;
    for (int i = 0; i < 20000; ++i) {
        const float u = randomUniform();
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
        const int n = randomDraw(20);
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 20);
        seen.insert(n);
    }
    EXPECT_EQ(seen.size(), 20u);
    EXPECT_EQ(randomDraw(0), 1);
}

TEST(Random, ScriptedValuesComeFirst) {
    headless::reset();
    scriptRandom({0.5f, 0.999f});
    seedRandom(1);  // a reseed does not skip scripted values
    EXPECT_EQ(randomDraw(10), 6);
    EXPECT_EQ(randomDraw(10), 10);
    EXPECT_LT(randomUniform(), 1.0f);
}

}  // namespace
