#include "exercise/answer_entry.h"

#include "input/input.h"
#include "machine/clock.h"
#include "machine/keyboard.h"
#include "ui/text.h"

namespace {

constexpr char kEnter = 13;
constexpr char kEsc = 27;
constexpr char kBackspace = 8;
constexpr int16_t kAdvance = 23;

// The whole text from the field's first cell; glyphs set only their 1 bits, so drawing a text
// again in the background colour wipes it.
void drawEntry(pc::Display& d, const std::string& text, int16_t x, int16_t y, Colour colour) {
    drawText8x28(d, text, x, y, kAdvance, 0, colour);
}

bool inRange(const std::string& key, int16_t low, int16_t high) {
    if (key.size() != 1) return false;
    const int code = static_cast<unsigned char>(key[0]);
    return code >= low && code <= high;
}

}  // namespace

std::string enterNumber(pc::Display& d, int16_t x, int16_t y, int16_t maxLength, int16_t low1, int16_t high1,
                        int16_t low2, int16_t high2, Colour inkColour, Colour eraseColour) {
    std::string text;
    std::string drawn;
    MouseState mouse;
    for (;;) {
        // Each pass serves what it found, so the next one starts with nothing but the input to come.
        skipIdlePasses();
        readMouse(mouse);
        const std::string key = pollKey();
        bool finished = false;
        // An empty field cannot be left: the attempt only throws away what was typed ahead.
        for (const char ending : {kEnter, kEsc}) {
            if (key != std::string(1, ending) && mouse.click == Click::None) continue;
            if (!text.empty()) {
                finished = true;
            } else {
                mouse.click = Click::None;
                flushKeyboard();
            }
        }
        if (finished) return text;
        if (inRange(key, low1, high1) || inRange(key, low2, high2)) {
            text += key;
        } else if (key == std::string(1, kBackspace)) {
            drawEntry(d, text, x, y, eraseColour);
            if (!text.empty()) text.pop_back();
        }
        if (static_cast<int>(text.size()) == maxLength + 1) text.pop_back();
        if (text != drawn) drawEntry(d, text, x, y, inkColour);
        drawn = text;
    }
}
