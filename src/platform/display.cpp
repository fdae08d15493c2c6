// Stub until its owner lands the real code.
#include "platform/display.h"
uint8_t pixelAt(const Display&, int, int) { return 0; }
void setPixel(Display&, int, int, int) {}
// The revision moves even when the pixels were already zero, so a window comparing it with the
// revision last shown presents again.
void clearDisplay(Display& d) { d.pixels.fill(0); ++d.revision; }
void drawLine(Display&, int, int, int, int, int, int16_t) {}
void fillBox(Display&, int, int, int, int, int) {}
void drawCircle(Display&, int, int, int, int) {}
void floodFill(Display&, int, int, int, int) {}
ImageBlock getBlock(const Display&, int, int, int, int) { return ImageBlock(4, 0); }
void putBlock(Display&, int, int, std::span<const uint8_t>, PutMode) {}
