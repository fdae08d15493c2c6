// Stub until its owner lands the real code.
#include "app/game_screen.h"
void drawGameScreen(Display&, int16_t&) {}
void drawBackground(Display&, const std::string&) {}
void drawTitleBar(Display&) {}
void drawControlPanel(Display&, int16_t&) {}
void drawScore(Display&, int16_t& score) { if (score > 999) score = 0; }
void drawHintPanel(Display&, int16_t, std::string_view, int16_t) {}
void drawHint(Display&) {}
void drawStopSign(Display&, int16_t) {}
void drawControlButton(Display&, ControlButton, bool) {}
