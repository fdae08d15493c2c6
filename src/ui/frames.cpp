// Stub until its owner lands the real code.
#include "ui/frames.h"
void drawBevelFrame(Display&, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t) {}
void drawButton(Display&, std::string_view, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t) {}
void drawSmallButton(Display&, std::string_view, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t) {}
