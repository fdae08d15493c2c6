#include "machine/console.h"

#include <cstdio>

#include "machine/cp437.h"
#include "machine/display.h"
#include "platform/host.h"

namespace {

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The code page 437 code of a code point above ASCII; '?' where the page has none.
char cp437Of(char32_t c) {
    for (int code = 0x80; code < 0x100; ++code)
        if (kCp437ToUnicode[code] == c) return static_cast<char>(code);
    return '?';
}

// The length of the UTF-8 sequence a lead byte starts, 0 for a byte that cannot start one.
int sequenceLength(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// The surface of the graphics mode while it is on.
pc::Display* graphicsSurface = nullptr;

}  // namespace

std::string cp437ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        // Below 0x80 the console shows the bytes as ASCII: the game prints no picture characters.
        appendUtf8(out, b < 0x80 ? static_cast<char32_t>(b) : kCp437ToUnicode[b]);
    }
    return out;
}

std::string utf8ToCp437(std::string_view text) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            ++i;
            continue;
        }
        const int length = sequenceLength(lead);
        char32_t c = lead & (0x7F >> length);
        int taken = 1;
        while (length > 0 && taken < length && i + taken < text.size() &&
               (static_cast<unsigned char>(text[i + taken]) & 0xC0) == 0x80) {
            c = (c << 6) | (static_cast<unsigned char>(text[i + taken]) & 0x3F);
            ++taken;
        }
        // A broken sequence gives one "?" for the bytes it took.
        out += (length > 0 && taken == length) ? cp437Of(c) : '?';
        i += static_cast<size_t>(taken);
    }
    return out;
}

void setGraphicsMode(pc::Display& d) {
    clearDisplay(d);
    graphicsSurface = &d;
    host::openWindow(d);
}

void setTextMode() {
    graphicsSurface = nullptr;
    host::closeWindow();
}

// The terminal belongs to the player: starting the text screen afresh never wipes what it shows.
void clearScreen() {
    if (graphicsSurface) clearDisplay(*graphicsSurface);
}

void printLine(std::string_view text) { host::writeConsole(cp437ToUtf8(text)); }

AdapterInfo adapterInfo() { return host::adapterInfo(); }

void resetConsole() { graphicsSurface = nullptr; }

void writeErrorLine(std::string_view message) {
    std::fprintf(stderr, "wuppika: %s\n", cp437ToUtf8(message).c_str());
}
