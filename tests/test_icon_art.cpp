#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "convert/xpm.h"
#include "icon/icon_art.h"
#include "machine/display.h"
#include "png/png_write.h"
#include "support/libpng_view.h"

namespace {

// A yellow card with a black ring; the yellow inside the ring is part of the picture.
const char* const kRingXpm = R"(static char *ring[] = {
"6 6 3 1",
"y c #FFFF55",
"k c #000000",
"r c #AA0000",
"yyyyyy",
"ykkkky",
"ykyyky",
"ykyrky",
"ykkkky",
"yyyyyr"};
)";

TEST(IconArt, ClearsOnlyTheBackgroundThatReachesTheEdge) {
    const XpmImage picture = parseXpm(kRingXpm, "ring.xpm");
    const IconArt art = cutIcon(picture, 0, 0, 6, 14);
    constexpr uint8_t C = kClearPixel;
    const std::vector<uint8_t> expected = {
        C, C,  C,  C,  C,  C,   //
        C, 0,  0,  0,  0,  C,   //
        C, 0,  14, 14, 0,  C,   // yellow inside the ring stays
        C, 0,  14, 4,  0,  C,   //
        C, 0,  0,  0,  0,  C,   //
        C, C,  C,  C,  C,  4};  // another colour on the edge stays
    EXPECT_EQ(art.pixels, expected);

    const IconArt inner = cutIcon(picture, 1, 1, 4, 0);  // the ring itself is the background here
    EXPECT_EQ(inner.pixels, (std::vector<uint8_t>{C, C, C, C, C, 14, 14, C, C, 14, 4, C, C, C, C, C}));

    for (const auto& [x, y, side] : {std::tuple{1, 0, 6}, {0, 1, 6}, {-1, 0, 3}, {0, 0, 0}})
        EXPECT_THROW(cutIcon(picture, x, y, side, 14), ToolError) << x << "," << y << " side " << side;
}

TEST(IconArt, EnlargesInWholePixelsCentredAndClearAround) {
    const IconArt art{3, {0, 4, kClearPixel, 14, 15, 1, 2, 3, 12}};
    struct Case {
        int size, factor, margin;
    };
    for (const Case c : {Case{3, 1, 0}, {4, 1, 0}, {5, 1, 1}, {8, 2, 1}, {12, 4, 0}, {16, 5, 0}}) {
        const std::vector<uint32_t> out = iconArgb(art, c.size);
        ASSERT_EQ(out.size(), static_cast<size_t>(c.size * c.size));
        for (int y = 0; y < c.size; ++y)
            for (int x = 0; x < c.size; ++x) {
                const int ax = (x - c.margin) / c.factor;
                const int ay = (y - c.margin) / c.factor;
                const bool inside = x >= c.margin && y >= c.margin && ax < 3 && ay < 3;
                const uint8_t index = inside ? art.pixels[static_cast<size_t>(ay * 3 + ax)] : kClearPixel;
                const uint32_t want = index == kClearPixel ? 0u : 0xFF000000u | kPalette[index];
                ASSERT_EQ(out[static_cast<size_t>(y * c.size + x)], want) << "size " << c.size << " at " << x << "," << y;
            }
    }
    EXPECT_THROW(iconArgb(art, 2), ToolError);
}

TEST(IconPng, IsCompressedAndReadsBackThroughLibpng) {
    const XpmImage cat = readXpm(WUPPIKA_SOURCE_DIR "/assets/pictures/wuppi1.xpm");
    const std::vector<uint32_t> argb = iconArgb(cutIcon(cat, 8, 8, 42, 14), 256);
    const std::vector<uint8_t> file = encodePngArgb(256, 256, argb);
    EXPECT_LT(file.size(), argb.size() * 4 / 20) << "the pixels are deflated, not stored";

    const LibpngView view = viewWithLibpng(file, PNG_FORMAT_BGRA);
    EXPECT_EQ(view.width, 256);
    EXPECT_EQ(view.height, 256);
    // BGRA bytes are little-endian 0xAARRGGBB words.
    std::vector<uint32_t> back(view.samples.size() / 4);
    std::memcpy(back.data(), view.samples.data(), back.size() * 4);
    EXPECT_EQ(back, argb);
    EXPECT_EQ(back.front(), 0u) << "the card's yellow around the head is clear";
    EXPECT_EQ(back[128 * 256 + 128] >> 24, 0xFFu) << "the head is opaque";

    EXPECT_THROW(encodePngArgb(4, 4, argb), ToolError);
}

}  // namespace
