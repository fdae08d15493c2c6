/*
 * Checks the tools that turn picture and font sources into data, together with the code page
 * table. A picture goes from XPM text to palette indices, then to a plane-packed block, then
 * behind a container header, with the exact bytes expected on the way. Fonts are built in memory
 * and looked up again by glyph number and by code point. Faulty pictures and fonts have to end in
 * a ToolError that begins with the source's name. The last tests compare the table with what the
 * console prints.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "convert/container_write.h"
#include "convert/image_pack.h"
#include "convert/psf.h"
#include "convert/xpm.h"
#include "machine/console.h"
#include "machine/cp437.h"
#include "machine/display.h"

namespace {

// --- XPM source pictures -------------------------------------------------------------------------

// Nine pixels wide, so each plane row has a second byte with one pixel and seven padding bits.
const char* const kTinyXpm = R"(/* XPM */
static char *tiny[] = {
/* columns rows colours chars-per-pixel */
"9 2 5 1",
". c #000000",
"b s blue c #0000AA",
"r c #AA0000",
"y c #ffff55",
"w c #FFFFFF",
/* pixels */
"w.......b",
".r.....yw"
};
)";

// The colours mix upper and lower case digits, and blue has a symbolic name before its c entry,
// which the reader must step over.
TEST(XpmReader, ReadsPaletteIndicesAndPacksThemIntoPlanes) {
    const XpmImage image = parseXpm(kTinyXpm, "tiny.xpm");
    ASSERT_EQ(image.width, 9);
    ASSERT_EQ(image.height, 2);
    EXPECT_EQ(image.pixels, (std::vector<uint8_t>{15, 0, 0, 0, 0, 0, 0, 0, 1, 0, 4, 0, 0, 0, 0, 0, 14, 15}));

    // Each row is stored plane by plane, leftmost pixel in the top bit. In row 1, plane 2 takes
    // the pixels whose index contains 4: red (4) at column 1 gives 0x40, yellow (14) at column 7
    // gives 0x01, together 0x41; white at column 8 starts the second byte with 0x80.
    const ImageBlock block = packImageBlock(image.width, image.height, image.pixels);
    const ImageBlock expected = {
        9, 0, 2, 0,                                      // width, height
        0x80, 0x80, 0x80, 0x00, 0x80, 0x00, 0x80, 0x00,  // row 0: planes 0-3, two bytes each
        0x00, 0x80, 0x01, 0x80, 0x41, 0x80, 0x01, 0x80,  // row 1
    };
    EXPECT_EQ(block, expected);

    // The block has 4 + 2 * 4 * 2 = 20 bytes. The last two of the seven header bytes hold that
    // length, low byte first.
    const std::vector<uint8_t> file = containerBytes(block);
    const std::vector<uint8_t> header = {0xFD, 0, 0, 0, 0, static_cast<uint8_t>(expected.size()), 0};
    EXPECT_EQ(std::vector<uint8_t>(file.begin(), file.begin() + 7), header);
    // Given both end iterators, std::equal also fails on differing lengths, so nothing may follow
    // the block.
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), file.begin() + 7, file.end()));
}

TEST(XpmReader, RejectsFaultsNamingFileAndLine) {
    struct Case {
        const char* what;
        std::string text;
        const char* where;    // "name:line:" the message starts with
        const char* message;  // part of the message
    };
    const std::string head = "static char *p[] = {\n\"3 2 2 1\",\n\". c #000000\",\n";
    const Case cases[] = {
        {"colour outside the palette", "static char *p[] = {\n\"3 2 2 1\",\n\". c #000000\",\n\"x c #123456\",\n\"...\",\n\"...\"};",
         "p.xpm:4:", "#123456"},
        {"named colour", head + "\"x c red\",\n\"...\",\n\"...\"};", "p.xpm:4:", "palette"},
        {"transparent colour", head + "\"x c None\",\n\"...\",\n\"...\"};", "p.xpm:4:", "None"},
        {"short row", head + "\"x c #FFFFFF\",\n\"...\",\n\"x.\"};", "p.xpm:6:", "row of 2 pixels"},
        {"long row", head + "\"x c #FFFFFF\",\n\"x...\",\n\"...\"};", "p.xpm:5:", "row of 4 pixels"},
        {"missing row", head + "\"x c #FFFFFF\",\n\"...\"\n};", "p.xpm:6:", "1 rows"},
        {"extra row", head + "\"x c #FFFFFF\",\n\"...\",\n\"...\",\n\"...\"};", "p.xpm:7:", "more rows"},
        {"pixel without colour", head + "\"x c #FFFFFF\",\n\"...\",\n\".z.\"};", "p.xpm:6:", "'z'"},
        {"two characters per pixel", "static char *p[] = {\n\"3 2 2 2\",\n};", "p.xpm:2:", "characters per pixel"},
        {"key defined twice", head + "\". c #FFFFFF\",\n\"...\",\n\"...\"};", "p.xpm:4:", "twice"},
        {"unterminated string", head + "\"x c #FFFFFF,\n\"...\",\n\"...\"};", "p.xpm:4:", "unterminated"},
        {"no array", "/* XPM */\n", "p.xpm:2:", "no picture array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            parseXpm(c.text, "p.xpm");
            ADD_FAILURE() << "accepted";
        } catch (const ToolError& e) {
            const std::string message = e.what();
            EXPECT_EQ(message.rfind(c.where, 0), 0u) << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
        }
    }
}

