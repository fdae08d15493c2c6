#pragma once
// PC screen fonts (PSF1 and PSF2) with their Unicode tables.
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "common/tool_error.h"

struct PsfFont {
    int width = 0;
    int height = 0;
    int glyphCount = 0;
    int bytesPerRow = 0;                     // ceil(width / 8); bit 7 of a row's first byte is leftmost
    std::vector<uint8_t> glyphs;             // glyphCount * height * bytesPerRow bytes
    std::map<char32_t, int> glyphOfCodePoint;  // empty when the font has no Unicode table
};

// Parses a whole (uncompressed) font file; throws ToolError naming the file on any fault.
PsfFont parsePsf(std::span<const uint8_t> bytes, const std::string& name);
// The height * bytesPerRow bytes of one glyph.
std::span<const uint8_t> glyphRows(const PsfFont& font, int index);
// The glyph the Unicode table gives the code point, -1 when none.
int glyphFor(const PsfFont& font, char32_t codePoint);
