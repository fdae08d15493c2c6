/*
 * Prepares the surfaces, fonts and picture files the screen tests work on, and compares finished
 * screens with stored ones. Pictures are built pixel by pixel into blocks, wrapped as container
 * files and written to a scratch directory. The font helpers change one shared font reference, so
 * a choice outlasts the test that made it until another helper replaces it. matchesGolden either
 * rewrites the golden picture or compares with it, and saves the evidence when they differ.
 */
#include "screen_fixtures.h"

#include <cstdlib>
#include <filesystem>

#include "common/file_bytes.h"
#include "convert/container_write.h"
#include "convert/image_pack.h"
#include "hosts/headless/headless.h"
#include "machine/container.h"
#include "png/png_read.h"
#include "png/png_write.h"

std::unique_ptr<pc::Display> makeDisplay(int colour) {
    auto d = std::make_unique<pc::Display>();
    d->pixels.fill(static_cast<uint8_t>(colour));
    return d;
}

void fillNoise(pc::Display& d, uint32_t seed) {
    uint32_t state = seed * 2654435761u + 1;
    for (auto& p : d.pixels) {
        // Unsigned arithmetic wraps modulo 2^32, so a seed gives the same picture on every run.
        // The shift by 28 below keeps the top four bits, a colour from 0 to 15.
        state = state * 1664525u + 1013904223u;
        p = static_cast<uint8_t>(state >> 28);
    }
}

bool sameSurface(const pc::Display& a, const pc::Display& b) { return a.pixels == b.pixels; }

FontTable& useBlankFont() {
    static FontTable font;
    // All callers share this one object, so glyphs an earlier test put in it have to be cleared on
    // every call.
    font.bytes.fill(0);
    setFontReference(font);
    return font;
}

void useDeliveredFont() {
    static const FontTable font = [] {
        FontTable f;
        loadContainer((runFolder() / "wuppika.fnt").string(), f.bytes);
        return f;
    }();
    // Set on every call, although the file is loaded only once: useBlankFont may have replaced the
    // reference in between.
    setFontReference(font);
}

ImageBlock makeBlock(int width, int height, const std::function<int(int, int)>& pixel) {
    std::vector<uint8_t> pixels;
    pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
    // Rows from the top, x running fastest, so pixel (x, y) lands at index y * width + x.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixels.push_back(static_cast<uint8_t>(pixel(x, y)));
    return packImageBlock(width, height, pixels);
}

void writeContainer(const ScratchDir& dir, const std::string& name, const std::vector<uint8_t>& payload) {
    const std::vector<uint8_t> bytes = containerBytes(payload);
    dir.writeFile(name, std::string(bytes.begin(), bytes.end()));
}

int fixtureTilePixel(int x, int y) {
    // Green and cyan squares with a blue seam, so the 160x120 grid shows.
    if (x == 0 || y == 0) return 1;
    // At (25, 5) the sum is 1 + 0, odd, which gives 2; at (25, 25) it is 1 + 1, even, which gives
    // 3.
    return ((x / 20 + y / 20) % 2) ? 2 : 3;
}

void writeFixturePictures(const ScratchDir& dir) {
    writeContainer(dir, "hgb24.bld", makeBlock(160, 120, fixtureTilePixel));
    // A red disc with a white bar on light grey, 24x44 like the stop sign's frame leaves room for.
    writeContainer(dir, "stop.ega", makeBlock(24, 44, [](int x, int y) {
                       // Doubled coordinates put the centre between two pixels without fractions:
                       // x = 11 gives -1 and x = 12 gives 1. The radius of 22 is therefore 11
                       // pixels.
                       const int dx = 2 * x - 23;
                       const int dy = 2 * y - 43;
                       if (dx * dx + dy * dy > 22 * 22) return 7;
                       // In doubled units the bar covers x from 4 to 19 and y from 20 to 23, 16 x
                       // 4 pixels.
                       return (dy > -5 && dy < 5 && dx > -16 && dx < 16) ? 15 : 4;
                   }));
}

std::string saveScreenPng(const pc::Display& d, const std::string& name) {
    const char* env = std::getenv("WUPPIKA_SCREENS_DIR");
    // A variable that is set but empty counts as unset.
    const std::filesystem::path dir = env && *env ? std::filesystem::path(env) : runFolder().parent_path() / "screens";
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / name;
    writeDisplayPng(d, file);
    return file.string();
}

std::filesystem::path goldenFolder() { return std::filesystem::path(WUPPIKA_SOURCE_DIR) / "tests" / "golden"; }

::testing::AssertionResult matchesGolden(const pc::Display& d, const std::string& name,
                                         const std::filesystem::path& goldenDir) {
    const std::filesystem::path golden = goldenDir / (name + ".png");
    const char* update = std::getenv("WUPPIKA_UPDATE_GOLDEN");
    // Only the exact value 1 rewrites the picture. Nothing is compared then, so the check succeeds
    // whatever the surface shows.
    if (update && std::string(update) == "1") {
        std::filesystem::create_directories(goldenDir);
        writeFileBytes(golden, encodePngPalette16(kScreenWidth, kScreenHeight, d.pixels));
        return ::testing::AssertionSuccess() << "wrote " << golden.string();
    }
    const PngReading reading = readPngFile(golden);
    if (!reading.picture) return ::testing::AssertionFailure() << golden.string() << ": " << reading.problem;
    const IndexedPicture& expected = *reading.picture;
    // The loop below uses one index for both pictures, which is right only when their sizes agree.
    if (expected.width != kScreenWidth || expected.height != kScreenHeight)
        return ::testing::AssertionFailure() << golden.string() << " is " << expected.width << "x" << expected.height;

    const auto diff = makeDisplay();
    int count = 0;
    // The bounds start inside out, so the first differing pixel replaces all four.
    int left = kScreenWidth, top = kScreenHeight, right = -1, bottom = -1;
    std::string first;
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            const size_t at = static_cast<size_t>(y * kScreenWidth + x);
            const uint8_t want = expected.indices[at];
            const uint8_t got = d.pixels[at];
            // Dark grey keeps the picture's shapes readable behind the differences.
            diff->pixels[at] = want == got ? (want == 0 ? 0 : 8) : 12;
            if (want == got) continue;
            // The scan runs row by row, so the pixel reported is the leftmost one in the topmost
            // differing row.
            if (count++ == 0)
                first = std::to_string(x) + "," + std::to_string(y) + " (colour " + std::to_string(got) +
                        " where the golden picture has " + std::to_string(want) + ")";
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x);
            bottom = std::max(bottom, y);
        }
    if (count == 0) return ::testing::AssertionSuccess();
    // The two pictures are saved while the message is put together, so a matching screen leaves no
    // files behind.
    return ::testing::AssertionFailure() << count << " pixels differ from " << golden.string() << ", within (" << left
                                         << "," << top << ")-(" << right << "," << bottom << "), the first at "
                                         << first << "; see " << saveScreenPng(d, name + ".actual.png") << " and "
                                         << saveScreenPng(*diff, name + ".diff.png");
}

void expectPixels(const pc::Display& d, std::initializer_list<PixelCheck> checks) {
    for (const PixelCheck& c : checks) EXPECT_EQ(pixelAt(d, c.x, c.y), c.colour) << "at " << c.x << "," << c.y;
}

void ScreenFilesTest::SetUp() {
    // The scratch directory is a member and so already exists here; the pictures can be written
    // straight into it.
    headless::reset();
    useDeliveredFont();
    writeFixturePictures(dir);
}

void ScreenFilesTest::TearDown() { useBlankFont(); }