// Pixel i uses key i, which is bound to palette entry i, so the row must read back as 0 to 15. Two
// equal palette colours would break this, as a lookup by colour could not tell them apart.
TEST(XpmReader, EverySixteenPaletteColourIsAcceptedInEitherCase) {
    std::string text = "static char *p[] = {\n\"16 1 16 1\",\n";
    const std::string keys = "0123456789abcdef";
    for (size_t i = 0; i < 16; ++i) {
        char hex[8];
        std::snprintf(hex, sizeof hex, i % 2 ? "%06x" : "%06X", kPalette[i]);
        text += "\"" + keys.substr(i, 1) + " c #" + hex + "\",\n";
    }
    text += "\"" + keys + "\"};\n";
    const XpmImage image = parseXpm(text, "p.xpm");
    for (int i = 0; i < 16; ++i) EXPECT_EQ(xpmPixel(image, i, 0), i);
}

// The length is a 16-bit word: 0xFFFF bytes still fit, while 0x10000 would wrap to a length of 0.
TEST(ContainerWriter, RefusesAPayloadBeyondTheLengthWord) {
    EXPECT_EQ(containerBytes(std::vector<uint8_t>(0xFFFF, 1)).size(), 7u + 0xFFFF);
    EXPECT_THROW(containerBytes(std::vector<uint8_t>(0x10000, 1)), ToolError);
}

// --- Console fonts -------------------------------------------------------------------------------

void putWord(std::vector<uint8_t>& out, uint16_t v) { out.insert(out.end(), {uint8_t(v & 0xFF), uint8_t(v >> 8)}); }
void putDword(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i) & 0xFF));
}

TEST(PsfReader, ReadsVersion1GlyphsAndUnicodeTable) {
    // 256 glyphs of 2 rows; glyph g holds rows g and 255 - g.
    std::vector<uint8_t> font = {0x36, 0x04, 0x02, 2};
    // Each glyph gets its own pattern, so a wrong offset shows: glyph 0x84 is 0x84, then 255 - 132
    // = 0x7B.
    for (int g = 0; g < 256; ++g) font.insert(font.end(), {uint8_t(g), uint8_t(255 - g)});
    // The table carries no glyph numbers; an entry belongs to a glyph by position alone. So a
    // glyph without characters still needs its closing 0xFFFF.
    for (int g = 0; g < 256; ++g) {
        if (g == 0x84) {
            putWord(font, 0x00E4);
            putWord(font, 0xFFFE);  // a sequence (a + combining diaeresis) names the same glyph
            putWord(font, 0x0061);
            putWord(font, 0x0308);
        } else if (g == 0x41) {
            putWord(font, 0x0041);
            putWord(font, 0x0391);  // Greek capital alpha looks the same
        } else if (g == 0x61) {
            putWord(font, 0x0061);
        }
        putWord(font, 0xFFFF);
    }
    const PsfFont psf = parsePsf(font, "v1.psf");
    EXPECT_EQ(psf.width, 8);
    EXPECT_EQ(psf.height, 2);
    EXPECT_EQ(psf.glyphCount, 256);
    const auto g = glyphRows(psf, 0x84);
    EXPECT_EQ(std::vector<uint8_t>(g.begin(), g.end()), (std::vector<uint8_t>{0x84, 0x7B}));
    EXPECT_EQ(glyphFor(psf, 0x00E4), 0x84);
    EXPECT_EQ(glyphFor(psf, 0x0391), 0x41);
    EXPECT_EQ(glyphFor(psf, 0x0061), 0x61) << "a sequence must not claim its first character";
    EXPECT_EQ(glyphFor(psf, 0x0308), -1);
}

