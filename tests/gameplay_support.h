#pragma once
// Test support for the exercise and game-loop tests: small picture files, a lettering font, a
// recognisable playfield and uniform values for scripted draws.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "machine/display.h"
#include "screen_facts.h"
#include "screen_fixtures.h"
#include "support/harness.h"
#include "machine/font_table.h"

// The uniform value for which a draw from 1 to n gives k.
inline float drawing(int k, int n) { return (static_cast<float>(k) - 0.5f) / static_cast<float>(n); }

// The largest value randomUniform gives: a draw from 1 to n with it gives n.
constexpr float kLargest = 1.0f - 1.0f / 16777216.0f;

// The uniform values the game draws, in the order it draws them.
struct Draws {
    std::vector<float> values;
    // Game-loop passes whose icon does not come up.
    Draws& idle(int passes) {
        for (int i = 0; i < passes; ++i) icon(1, 1, 6, 76);
        return *this;
    }
    // One game-loop pass: effect, icon number and the icon's position.
    Draws& icon(int effect, int number, int x, int y) {
        return then({drawing(effect, 6), drawing(number, 20), drawing(x - 5, 570), drawing(y - 75, 255)});
    }
    // The fog blob of a missed icon, centred at (x, y).
    Draws& fog(int x, int y) { return then({drawing(x, 639), drawing(y - 121, 247)}); }
    Draws& then(std::initializer_list<float> more) {
        values.insert(values.end(), more);
        return *this;
    }
};

// A container file holding one picture of the given size in one colour, with a one-pixel frame
// of frameColour so that its edges show.
inline void writePicture(const ScratchDir& dir, const std::string& name, int w, int h, Colour colour,
                         Colour frameColour) {
    auto canvas = std::make_unique<pc::Display>();
    fillBox(*canvas, 0, 0, w - 1, h - 1, frameColour);
    if (w > 2 && h > 2) fillBox(*canvas, 1, 1, w - 2, h - 2, colour);
    writeContainer(dir, name, getBlock(*canvas, 0, 0, w - 1, h - 1));
}

// The pictures the game screen and the icons need: a striped tile, a stop sign and twenty icons,
// icon n in colour n % 16 framed in colour 15 (icon 15 framed in 1).
inline void writeGamePictures(const ScratchDir& dir) {
    writePicture(dir, "hgb24.bld", 160, 120, Colour::Cyan, Colour::LightCyan);
    writePicture(dir, "stop.ega", 24, 44, Colour::Red, Colour::White);
    for (int n = 1; n <= 20; ++n)
        writePicture(dir, "wuppi" + std::to_string(n) + ".ico", 59, 85, colourOfIndex(n),
                     n == 15 ? Colour::Blue : Colour::White);
}

// A lettering font in which every glyph is different, so that texts in large lettering differ.
inline const FontTable& fixtureFont() {
    static const FontTable font = [] {
        FontTable f;
        for (int c = 0; c < 256; ++c)
            for (int r = 0; r < 16; ++r) f.bytes[16 * c + r] = static_cast<uint8_t>((c * 37 + r * 11) ^ (c >> 2));
        return f;
    }();
    return font;
}

// Sets the fixture lettering font as the font reference.
inline void useFixtureFonts() {
    setFontReference(fixtureFont());
}

// A playfield in which every pixel differs from its neighbours, so any change shows.
inline void fillPattern(pc::Display& d) {
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) setPixel(d, x, y, colourOfIndex(x + 3 * y));
}

// True when the rectangle (both corners included) of a equals that of b.
inline bool sameRegion(const pc::Display& a, const pc::Display& b, int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (pixelAt(a, x, y) != pixelAt(b, x, y)) return false;
    return true;
}

// True when the exercise panel at 20, 180, 600, 70 shows the problem text and the empty answer box:
// a raised light blue frame around a sunken light grey one, the text in yellow tall letters at
// (50, 200), and right of it the sunken answer box, 115 x 24, 10 pixels after the text's last cell.
inline bool showsProblem(const pc::Display& d, const std::string& text) {
    const int boxLeft = 23 * static_cast<int>(text.size()) + 60;
    return regionShows(d, 20, 180, 620, 250, [&](int x, int y) {
        if (textSets(tallText(text, 50, 200), x, y)) return 14;
        if (const auto edge = bevelEdgeAt(boxLeft, 201, 115, 24, false, x, y)) return *edge;
        if (const auto edge = bevelEdgeAt(25, 185, 590, 60, false, x, y)) return *edge;
        if (x > 25 && x < 615 && y > 185 && y < 245) return 7;
        if (const auto edge = bevelEdgeAt(20, 180, 600, 70, true, x, y)) return *edge;
        return 9;
    });
}

// True when the right part of the light grey inner panel shows the three yellow lines of a wrong
// answer: "Punkte  : 0", "Das war falsch" and "Ergebnis:" with the result, ten rows apart.
inline bool showsWrongLines(const pc::Display& d, const std::string& result) {
    const std::string lines[] = {"Punkte  : 0", "Das war falsch", "Ergebnis:" + result};
    return regionShows(d, 466, 196, 612, 230, [&](int x, int y) {
        for (int i = 0; i < 3; ++i)
            if (textSets(smallText(lines[i], 470, 200 + 10 * i), x, y)) return 14;
        return 7;
    });
}
