// Makes the game's fonts from the VGA console fonts:
//   wuppika_fontconv builtin OUT.cpp FONT8x8.psf FONT8x14.psf FONT8x16.psf
//     the built-in 8x8 (codes 0-127) and 8x14 (codes 0-255) fonts as C++ data;
//   wuppika_fontconv container OUT.fnt FONT8x16.psf
//     the 8x16 lettering font file, 256 glyphs of 16 rows in code page 437 order.
// The 8x8 and 8x14 fonts are in code page 865 order; the 8x16 font needs a Unicode table.
#include <algorithm>
#include <array>
#include <cstdio>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "common/file_bytes.h"
#include "convert/container_write.h"
#include "convert/psf.h"
#include "machine/cp437.h"

namespace {

// Where code page 865 has other characters than code page 437 (ø, Ø, ¤ for ¢, ¥, »).
constexpr std::array<int, 3> kCp865Differs = {0x9B, 0x9D, 0xAF};

PsfFont loadFont(const std::string& path, int height, int glyphs) {
    PsfFont font = parsePsf(readFileBytes(path), path);
    if (font.width != 8 || font.height != height)
        throw ToolError(path + ": glyphs are " + std::to_string(font.width) + "x" + std::to_string(font.height) +
                        ", expected 8x" + std::to_string(height));
    if (font.glyphCount < glyphs)
        throw ToolError(path + ": " + std::to_string(font.glyphCount) + " glyphs, expected " + std::to_string(glyphs));
    return font;
}

// The 8x16 font is read through its Unicode table, so the order and number of its glyphs do not matter.
PsfFont loadUnicodeFont16(const std::string& path) {
    PsfFont font = loadFont(path, 16, 1);
    if (font.glyphOfCodePoint.empty()) throw ToolError(path + ": the font has no Unicode table");
    return font;
}

// The font's glyph for a code page 437 code; blank when the font has no shape for it.
std::vector<uint8_t> cp437Glyph(const PsfFont& font, int code, const std::string& path) {
    const char32_t codePoint = kCp437ToUnicode[static_cast<size_t>(code)];
    const int glyph = glyphFor(font, codePoint);
    if (glyph < 0) {
        // U+0000 has no shape anyway; any other gap is worth a word in the build log.
        if (codePoint != 0)
            std::fprintf(stderr, "warning: %s has no glyph for U+%04X (code %d), left blank\n", path.c_str(),
                         static_cast<unsigned>(codePoint), code);
        return std::vector<uint8_t>(static_cast<size_t>(font.height), 0);
    }
    const auto rows = glyphRows(font, glyph);
    return {rows.begin(), rows.end()};
}

// A 16-row glyph in a 14-row cell. Blank rows go first, from the bottom so that the baseline stays
// where the 14-row font has it, then from the top; a glyph still too tall loses rows that repeat the
// row above them, the way the taller font stretched it.
std::vector<uint8_t> reduceTo14Rows(std::vector<uint8_t> rows) {
    while (rows.size() > 14 && rows.back() == 0) rows.pop_back();
    while (rows.size() > 14 && rows.front() == 0) rows.erase(rows.begin());
    for (size_t r = 1; rows.size() > 14 && r < rows.size();) {
        if (rows[r] == rows[r - 1]) rows.erase(rows.begin() + static_cast<long>(r));
        else ++r;
    }
    rows.resize(14);
    return rows;
}

void appendArray(std::ostringstream& out, const char* name, int rowsPerGlyph, const std::vector<uint8_t>& bytes) {
    const size_t glyphs = bytes.size() / static_cast<size_t>(rowsPerGlyph);
    out << "\nconst std::array<uint8_t, " << glyphs << " * " << rowsPerGlyph << "> " << name << " = {\n";
    char hex[24];
    for (size_t g = 0; g < glyphs; ++g) {
        out << "   ";
        for (int r = 0; r < rowsPerGlyph; ++r) {
            std::snprintf(hex, sizeof hex, " 0x%02X,", bytes[g * static_cast<size_t>(rowsPerGlyph) + static_cast<size_t>(r)]);
            out << hex;
        }
        std::snprintf(hex, sizeof hex, "0x%02zX", g);
        out << "  // " << hex << "\n";
    }
    out << "};\n";
}

std::string builtinFontsSource(const std::string& path8, const std::string& path14, const std::string& path16) {
    const PsfFont font8 = loadFont(path8, 8, 128);
    const PsfFont font14 = loadFont(path14, 14, 256);
    const PsfFont font16 = loadUnicodeFont16(path16);

    const std::vector<uint8_t> bytes8(font8.glyphs.begin(), font8.glyphs.begin() + 128 * 8);
    std::vector<uint8_t> bytes14(font14.glyphs.begin(), font14.glyphs.begin() + 256 * 14);
    for (const int code : kCp865Differs) {
        const std::vector<uint8_t> rows = reduceTo14Rows(cp437Glyph(font16, code, path16));
        std::copy(rows.begin(), rows.end(), bytes14.begin() + code * 14);
    }

    std::ostringstream out;
    out << "// Made by wuppika_fontconv from the VGA console fonts at build time; not to be edited.\n"
        << "#include \"ui/builtin_fonts.h\"\n";
    appendArray(out, "kBuiltinFont8x8", 8, bytes8);
    appendArray(out, "kBuiltinFont8x14", 14, bytes14);
    return out.str();
}

std::vector<uint8_t> letteringFontPayload(const std::string& path16) {
    const PsfFont font = loadUnicodeFont16(path16);
    std::vector<uint8_t> payload;
    for (int code = 0; code < 256; ++code) {
        const std::vector<uint8_t> rows = cp437Glyph(font, code, path16);
        payload.insert(payload.end(), rows.begin(), rows.end());
    }
    return payload;
}

int usage(const char* self) {
    std::fprintf(stderr,
                 "usage: %s builtin OUT.cpp FONT8x8.psf FONT8x14.psf FONT8x16.psf\n"
                 "       %s container OUT.fnt FONT8x16.psf\n",
                 self, self);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 5 && args[0] == "builtin") {
            const std::string source = builtinFontsSource(args[2], args[3], args[4]);
            writeFileBytes(args[1], std::span(reinterpret_cast<const uint8_t*>(source.data()), source.size()));
        } else if (args.size() == 3 && args[0] == "container") {
            writeFileBytes(args[1], containerBytes(letteringFontPayload(args[2])));
        } else {
            return usage(argv[0]);
        }
    } catch (const ToolError& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}
