// The hosts' shared scaling, pointer mapping, typed-text keys and refresh grid.
#include <gtest/gtest.h>

#include "hosts/common/host_logic.h"

using presentation::Box;

namespace {

struct FitCase {
    int outW, outH;
    Box expected;
};

TEST(HostLogic, SurfaceKeepsFourToThreeWithIntegerScaleWhereItFits) {
    const FitCase cases[] = {
        {640, 480, {0, 0, 640, 480}},       {1920, 1080, {320, 60, 1280, 960}},
        {2560, 1440, {320, 0, 1920, 1440}}, {800, 600, {0, 0, 800, 600}},
        {1279, 959, {0, 0, 1278, 958}},     {600, 400, {33, 0, 533, 399}},
        {300, 500, {0, 137, 300, 225}},     {1366, 768, {171, 0, 1024, 768}},
        {3840, 2160, {640, 120, 2560, 1920}}, {700, 500, {30, 10, 640, 480}},
    };
    for (const FitCase& c : cases) {
        const Box b = presentation::fitSurface(c.outW, c.outH);
        EXPECT_EQ(b.x, c.expected.x) << c.outW << "x" << c.outH;
        EXPECT_EQ(b.y, c.expected.y) << c.outW << "x" << c.outH;
        EXPECT_EQ(b.w, c.expected.w) << c.outW << "x" << c.outH;
        EXPECT_EQ(b.h, c.expected.h) << c.outW << "x" << c.outH;
        EXPECT_LE(b.x + b.w, c.outW);
        EXPECT_LE(b.y + b.h, c.outH);
    }
}

struct PointCase {
    double wx, wy;
    int windowW, windowH, outW, outH;
    hostlogic::Point expected;
};

TEST(HostLogic, WindowPointsMapThroughBarsAndHighDpiAndClamp) {
    const PointCase cases[] = {
        // 1920x1080 full screen: the surface at (320,60), doubled.
        {320, 60, 1920, 1080, 1920, 1080, {0, 0}},
        {321, 61, 1920, 1080, 1920, 1080, {0, 0}},
        {322, 62, 1920, 1080, 1920, 1080, {1, 1}},
        {1599, 1019, 1920, 1080, 1920, 1080, {639, 479}},
        {0, 0, 1920, 1080, 1920, 1080, {0, 0}},
        {1919, 1079, 1920, 1080, 1920, 1080, {639, 479}},
        {-50, 5000, 1920, 1080, 1920, 1080, {0, 479}},
        // The same screen at twice the density: 960x540 window units over 1920x1080 pixels.
        {160, 30, 960, 540, 1920, 1080, {0, 0}},
        {480, 270, 960, 540, 1920, 1080, {320, 240}},
        {799, 509, 960, 540, 1920, 1080, {639, 479}},
        // A window smaller than the surface: 320x240, every window unit two surface pixels.
        {100, 100, 320, 240, 320, 240, {201, 201}},
    };
    for (const PointCase& c : cases) {
        const hostlogic::Point p = hostlogic::surfacePoint(c.wx, c.wy, c.windowW, c.windowH, c.outW, c.outH);
        EXPECT_EQ(p.x, c.expected.x) << c.wx << "," << c.wy << " in " << c.windowW << "x" << c.windowH;
        EXPECT_EQ(p.y, c.expected.y) << c.wx << "," << c.wy << " in " << c.windowW << "x" << c.windowH;
    }
}

TEST(HostLogic, TypedTextBecomesCodePage437Keys) {
    EXPECT_EQ(hostlogic::textKeys("a 1+~"), "a 1+~");
    EXPECT_EQ(hostlogic::textKeys("\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x84\xC3\x96\xC3\x9C\xC3\x9F"), "\x84\x94\x81\x8E\x99\x9A\xE1");
    // Characters the game has no key for are left out: the euro sign, an emoji, a control character.
    EXPECT_EQ(hostlogic::textKeys("5\xE2\x82\xAC" "6\xF0\x9F\x98\x80" "7\x7F"), "567");
    // Malformed UTF-8 loses only its bad bytes.
    EXPECT_EQ(hostlogic::textKeys("x\xC3" "y"), "xy");
    EXPECT_EQ(hostlogic::textKeys("x\xA4y\xC3"), "xy");
}

TEST(HostLogic, SleepsEndOnTheFirstRefreshBoundaryAtOrAfterTheirTime) {
    const double p60 = 1e6 / 60;
    EXPECT_EQ(hostlogic::refreshBoundaryAtOrAfter(0, p60), 0);
    EXPECT_EQ(hostlogic::refreshBoundaryAtOrAfter(1, p60), 16667);
    EXPECT_EQ(hostlogic::refreshBoundaryAtOrAfter(16666, p60), 16667);
    EXPECT_EQ(hostlogic::refreshBoundaryAtOrAfter(16667, p60), 16667);
    EXPECT_EQ(hostlogic::refreshBoundaryAtOrAfter(16668, p60), 33334);
    // The boundary is the first microsecond of a period, so waking there always opens a period
    // whose present has not been made yet; and it is never a whole period away.
    for (const double period : {p60, 1e6 / 75, 1e6 / 144, 1e6 / 59.94}) {
        for (int64_t t : {int64_t{1}, int64_t{49999}, int64_t{50000}, int64_t{50001}, int64_t{3600} * 1000000 + 7}) {
            const int64_t b = hostlogic::refreshBoundaryAtOrAfter(t, period);
            EXPECT_GE(b, t) << period << " " << t;
            EXPECT_LT(static_cast<double>(b - t), period) << period << " " << t;
            EXPECT_LT(hostlogic::refreshIndex(b - 1, period), hostlogic::refreshIndex(b, period)) << period << " " << t;
        }
    }
}

TEST(HostLogic, TheComposeCacheLiesInTheUsersCacheFolder) {
    const struct {
        const char* cacheHome;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/data/cache", "/home/kim", "/data/cache/wuppika/compose"},
        {"", "/home/kim", "/home/kim/.cache/wuppika/compose"},
        {"cache", "/home/kim", "/home/kim/.cache/wuppika/compose"},  // a relative one is ignored
        {"", "", ""},
        {"", "kim", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hostlogic::composeCacheFolder(c.cacheHome, c.home), c.expected) << c.cacheHome << " " << c.home;
}

}  // namespace
