// Stub until its owner lands the real code.
#include "ui/text.h"
void initFonts() {}
void setFontReference(const FontTable&) {}
uint8_t fontTableRow(int, int) { return 0; }
void drawText8x8(Display&, std::string_view, int16_t&, int16_t&, int16_t, int16_t, int16_t) {}
void drawText8x16(Display&, std::string_view, int16_t&, int16_t&, int16_t, int16_t, int16_t) {}
void drawText8x28(Display&, std::string_view, int16_t&, int16_t&, int16_t, int16_t, int16_t) {}
void drawTextProportional(Display&, std::string_view, int16_t&, int16_t&, int16_t, int16_t, int16_t) {}
void drawFontText(Display&, std::string_view, int16_t&, int16_t&, int16_t, int16_t, int16_t) {}
uint16_t doubleBits(int16_t) { return 0; }
const std::array<uint8_t, 256> sideTrim{};
