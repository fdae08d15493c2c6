/*
 * Checks the delivered picture files against size limits and against their XPM sources. One list
 * of rules drives all three tests: the first checks the container and its size fields, the second
 * the unused bits at the row ends, the third the pixels on the screen after loading. The fixture
 * gives each test a reset headless host and its own copies of the files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "convert/xpm.h"
#include "hosts/headless/headless.h"
#include "machine/container.h"
#include "machine/display.h"
#include "support/harness.h"

namespace {

struct PictureRule {
    std::string name;
    std::string source;  // in assets/pictures
    int width;  // the most allowed, or the exact size
    int height;
    bool exact;
};

std::vector<PictureRule> deliveredPictures() {
    std::vector<PictureRule> rules = {{"stop.ega", "stop.xpm", 24, 44, false}, {"hgb24.bld", "hgb24.xpm", 160, 120, true}};
    for (int n = 1; n <= 20; ++n) {
        const std::string base = "wuppi" + std::to_string(n);
        rules.push_back({base + ".ico", base + ".xpm", 59, 85, false});
    }
    return rules;
}

// Reads a little-endian word; the casts keep bytes from 0x80 up from turning negative where char
// is signed.
int wordAt(const std::string& bytes, size_t at) {
    return static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8;
}

class DeliveredPictures : public ::testing::Test {
protected:
    void SetUp() override {
        headless::reset();
        dir.copyAllRunFiles();
    }
    ScratchDir dir;
};

TEST_F(DeliveredPictures, HoldOneWholeImageBlockOfAnAllowedSize) {
    for (const PictureRule& rule : deliveredPictures()) {
        SCOPED_TRACE(rule.name);
        const std::string file = dir.readFile(rule.name);
        // Seven header bytes and the four of width and height must be there before the fixed
        // offsets below are read.
        ASSERT_GE(file.size(), 7u + 4u) << "missing or truncated";
        EXPECT_EQ(static_cast<uint8_t>(file[0]), 0xFD);
        const int length = wordAt(file, 5);
        EXPECT_EQ(file.size(), 7u + static_cast<size_t>(length));

        std::vector<uint8_t> buffer(kPictureBufferBytes, 0);
        ASSERT_EQ(loadContainer(rule.name, buffer), static_cast<size_t>(length));
        const int width = buffer[0] | buffer[1] << 8;
        const int height = buffer[2] | buffer[3] << 8;
        // Four planes a row, each padded to whole bytes: 160 x 120 gives 4 + 120 * 4 * 20 = 9604.
        EXPECT_EQ(length, 4 + height * 4 * ((width + 7) / 8));
        EXPECT_GE(width, 1);
        EXPECT_GE(height, 1);
        if (rule.exact) {
            EXPECT_EQ(width, rule.width);
            EXPECT_EQ(height, rule.height);
        } else {
            EXPECT_LE(width, rule.width);
            EXPECT_LE(height, rule.height);
        }
    }
}

TEST_F(DeliveredPictures, PaddingBitsOfEveryPlaneRowAreZero) {
    for (const PictureRule& rule : deliveredPictures()) {
        SCOPED_TRACE(rule.name);
        std::vector<uint8_t> buffer(kPictureBufferBytes, 0);
        loadContainer(rule.name, buffer);
        const int width = buffer[0] | buffer[1] << 8;
        const int height = buffer[2] | buffer[3] << 8;
        if (width % 8 == 0) continue;
        const int planeBytes = (width + 7) / 8;
        // The leftmost pixel is the highest bit, so at width 59 three pixels fill the last byte
        // and the mask is 0x1F.
        const auto padding = static_cast<uint8_t>(0xFF >> (width % 8));
        for (int row = 0; row < height; ++row)
            for (int plane = 0; plane < 4; ++plane) {
                // The planes of a row follow each other. At width 59, row 2 and plane 1 end at 4 +
                // 9 * 8 + 7 = 83.
                const size_t last = 4 + static_cast<size_t>((row * 4 + plane) * planeBytes + planeBytes - 1);
                EXPECT_EQ(buffer[last] & padding, 0) << "row " << row << " plane " << plane;
            }
    }
}

TEST_F(DeliveredPictures, DrawnByTheGameTheyShowTheirSourcePictures) {
    auto d = std::make_unique<pc::Display>();
    for (const PictureRule& rule : deliveredPictures()) {
        SCOPED_TRACE(rule.name);
        const XpmImage source = readXpm(std::filesystem::path(WUPPIKA_SOURCE_DIR) / "assets" / "pictures" / rule.source);
        // Clears what the previous picture left, which could otherwise pass for pixels this one
        // failed to draw.
        fillBox(*d, 0, 0, kScreenWidth - 1, kScreenHeight - 1, Colour::Black);
        loadImageFile(*d, rule.name, 7, 5);
        int wrong = 0;
        // Counts every wrong pixel but describes the first three, so a badly wrong picture does
        // not flood the output.
        for (int y = 0; y < source.height; ++y)
            for (int x = 0; x < source.width; ++x)
                if (pixelAt(*d, 7 + x, 5 + y) != xpmPixel(source, x, y) && ++wrong <= 3)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << int{pixelAt(*d, 7 + x, 5 + y)}
                                  << ", the source has " << int{xpmPixel(source, x, y)};
        EXPECT_EQ(wrong, 0);
    }
}

}  // namespace
