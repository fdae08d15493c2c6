// PNG files of the tools and the tests: written deflated through libpng, and read back by colour from
// any valid encoding of the same pixels, as an image program may save a golden picture again.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "machine/display.h"
#include "png/png_read.h"
#include "png/png_write.h"
#include "screen_fixtures.h"
#include "support/harness.h"
#include "support/libpng_view.h"

namespace {

std::vector<uint8_t> bytesOf(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// Unpacks palette entries, stored as 0xRRGGBB, into red, green and blue bytes, the order in which
// PNG_FORMAT_RGB returns samples.
std::vector<uint8_t> paletteRgb(std::span<const uint8_t> indices) {
    std::vector<uint8_t> rgb;
    for (const uint8_t i : indices)
        for (const int shift : {16, 8, 0}) rgb.push_back(static_cast<uint8_t>(kPalette[i] >> shift & 0xFF));
    return rgb;
}

TEST(PngWriter, SmallPictureIsAFourBitPaletteInItsColours) {
    // Odd width: the last byte of each row holds one pixel.
    const std::vector<uint8_t> indices = {0, 4, 15, 14, 1, 9, 7, 8, 3, 2};
    const std::vector<uint8_t> file = encodePngPalette16(5, 2, indices);
    const LibpngView seen = viewWithLibpng(file, PNG_FORMAT_RGB);
    EXPECT_EQ(seen.width, 5);
    EXPECT_EQ(seen.height, 2);
    EXPECT_TRUE(seen.palette);
    // Signature 8, chunk length 4, type 4, width 4 and height 4 put the bit depth at byte 24.
    EXPECT_EQ(file.at(24), 4) << "bit depth in IHDR";
    EXPECT_EQ(seen.samples, paletteRgb(indices));

    // Setting the high bits must not change the file by a byte, so the writer has to ignore them
    // instead of rejecting the index.
    std::vector<uint8_t> high = indices;
    for (uint8_t& i : high) i |= 0xF0;
    EXPECT_EQ(encodePngPalette16(5, 2, high), file) << "only the low four bits count";
    EXPECT_THROW(encodePngPalette16(4, 2, indices), ToolError);
    EXPECT_THROW(encodePngPalette16(0, 0, {}), ToolError);
}

TEST(PngWriter, WholeSurfaceIsDeflatedAndReadsBack) {
    ScratchDir dir;
    auto d = makeDisplay();
    // 7 is odd, so sixteen neighbouring pixels of a row take all sixteen colours, and the row
    // number shifts the pattern from row to row.
    for (size_t i = 0; i < d->pixels.size(); ++i) d->pixels[i] = static_cast<uint8_t>((i * 7 + i / kScreenWidth) % 16);
    ASSERT_TRUE(writeDisplayPng(*d, "screen.png"));
    const std::vector<uint8_t> file = bytesOf(dir.readFile("screen.png"));
    EXPECT_LT(file.size(), d->pixels.size() / 2 / 10) << "the pixels are deflated, not stored";
    const LibpngView seen = viewWithLibpng(file, PNG_FORMAT_RGB);
    EXPECT_EQ(seen.width, kScreenWidth);
    EXPECT_EQ(seen.height, kScreenHeight);
    EXPECT_EQ(seen.samples, paletteRgb(d->pixels));
    EXPECT_FALSE(writeDisplayPng(*d, dir.path() / "no-such-folder" / "screen.png"));
}

// Sets or clears WUPPIKA_UPDATE_GOLDEN for its life; the caller's setting is back afterwards.
class GoldenUpdate {
   public:
    explicit GoldenUpdate(bool on) {
        // Copied before the variable changes, because setenv and unsetenv may invalidate the
        // pointer from getenv.
        if (const char* value = std::getenv(kName)) kept_ = value;
        if (on) ::setenv(kName, "1", 1);
        else ::unsetenv(kName);
    }
    ~GoldenUpdate() {
        // A variable that was unset is unset again, which differs from setting it to an empty
        // value.
        if (kept_) ::setenv(kName, kept_->c_str(), 1);
        else ::unsetenv(kName);
    }
    GoldenUpdate(const GoldenUpdate&) = delete;
    GoldenUpdate& operator=(const GoldenUpdate&) = delete;

   private:
    static constexpr const char* kName = "WUPPIKA_UPDATE_GOLDEN";
    std::optional<std::string> kept_;
};

TEST(PngWriter, AnUpdatedGoldenPictureIsDeflatedAndMatchesAfterwards) {
    ScratchDir dir;
    auto d = makeDisplay(2);
    fillBox(*d, 100, 100, 199, 149, Colour::Yellow);
    {
        // In update mode matchesGolden writes box.png into the given folder and reports a match.
        // The block ends that mode before the comparison.
        const GoldenUpdate writing(true);
        ASSERT_TRUE(matchesGolden(*d, "box", dir.path()));
    }
    // Clears the variable even if the caller runs the tests in update mode, where the last check
    // would rewrite the picture instead of failing.
    const GoldenUpdate comparing(false);
    EXPECT_LT(dir.readFile("box.png").size(), 2000u);
    EXPECT_TRUE(matchesGolden(*d, "box", dir.path()));
    d->pixels[0] = 3;
    EXPECT_FALSE(matchesGolden(*d, "box", dir.path()));
}

// --- Reading ---------------------------------------------------------------------------------------

// One way another program may store a picture.
struct Encoding {
    const char* what;
    int colourType;
    int bitDepth;
    int interlace;
    int filters;  // libpng's filter mask
    int level;    // deflate level, 0 for stored blocks
    // Takes effect at 8 bits only, since encodeAs writes tRNS for no other palette depth.
    bool clearBlack = false;  // a palette's tRNS makes black see-through
};

bool isGrey(const Encoding& e) { return (e.colourType & (PNG_COLOR_MASK_COLOR | PNG_COLOR_MASK_PALETTE)) == 0; }

// One pixel of the colour in the encoding's format; palette entries in reverse order, grey from the
// colour's red (the picture holds greys only), 16-bit samples as v * 257.
void putPixel(std::vector<uint8_t>& row, const Encoding& e, uint8_t index) {
    if (e.colourType == PNG_COLOR_TYPE_PALETTE) {
        // encodeAs writes the palette backwards, so colour 4 is stored as entry 11; the two must
        // change together.
        row.push_back(static_cast<uint8_t>(15 - index));
        return;
    }
    const uint32_t colour = kPalette[index];
    std::vector<uint8_t> samples;
    const auto red = static_cast<uint8_t>(colour >> 16);
    if (isGrey(e)) samples.push_back(red);
    else samples = {red, static_cast<uint8_t>(colour >> 8), static_cast<uint8_t>(colour)};
    if (e.colourType & PNG_COLOR_MASK_ALPHA) samples.push_back(0xFF);
    for (const uint8_t v : samples) {
        // The four greys 0x00, 0x55, 0xAA and 0xFF become 0 to 3, still one to a byte; libpng
        // packs them later. At 16 bits the same byte is stored twice, which is v * 257 in either
        // byte order.
        if (e.bitDepth == 2) row.push_back(v / 0x55);
        else row.insert(row.end(), e.bitDepth == 16 ? 2 : 1, v);
    }
}

// Ancillary chunks other programs write: none of them may change a colour as read.
void addAncillaryChunks(png_structp png, png_infop info) {
    png_set_sRGB_gAMA_and_cHRM(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
    png_set_pHYs(png, info, 3780, 3780, PNG_RESOLUTION_METER);
    png_time when{2024, 12, 24, 18, 0, 0};
    png_set_tIME(png, info, &when);
    static char key[] = "Software";
    static char text[] = "an image program";
    png_text comment{};
    comment.compression = PNG_TEXT_COMPRESSION_zTXt;
    comment.key = key;
    comment.text = text;
    png_set_text(png, info, &comment, 1);
}

// Stores a picture through libpng in the given encoding and returns the file's bytes, or nothing
// after a libpng error. Pixels are laid out by putPixel first, then header, palette and chunks are
// set, and png_write_png writes everything in one call.
std::vector<uint8_t> encodeAs(const Encoding& e, const IndexedPicture& p) {
    std::vector<std::vector<uint8_t>> pixels(static_cast<size_t>(p.height));
    std::vector<png_bytep> rows;
    for (size_t y = 0; y < pixels.size(); ++y) {
        for (size_t x = 0; x < static_cast<size_t>(p.width); ++x)
            putPixel(pixels[y], e, p.indices[y * static_cast<size_t>(p.width) + x]);
        // Taken once the row is full, since push_back may move its bytes; the outer vector has its
        // final size from the start.
        rows.push_back(pixels[y].data());
    }
    std::vector<png_color> palette;
    // The decrement in the condition lets an unsigned index run from 15 down to 0, giving the
    // reversed order putPixel counts on.
    for (size_t i = kPalette.size(); i-- > 0;)
        palette.push_back({static_cast<png_byte>(kPalette[i] >> 16), static_cast<png_byte>(kPalette[i] >> 8),
                           static_cast<png_byte>(kPalette[i])});
    std::vector<png_byte> alpha(palette.size(), 0xFF);
    // Black is colour 0 and so comes last in the reversed palette.
    if (e.clearBlack) alpha.back() = 0;
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here, past any destructors. Objects that own memory
    // are therefore made above this point; keep new ones there too.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        ADD_FAILURE() << "libpng could not write " << e.what;
        return {};
    }
    png_set_write_fn(
        png, &out,
        [](png_structp s, png_bytep data, png_size_t length) {
            auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(s));
            bytes->insert(bytes->end(), data, data + length);
        },
        [](png_structp) {});
    png_set_IHDR(png, info, static_cast<png_uint_32>(p.width), static_cast<png_uint_32>(p.height), e.bitDepth,
                 e.colourType, e.interlace, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (e.colourType == PNG_COLOR_TYPE_PALETTE) {
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
        // The 4-bit palette goes without tRNS, so both forms are read; here the entries are opaque
        // unless clearBlack is set.
        if (e.bitDepth == 8) png_set_tRNS(png, info, alpha.data(), static_cast<int>(alpha.size()), nullptr);
    }
    addAncillaryChunks(png, info);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, e.filters);
    png_set_compression_level(png, e.level);
    png_set_rows(png, info, rows.data());
    // PACKING squeezes the one-pixel-a-byte rows of depths below 8 into bits; deeper rows are
    // already in file form.
    png_write_png(png, info, e.bitDepth < 8 ? PNG_TRANSFORM_PACKING : PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// 5x3: Adam7 leaves some passes empty, and rows end inside a byte.
const IndexedPicture kSmallPicture{5, 3, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}};

// EXPECT does not stop the test, so a golden file that cannot be read yields an empty picture
// after the failure is recorded.
IndexedPicture goldenPicture() {
    const PngReading golden = readPngFile(goldenFolder() / "game_screen.png");
    EXPECT_TRUE(golden.picture) << golden.problem;
    return golden.picture.value_or(IndexedPicture{});
}

// The picture in the four greys of the palette.
IndexedPicture inGreys(IndexedPicture p) {
    // In rising brightness, as the 2-bit samples count. Index 6 gives 6 % 4 = 2, hence colour 7,
    // which putPixel stores as 0xAA / 0x55 = 2.
    constexpr uint8_t kGreys[] = {0, 8, 7, 15};
    for (uint8_t& i : p.indices) i = kGreys[i % 4];
    return p;
}

// Writes the golden picture and the small one in each encoding, decodes the bytes and compares
// indices. The reader has to find colours by value, since the stored palette order and sample form
// differ from the game's.
TEST(PngReader, ReadsEveryEncodingOfAGoldenPictureByColour) {
    constexpr int kNone = PNG_INTERLACE_NONE;
    constexpr int kAdam7 = PNG_INTERLACE_ADAM7;
    const Encoding encodings[] = {
        {"palette, 4 bits, reordered, interlaced", PNG_COLOR_TYPE_PALETTE, 4, kAdam7, PNG_FILTER_NONE, 9},
        {"palette, 8 bits, opaque tRNS, any filter", PNG_COLOR_TYPE_PALETTE, 8, kNone, PNG_ALL_FILTERS, 9},
        {"grey, 2 bits", PNG_COLOR_TYPE_GRAY, 2, kNone, PNG_FILTER_NONE, 6},
        {"grey, 8 bits, Paeth", PNG_COLOR_TYPE_GRAY, 8, kNone, PNG_FILTER_PAETH, 6},
        {"grey, 16 bits, interlaced", PNG_COLOR_TYPE_GRAY, 16, kAdam7, PNG_ALL_FILTERS, 6},
        {"grey and alpha, 8 bits", PNG_COLOR_TYPE_GRAY_ALPHA, 8, kNone, PNG_FILTER_UP, 6},
        {"RGB, 8 bits, stored", PNG_COLOR_TYPE_RGB, 8, kNone, PNG_FILTER_NONE, 0},
        {"RGB, 8 bits, Sub", PNG_COLOR_TYPE_RGB, 8, kNone, PNG_FILTER_SUB, 1},
        {"RGB, 8 bits, Up", PNG_COLOR_TYPE_RGB, 8, kNone, PNG_FILTER_UP, 6},
        {"RGB, 8 bits, Average", PNG_COLOR_TYPE_RGB, 8, kNone, PNG_FILTER_AVG, 6},
        {"RGB, 8 bits, Paeth, interlaced", PNG_COLOR_TYPE_RGB, 8, kAdam7, PNG_FILTER_PAETH, 9},
        {"RGB, 16 bits", PNG_COLOR_TYPE_RGB, 16, kNone, PNG_ALL_FILTERS, 6},
        {"RGBA, 8 bits", PNG_COLOR_TYPE_RGBA, 8, kNone, PNG_ALL_FILTERS, 6},
        {"RGBA, 16 bits, interlaced", PNG_COLOR_TYPE_RGBA, 16, kAdam7, PNG_ALL_FILTERS, 6},
    };
    const IndexedPicture golden = goldenPicture();
    for (const Encoding& e : encodings)
        for (const IndexedPicture& original : {golden, kSmallPicture}) {
            const IndexedPicture picture = isGrey(e) ? inGreys(original) : original;
            SCOPED_TRACE(std::string(e.what) + " at " + std::to_string(picture.width));
            const PngReading r = decodePng(encodeAs(e, picture));
            ASSERT_TRUE(r.picture) << r.problem;
            EXPECT_EQ(r.picture->width, picture.width);
            EXPECT_EQ(r.picture->height, picture.height);
            const std::vector<uint8_t>& want = picture.indices;
            const std::vector<uint8_t>& got = r.picture->indices;
            // The form with four iterators stops at the shorter range, so a result with too few
            // indices is reported, not read past.
            const auto differ = std::mismatch(want.begin(), want.end(), got.begin(), got.end());
            EXPECT_EQ(differ.first, want.end()) << "first difference at pixel " << differ.first - want.begin();
        }
}

TEST(PngReader, NamesWhatItCannotRead) {
    const std::vector<uint8_t> indices = {0, 4, 15, 14, 1, 9, 7, 8, 3, 2};
    std::vector<uint8_t> cut = encodePngPalette16(5, 2, indices);
    // IEND takes 12 bytes, so 20 also cuts 8 bytes from the chunk before it.
    cut.resize(cut.size() - 20);
    std::vector<uint8_t> badCrc = encodePngPalette16(5, 2, indices);
    badCrc.at(29) ^= 1;  // the CRC of IHDR, right after its 13 bytes
    // 8 bits, because encodeAs writes tRNS at that depth only. The small picture starts with
    // black, hence the problem at 0,0.
    const Encoding kClearBlack{"clear black", PNG_COLOR_TYPE_PALETTE, 8, PNG_INTERLACE_NONE, PNG_FILTER_NONE, 6, true};
    // The exact wording of the problem is checked. Positions are x,y: 0x80FFFFFF is the fourth of
    // 2 x 2 pixels, so 1,1, and its white is in the palette, which leaves alpha as the sole
    // complaint.
    const struct {
        const char* what;
        std::vector<uint8_t> png;
        std::string problem;
    } broken[] = {
        {"another format", bytesOf("GIF89a"), "no PNG file"},
        {"cut short", cut, "a chunk runs past the end of the file"},
        {"damaged header", badCrc, "IHDR: CRC error"},
        {"too wide", encodePngPalette16(5000, 1, std::vector<uint8_t>(5000)), "no sensible size"},
        {"colour outside the palette", encodePngArgb(1, 1, std::vector<uint32_t>{0xFF010203}),
         "a colour outside the sixteen at 0,0"},
        {"see-through pixel", encodePngArgb(2, 2, std::vector<uint32_t>{0xFF000000, 0xFFFFFFFF, 0xFF000000, 0x80FFFFFF}),
         "a see-through pixel at 1,1"},
        {"see-through palette entry", encodeAs(kClearBlack, kSmallPicture), "a see-through pixel at 0,0"},
    };
    for (const auto& b : broken) EXPECT_EQ(decodePng(b.png).problem, b.problem) << b.what;
    EXPECT_EQ(readPngFile("no-such-picture.png").problem, "cannot open no-such-picture.png");
}

}  // namespace
