/*
 * Checks the exercise generators in two ways: scripted draws pin the exact operands that known
 * random values lead to, and sweeps over ranges and factors check bounds whatever was drawn. The
 * table test queues its draws with scriptRandom, runs a generator and then takes one more draw to
 * see that the queue was used up exactly. The range sweep draws unscripted values and hands each
 * problem to expectInBounds, while the factor sweep scripts each combination and checks the
 * product itself. The fixture resets the headless host before each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "exercise/problems.h"
#include "gameplay_support.h"
#include "hosts/headless/headless.h"
#include "machine/random.h"

namespace {

// Queued behind a case's draws as an end mark. The next draw after the generator must return it
// unchanged: one draw too few leaves a scripted value in front of it, one too many has already
// taken it.
constexpr float kSentinel = 0.123f;

using Generator = void (*)(Problem&, int16_t);

struct Scripted {
    const char* name;
    Generator make;
    int16_t range;
    std::vector<float> draws;  // every value the generator must use, in order
    int16_t first, second;
    const char* op;
};

class ProblemGenerators : public ::testing::Test {
protected:
    void SetUp() override { headless::reset(); }
};

// Division cases can be followed by hand: the divisor is drawn from 1 to M, and the dividend is
// the multiple of it nearest to the first draw. For R = 100 the first draw is 100 and 0.3 of 25
// gives divisor 8; 100 / 8 = 12.5 rounds to the even 12, hence 96 : 8. With divisor 22, 100 / 22 =
// 4.5 rounds to 5, hence 110 : 22, above the range.
TEST_F(ProblemGenerators, ScriptedDrawsGiveTheirProblems) {
    const Generator add = makeAdditionProblem, sub = makeSubtractionProblem, mul = makeMultiplicationProblem,
                    div = makeDivisionProblem;
    const Scripted cases[] = {
        {"sum within the range", add, 20, {drawing(7, 20), drawing(5, 13)}, 7, 5, "+"},
        {"first = R forces second 1", add, 50, {kLargest, kLargest}, 50, 1, "+"},
        {"R = 1 addition", add, 1, {0.0f, 0.9f}, 1, 1, "+"},
        {"smaller first is swapped", sub, 10, {drawing(3, 10), drawing(8, 10)}, 8, 3, "-"},
        {"equal draws give 0", sub, 10, {drawing(4, 10), drawing(4, 10)}, 4, 4, "-"},
        {"R = 1 subtraction", sub, 1, {0.5f, 0.5f}, 1, 1, "-"},
        {"mode 1 keeps the factors", mul, 10000, {drawing(1, 3), drawing(68, 100), drawing(100, 100)}, 68, 100, "*"},
        {"mode 2 stretches first", mul, 10000, {drawing(2, 3), drawing(68, 100), drawing(100, 100)}, 125, 100, "*"},
        {"mode 3 stretches second", mul, 10000, {drawing(3, 3), drawing(100, 100), drawing(68, 100)}, 100, 125, "*"},
        {"mode 2 at R = 50", mul, 50, {drawing(2, 3), drawing(3, 7), drawing(5, 7)}, 9, 5, "*"},
        {"R = 1 multiplication", mul, 1, {drawing(2, 3), 0.7f, 0.2f}, 1, 1, "*"},
        // 9 : 6 gives near(1.5) = 2 and 12 : 6, quotient 2 at two digits: drawn again.
        {"R = 10 retries, then 8 : 4", div, 10, {drawing(9, 10), drawing(6, 10), kLargest, drawing(4, 10)}, 8, 4, ":"},
        {"R = 100, dividend above R", div, 100, {kLargest, drawing(22, 25)}, 110, 22, ":"},
        {"quotient 1 retries",
         div,
         50,
         {drawing(30, 50), drawing(25, 50), drawing(40, 50), drawing(8, 50)},
         40,
         8,
         ":"},
        {"near(3.5) = 4, small dividend", div, 50, {drawing(7, 50), drawing(2, 50)}, 8, 2, ":"},
        {"quotient 2 below 10 accepted", div, 10, {drawing(4, 10), drawing(2, 10)}, 4, 2, ":"},
        {"R = 1 division", div, 1, {0.3f, 0.6f}, 1, 1, ":"},
        // The divisor bound shows in the second draw (u = 0.3) against the largest first draw.
        {"R = 99: M = 99", div, 99, {kLargest, 0.3f}, 90, 30, ":"},
        {"R = 100: M = 25", div, 100, {kLargest, 0.3f}, 96, 8, ":"},
        {"R = 999: M = 249", div, 999, {kLargest, 0.3f}, 975, 75, ":"},
        {"R = 1000: M = 100", div, 1000, {kLargest, 0.3f}, 992, 31, ":"},
        {"R = 10000: M = 1000", div, 10000, {kLargest, 0.3f}, 9933, 301, ":"},
    };
    for (const Scripted& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> values = c.draws;
        values.push_back(kSentinel);
        scriptRandom(values);
        Problem p;
        c.make(p, c.range);
        EXPECT_EQ(p.first, c.first);
        EXPECT_EQ(p.second, c.second);
        EXPECT_EQ(p.op, c.op);
        EXPECT_EQ(randomUniform(), kSentinel) << "the generator used a different number of draws";
    }
}

// Largest divisor of a division problem.
int divisorBound(int r) { return r < 100 ? r : r < 1000 ? r / 4 : r / 10; }

// The ASSERT macros leave only this helper, so after a failed check the calling loop still goes on
// to the next problem.
void expectInBounds(const Problem& p, int r, const std::string& op) {
    ASSERT_EQ(p.op, op);
    const int a = p.first;
    const int b = p.second;
    if (op == "+") {
        ASSERT_TRUE(a >= 1 && a <= r && b >= 1) << a << "+" << b;
        // A first operand equal to the range leaves no room for a second, which is then 1. The sum
        // may exceed the range in that case alone, as in 50 + 1 at range 50.
        ASSERT_TRUE(a + b <= r || (a == r && b == 1)) << a << "+" << b;
    } else if (op == "-") {
        ASSERT_TRUE(b >= 1 && b <= a && a <= r) << a << "-" << b;
    } else if (op == "*") {
        ASSERT_TRUE(a >= 1 && b >= 1 && a * b <= 12500) << a << "*" << b;
    } else {
        ASSERT_TRUE(b >= 1 && b <= divisorBound(r)) << a << ":" << b;
        // Rounding to the nearest multiple moves the dividend by at most half a divisor, which is
        // the slack allowed above r. At r = 100 the divisor is at most 25, so the dividend may
        // reach 112.
        ASSERT_TRUE(a >= b && a % b == 0 && a < 30000 && a <= r + divisorBound(r) / 2) << a << ":" << b;
        // Quotients 1 and 2 are accepted only for one-digit dividends: 4 : 2 passes, 12 : 6 does
        // not.
        ASSERT_TRUE(a < 10 || a / b >= 3) << a << ":" << b;
    }
}

TEST_F(ProblemGenerators, EveryRangeKeepsOperandsAndResultsInBounds) {
    for (int r = 1; r <= 10000; ++r) {
        SCOPED_TRACE(r);
        const auto range = static_cast<int16_t>(r);
        for (int i = 0; i < 100; ++i) {
            Problem p;
            makeAdditionProblem(p, range);
            expectInBounds(p, r, "+");
            makeSubtractionProblem(p, range);
            expectInBounds(p, r, "-");
            makeMultiplicationProblem(p, range);
            expectInBounds(p, r, "*");
            makeDivisionProblem(p, range);
            expectInBounds(p, r, ":");
        }
    }
}

TEST_F(ProblemGenerators, EveryPairOfFactorsKeepsTheProductInBounds) {
    int largest = 0;
    for (const int r : {1, 2, 3, 15, 16, 99, 100, 101, 999, 1000, 9999, 10000}) {
        SCOPED_TRACE(r);
        // The largest whole number whose square fits in r, and so the upper end of both factor
        // draws: 3 for 15, 4 for 16. The list of ranges has neighbours on both sides of such a
        // step.
        int root = 0;
        while ((root + 1) * (root + 1) <= r) ++root;
        for (int mode = 1; mode <= 3; ++mode)
            for (int a = 1; a <= root; ++a)
                for (int b = 1; b <= root; ++b) {
                    scriptRandom({drawing(mode, 3), drawing(a, root), drawing(b, root)});
                    Problem p;
                    makeMultiplicationProblem(p, static_cast<int16_t>(r));
                    // Mode 1 leaves the factors as drawn, so root * root <= r bounds their
                    // product. Modes 2 and 3 stretch one factor and may pass r, up to 12500.
                    ASSERT_TRUE(p.first * p.second <= (mode == 1 ? r : 12500)) << p.first << "*" << p.second;
                    if (mode == 1) {
                        ASSERT_TRUE(p.first == a && p.second == b);
                    }
                    largest = std::max(largest, p.first * p.second);
                }
    }
    // Shows that the bound is reached and not merely kept: in mode 2 at range 10000, the draws 68
    // and 100 become 125 * 100.
    EXPECT_EQ(largest, 12500);
}

}  // namespace
