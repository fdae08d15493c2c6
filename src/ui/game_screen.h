#pragma once
// The game screen: tiled background, title bar and the control panel with its pieces.
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/frames.h"

namespace pc { struct Display; }

enum class ControlButton { Quit, Settings, Author };

// The whole screen, hiding the pointer meanwhile.
void drawGameScreen(pc::Display& d, int16_t& score);
// The screen cleared to black and tiled 4x4 with the picture from the file.
void drawBackground(pc::Display& d, const std::string& pictureFile);
// The title bar with its lettering.
void drawTitleBar(pc::Display& d);
// The control panel with all its elements.
void drawControlPanel(pc::Display& d, int16_t& score);
// The three score digits; a score above 999 becomes 0 in the caller's variable.
void drawScore(pc::Display& d, int16_t& score);
// A panel like the hint panel with its top at the given row (the bonus bar lies over the playfield).
void drawOutlinedPanel(pc::Display& d, int16_t top, Colour innerFill, std::string_view text, Colour textColour);
// The hint panel with one line of outlined text.
void drawHintPanel(pc::Display& d, Colour innerFill, std::string_view text, Colour textColour);
// The hint panel with the catch hint and its umlaut dots.
void drawHint(pc::Display& d);
// The stop-sign frame, raised or sunken, and its picture.
void drawStopSign(pc::Display& d, Bevel bevel);
// A control button in its raised or pressed look.
void drawControlButton(pc::Display& d, ControlButton button, bool pressed);
