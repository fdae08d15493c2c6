// The hosts' shared scaling, pointer mapping, typed-text keys and refresh grid.
#include <gtest/gtest.h>

#include <string>

#include "hosts/common/host_logic.h"


namespace {

struct FitCase {
    int outW, outH;
    Rect expected;
};

TEST(HostLogic, SurfaceKeepsFourToThreeWithIntegerScaleWhereItFits) {
    const FitCase cases[] = {
        {640, 480, rectOfSize(0, 0, 640, 480)},       {1920, 1080, rectOfSize(320, 60, 1280, 960)},
        {2560, 1440, rectOfSize(320, 0, 1920, 1440)}, {800, 600, rectOfSize(0, 0, 800, 600)},
        {1279, 959, rectOfSize(0, 0, 1278, 958)},     {600, 400, rectOfSize(33, 0, 533, 399)},
        {300, 500, rectOfSize(0, 137, 300, 225)},     {1366, 768, rectOfSize(171, 0, 1024, 768)},
        {3840, 2160, rectOfSize(640, 120, 2560, 1920)}, {700, 500, rectOfSize(30, 10, 640, 480)},
    };
    for (const FitCase& c : cases) {
        const Rect b = presentation::fitSurface(c.outW, c.outH);
        EXPECT_EQ(b.left, c.expected.left) << c.outW << "x" << c.outH;
        EXPECT_EQ(b.top, c.expected.top) << c.outW << "x" << c.outH;
        EXPECT_EQ(b.right, c.expected.right) << c.outW << "x" << c.outH;
        EXPECT_EQ(b.bottom, c.expected.bottom) << c.outW << "x" << c.outH;
        EXPECT_LE(b.right + 1, c.outW);
        EXPECT_LE(b.bottom + 1, c.outH);
    }
}

// The window with its frame fits the usable area: twice the surface where there is room, a
// smaller one where not (1280x1024 has no room for a doubled one with a frame), the surface itself
// where the screen is too small for anything.
TEST(HostLogic, TheWindowAndItsFrameFitTheUsableArea) {
    struct Case {
        int usableW, usableH;
        hostlogic::Frame frame;
        Point expected;
    };
    const Case cases[] = {
        {1920, 1050, hostlogic::kFrameAllowance, {1280, 960}},
        {1280, 1024, hostlogic::kFrameAllowance, {1264, 948}},
        {1280, 1024, {2, 24}, {1278, 958}},
        {1280, 1024, {0, 0}, {1280, 960}},
        {1366, 738, hostlogic::kFrameAllowance, {920, 690}},
        {1024, 768, {10, 30}, {984, 738}},
        {800, 600, hostlogic::kFrameAllowance, {640, 480}},
        {700, 520, hostlogic::kFrameAllowance, {629, 471}},
        {600, 400, hostlogic::kFrameAllowance, {469, 351}},
        {10, 10, hostlogic::kFrameAllowance, {640, 480}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.usableW) + "x" + std::to_string(c.usableH) + " less " +
                     std::to_string(c.frame.w) + "x" + std::to_string(c.frame.h));
        const Point size = hostlogic::windowedSize(c.usableW, c.usableH, c.frame);
        EXPECT_EQ(size.x, c.expected.x);
        EXPECT_EQ(size.y, c.expected.y);
        if (c.usableW > c.frame.w && c.usableH > c.frame.h) {
            EXPECT_LE(size.x + c.frame.w, c.usableW);
            EXPECT_LE(size.y + c.frame.h, c.usableH);
        }
    }
}

// Centred with its frame in the usable area: a position is the frame's own while the frame is not
// known, the window's inside it once it is.
TEST(HostLogic, TheWindowAndItsFrameLieCentredInTheUsableArea) {
    struct Case {
        const char* name;
        Rect usable;
        hostlogic::Frame frame;
        Rect expected;
    };
    const Case cases[] = {
        {"a frame not yet known", rectOfSize(0, 0, 1280, 1024), hostlogic::kFrameAllowance, rectOfSize(0, 14, 1264, 948)},
        {"a thin frame with a title bar", rectOfSize(0, 0, 1280, 1024), {2, 25, 1, 20}, rectOfSize(1, 40, 1278, 958)},
        {"a panel at the top", rectOfSize(0, 32, 1920, 1048), {8, 38, 4, 30}, rectOfSize(320, 87, 1280, 960)},
        {"a dock at the left", rectOfSize(64, 0, 1216, 1024), hostlogic::kFrameAllowance, rectOfSize(64, 38, 1200, 900)},
        {"a screen too small", rectOfSize(0, 0, 600, 300), hostlogic::kFrameAllowance, rectOfSize(124, 0, 336, 252)},
        {"nothing fits", rectOfSize(0, 0, 10, 10), {4, 20, 2, 18}, rectOfSize(2, 18, 640, 480)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Rect b = hostlogic::windowedPlace(c.usable, c.frame);
        EXPECT_EQ(b.left, c.expected.left);
        EXPECT_EQ(b.top, c.expected.top);
        EXPECT_EQ(b.right, c.expected.right);
        EXPECT_EQ(b.bottom, c.expected.bottom);
    }
}

struct PointCase {
    double wx, wy;
    int windowW, windowH, outW, outH;
    Point expected;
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
        const Point p = hostlogic::surfacePoint(c.wx, c.wy, c.windowW, c.windowH, c.outW, c.outH);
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
    const auto boundary = [p60](int64_t t) { return hostlogic::refreshBoundaryAtOrAfter(Micros(t), p60).count(); };
    EXPECT_EQ(boundary(0), 0);
    EXPECT_EQ(boundary(1), 16667);
    EXPECT_EQ(boundary(16666), 16667);
    EXPECT_EQ(boundary(16667), 16667);
    EXPECT_EQ(boundary(16668), 33334);
    // The boundary is the first microsecond of a period, so waking there always opens a period
    // whose present has not been made yet; and it is never a whole period away.
    for (const double period : {p60, 1e6 / 75, 1e6 / 144, 1e6 / 59.94}) {
        for (int64_t t : {int64_t{1}, int64_t{49999}, int64_t{50000}, int64_t{50001}, int64_t{3600} * 1000000 + 7}) {
            const Micros b = hostlogic::refreshBoundaryAtOrAfter(Micros(t), period);
            EXPECT_GE(b.count(), t) << period << " " << t;
            EXPECT_LT(static_cast<double>(b.count() - t), period) << period << " " << t;
            EXPECT_LT(hostlogic::refreshIndex(b - Micros(1), period), hostlogic::refreshIndex(b, period)) << period << " " << t;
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
