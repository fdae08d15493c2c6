#include "machine/font_table.h"

#include "machine/container.h"

namespace {

// The loaded lettering font; only its 256 glyphs of 16 rows are ever read.
const FontTable* fontReference = nullptr;

}  // namespace

void loadFontTable(const std::string& name, FontTable& font) { loadWholeContainer(name, font.bytes, kFontGlyphBytes); }

void setFontReference(const FontTable& font) { fontReference = &font; }

uint8_t fontTableRow(int code, int row) {
    if (fontReference == nullptr || code < 0 || code > 255 || row < 0 || row > 15) return 0;
    return fontReference->bytes[16 * code + row];
}

void resetFontReference() { fontReference = nullptr; }
