#include "machine/console.h"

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

// The surface of the graphics mode while it is on.
Display* graphicsSurface = nullptr;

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

void setGraphicsMode(Display& d) {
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
