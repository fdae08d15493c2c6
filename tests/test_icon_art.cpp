/*
 * Follows an icon from an XPM picture to the finished file. A square is cut from the picture and
 * its background cleared, then enlarged to a given size as 32-bit pixels, and these are encoded as
 * a PNG or as one image of an ICO file. The first tests compare small hand-written pictures value
 * by value; later ones send a real picture through the steps and read the encoded bytes back.
 * Cutting, enlarging and encoding must each throw ToolError on input that doesn't fit.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "convert/xpm.h"
#include "icon/icon_art.h"
#include "icon/icon_ico.h"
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
    // The last argument is the palette index to clear, here 14 for #FFFF55; only pixels of it that
    // connect to the edge of the cut become clear.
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

    // The first two squares run over the right and the bottom edge of the 6x6 picture, the third
    // starts left of it and the last is empty.
    for (const auto& [x, y, side] : {std::tuple{1, 0, 6}, {0, 1, 6}, {-1, 0, 3}, {0, 0, 0}})
        EXPECT_THROW(cutIcon(picture, x, y, side, 14), ToolError) << x << "," << y << " side " << side;
}

TEST(IconArt, EnlargesInWholePixelsCentredAndClearAround) {
    const IconArt art{3, {0, 4, kClearPixel, 14, 15, 1, 2, 3, 12}};
    struct Case {
        int size, factor, margin;
    };
    // The factor is size / 3 and the margin half of what remains, both rounded down: 8 gives
    // factor 2 and margin 1, while 16 gives factor 5 and margin 0, its spare pixel falling at the
    // right and bottom.
    for (const Case c : {Case{3, 1, 0}, {4, 1, 0}, {5, 1, 1}, {8, 2, 1}, {12, 4, 0}, {16, 5, 0}}) {
        const std::vector<uint32_t> out = iconArgb(art, c.size);
        ASSERT_EQ(out.size(), static_cast<size_t>(c.size * c.size));
        for (int y = 0; y < c.size; ++y)
            for (int x = 0; x < c.size; ++x) {
                const int ax = (x - c.margin) / c.factor;
                const int ay = (y - c.margin) / c.factor;
                // The margin has to be tested as well because integer division rounds toward zero:
                // at size 8, x = 0 gives (0 - 1) / 2 = 0, which would pass for the first column of
                // the art.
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
    // The 42-pixel cut is enlarged 6 times to 252, which leaves a clear margin of 2 pixels on each
    // side.
    const std::vector<uint32_t> argb = iconArgb(cutIcon(cat, 8, 8, 42, 14), 256);
    const std::vector<uint8_t> file = encodePngArgb(256, 256, argb);
    // The raw pixels take 262144 bytes, so the file must stay below 13107.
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

// Reads a little-endian 32-bit value; at + 3 must lie within the vector, as nothing here checks
// it. The top byte is cast first because, as an int, 0x80 or more shifted by 24 would reach the
// sign bit.
uint32_t word(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t half(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }

// Every size as Windows reads it: the directory's entries point at their images one after another,
// small sizes as bottom-up 32-bit bitmaps with a mask set where the icon is clear, 256 as PNG.
TEST(IconIco, HoldsEachSizeWhereItsEntrySays) {
    const XpmImage cat = readXpm(WUPPIKA_SOURCE_DIR "/assets/pictures/wuppi1.xpm");
    std::vector<IcoImage> images;
    for (const auto& [size, x, y, side] : {std::tuple{32, 13, 14, 32}, {48, 8, 8, 42}, {256, 8, 8, 42}})
        images.push_back(IcoImage{size, iconArgb(cutIcon(cat, x, y, side, 14), size)});
    const std::vector<uint8_t> file = encodeIco(images);
    // The reads below are unchecked, so the 6-byte header and the 16-byte entries, 54 bytes for
    // three images, must be there first.
    ASSERT_GE(file.size(), 6u + 16 * images.size());
    EXPECT_EQ(half(file, 0), 0);
    EXPECT_EQ(half(file, 2), 1) << "an icon";
    ASSERT_EQ(half(file, 4), images.size());
    size_t expectedOffset = 6 + 16 * images.size();
    for (size_t i = 0; i < images.size(); ++i) {
        const size_t entry = 6 + 16 * i;
        const int size = images[i].size;
        // One byte can't hold 256, so that size is written as 0.
        EXPECT_EQ(file[entry], size == 256 ? 0 : size) << "width of entry " << i;
        EXPECT_EQ(file[entry + 1], size == 256 ? 0 : size) << "height of entry " << i;
        EXPECT_EQ(half(file, entry + 6), 32) << "bits a pixel";
        const uint32_t length = word(file, entry + 8);
        const uint32_t offset = word(file, entry + 12);
        EXPECT_EQ(offset, expectedOffset) << "entry " << i;
        ASSERT_LE(offset + length, file.size());
        expectedOffset = offset + length;
        if (size == 256) {
            EXPECT_EQ(std::vector<uint8_t>(file.begin() + offset, file.begin() + offset + 8),
                      (std::vector<uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
            continue;
        }
        const auto side = static_cast<uint32_t>(size);
        // The mask has one bit a pixel and its rows are padded to a multiple of 4 bytes: 32 pixels
        // take 4 bytes, 48 take 8 and not 6.
        const uint32_t maskRow = (side + 31) / 32 * 4;
        EXPECT_EQ(length, 40 + side * side * 4 + maskRow * side);
        EXPECT_EQ(word(file, offset + 4), side);
        EXPECT_EQ(word(file, offset + 8), side * 2) << "the height counts the mask";
        for (uint32_t y = 0; y < side; ++y)
            for (uint32_t x = 0; x < side; ++x) {
                const uint32_t want = images[i].argb[y * side + x];
                const size_t row = side - 1 - y;  // bottom-up
                ASSERT_EQ(word(file, offset + 40 + (row * side + x) * 4), want) << size << " at " << x << "," << y;
                const uint8_t maskByte = file[offset + 40 + side * side * 4 + row * maskRow + x / 8];
                // The leftmost pixel is the highest bit of its byte: x = 10 is bit 0x20 of byte 1.
                const bool clear = (maskByte & (0x80 >> (x % 8))) != 0;
                ASSERT_EQ(clear, want >> 24 == 0) << size << " mask at " << x << "," << y;
            }
    }
    EXPECT_EQ(expectedOffset, file.size()) << "nothing after the last image";
}

TEST(IconIco, RefusesWhatNoIconFileHolds) {
    EXPECT_THROW(encodeIco({}), ToolError);
    // The 257 image has the right number of pixels, so only its size can be refused; the 16 one
    // brings 240 pixels instead of 256.
    for (const auto& image : {IcoImage{0, {}}, IcoImage{257, std::vector<uint32_t>(257 * 257)},
                              IcoImage{16, std::vector<uint32_t>(15 * 16)}})
        EXPECT_THROW(encodeIco(std::vector<IcoImage>{image}), ToolError) << image.size;
}

}  // namespace
