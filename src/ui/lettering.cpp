// Stub until its owner lands the real code.
#include "ui/lettering.h"
void drawLargeText(Display&, std::string_view, int16_t&, int16_t&, int16_t, int16_t, int16_t) {}
void drawTwoToneText(Display&, std::string_view, int16_t&, int16_t&, int16_t, int16_t, int16_t, int16_t) {}