TEST(PsfReader, ReadsVersion2GlyphsAndUtf8UnicodeTable) {
    // 3 glyphs of 10x3 pixels (2 bytes a row) behind a header of 36 bytes.
    std::vector<uint8_t> font = {0x72, 0xB5, 0x4A, 0x86};
    // After the magic come version, header size, flags, glyph count, bytes per glyph, height and
    // width. The extra zero stretches the header from 32 to 36 bytes, so the glyphs are found only
    // by following the header size field.
    for (const uint32_t v : {0u, 36u, 1u, 3u, 6u, 3u, 10u, 0u}) putDword(font, v);
    for (int b = 0; b < 18; ++b) font.push_back(static_cast<uint8_t>(b));
    // Here 0xFF closes an entry and 0xFE opens a sequence; neither byte can occur in UTF-8.
    font.insert(font.end(), {'A', 0xFF});
    font.insert(font.end(), {0xE2, 0x96, 0xBA, 0xFE, 'x', 0xCC, 0x88, 0xFF});  // U+25BA, then a sequence
    font.insert(font.end(), {0xF0, 0x9F, 0x98, 0x80, 0xC3, 0xA4, 0xFF});      // U+1F600 and U+00E4
    const PsfFont psf = parsePsf(font, "v2.psf");
    EXPECT_EQ(psf.width, 10);
    EXPECT_EQ(psf.height, 3);
    EXPECT_EQ(psf.bytesPerRow, 2);
    const auto g = glyphRows(psf, 2);
    EXPECT_EQ(std::vector<uint8_t>(g.begin(), g.end()), (std::vector<uint8_t>{12, 13, 14, 15, 16, 17}));
    EXPECT_EQ(glyphFor(psf, U'A'), 0);
    EXPECT_EQ(glyphFor(psf, 0x25BA), 1);
    EXPECT_EQ(glyphFor(psf, U'x'), -1);
    EXPECT_EQ(glyphFor(psf, 0x1F600), 2);
    EXPECT_EQ(glyphFor(psf, 0x00E4), 2);
}

TEST(PsfReader, RejectsBrokenFonts) {
    std::vector<uint8_t> v1 = {0x36, 0x04, 0x00, 8};
    v1.resize(4 + 256 * 8 - 1);
    std::vector<uint8_t> v1Table = {0x36, 0x04, 0x02, 1};
    // One fill value serves both parts: 256 one-byte glyphs, then six bytes that read as three
    // 0xFFFF terminators.
    v1Table.resize(4 + 256 + 6, 0xFF);  // the table stops after three glyphs
    std::vector<uint8_t> v2 = {0x72, 0xB5, 0x4A, 0x86};
    for (const uint32_t v : {0u, 32u, 0u, 2u, 3u, 3u, 8u}) putDword(v2, v);  // two 8x3 glyphs of 3 bytes...
    v2.resize(32 + 5);                                                        // ...cut short
    const std::vector<uint8_t> gzip = {0x1F, 0x8B, 0x08, 0x00};
    for (const auto& [what, bytes] : {std::pair{"glyphs cut short", v1}, {"table cut short", v1Table},
                                      {"version 2 glyphs cut short", v2}, {"still compressed", gzip}}) {
        SCOPED_TRACE(what);
        try {
            parsePsf(bytes, "bad.psf");
            ADD_FAILURE() << "accepted";
        } catch (const ToolError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("bad.psf: ", 0), 0u) << e.what();
        }
    }
}

// The set drops duplicates, so equal sizes mean that no two codes share a character.
TEST(Cp437Table, GivesEveryCodeItsOwnCodePoint) {
    const std::set<char32_t> distinct(kCp437ToUnicode.begin(), kCp437ToUnicode.end());
    EXPECT_EQ(distinct.size(), kCp437ToUnicode.size());
    // Stops before 0x7F, which is DEL in ASCII but U+2302 in this table.
    for (int c = 0x20; c < 0x7F; ++c) EXPECT_EQ(kCp437ToUnicode[static_cast<size_t>(c)], static_cast<char32_t>(c));
    EXPECT_EQ(kCp437ToUnicode[0x84], U'\u00E4');
    EXPECT_EQ(kCp437ToUnicode[0x94], U'\u00F6');
    EXPECT_EQ(kCp437ToUnicode[0xE1], U'\u00DF');
    EXPECT_EQ(kCp437ToUnicode[0x10], U'\u25BA');
    EXPECT_EQ(kCp437ToUnicode[0x7F], U'\u2302');
}

// Encodes one code point in at most three bytes, so c must lie below U+10000. U+00E4 becomes 0xC0
// | 3 and 0x80 | 0x24, that is C3 A4.
std::string utf8Of(char32_t c) {
    if (c < 0x80) return std::string(1, static_cast<char>(c));
    if (c < 0x800) return {static_cast<char>(0xC0 | c >> 6), static_cast<char>(0x80 | (c & 0x3F))};
    return {static_cast<char>(0xE0 | c >> 12), static_cast<char>(0x80 | (c >> 6 & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
}

// The fonts are made through this table and the console prints through its own: a letter must be
// the same character in both. Below 0x20 and at 0x7F the console passes the control codes through.
TEST(Cp437Table, AgreesWithTheConsoleOnEveryPrintableCode) {
    for (int code = 0x20; code <= 0xFF; ++code) {
        if (code == 0x7F) continue;
        EXPECT_EQ(cp437ToUtf8(std::string(1, static_cast<char>(code))), utf8Of(kCp437ToUnicode[static_cast<size_t>(code)]))
            << "code " << code;
    }
}

}  // namespace
