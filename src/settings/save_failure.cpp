#include "settings/save_failure.h"

#include <cstdint>

#include "input/input.h"
#include "machine/console.h"
#include "machine/display.h"
#include "machine/int16.h"
#include "machine/keyboard.h"
#include "machine/mouse.h"
#include "ui/panel.h"
#include "ui/text.h"

namespace {

// Over the settings dialog's place, wide enough for a long file name in three lines.
constexpr int16_t kPanelX = 10;
constexpr int16_t kPanelY = 150;
constexpr int16_t kPanelW = 620;
constexpr int16_t kLineStep = 18;
constexpr int16_t kAdvance = 9;
constexpr size_t kLineWidth = 64;
constexpr size_t kMessageLines = 3;

// The lines around the message: what happened, and what follows for the settings.
struct Explanation {
    std::string_view lead;
    std::string_view tail;
};
constexpr Explanation kSaveFailed = {"Die Einstellungen konnten nicht gespeichert werden:",
                                     "Sie gelten nur, bis das Spiel endet."};
constexpr Explanation kNotKept = {"Die Einstellungen k\x94nnen nicht gespeichert werden:",
                                  "\x8Enderungen gelten nur, bis das Spiel endet."};

void fontLine(pc::Display& d, std::string_view text, int16_t x, int16_t y, Colour colour) {
    drawFontText(d, text, x, y, kAdvance, 0, colour);
}

// The explanation around the message's lines, and the continue hint at the bottom of the panel.
void drawMessage(pc::Display& d, const Explanation& e, const std::vector<std::string>& lines, int16_t h) {
    const PointerHidden hidden;
    int16_t y = kPanelY + 12;
    fontLine(d, e.lead, kPanelX + 20, y, Colour::Red);
    for (const std::string& line : lines) fontLine(d, line, kPanelX + 20, y += kLineStep, Colour::Black);
    fontLine(d, e.tail, kPanelX + 20, y += kLineStep, Colour::Black);
    drawText8x8(d, "Weiter mit Taste ...", kPanelX + kPanelW - 220, wrap16(kPanelY + h - 16), 10, 0, Colour::DarkGrey);
}

// Reports the message and shows it with its explanation until a key or click.
void showPanel(pc::Display& d, const Explanation& e, std::string_view message) {
    reportSaveFailure(message);
    const std::vector<std::string> lines = panelLines(message, kLineWidth, kMessageLines);
    const auto h = static_cast<int16_t>(kLineStep * (lines.size() + 3) + 20);
    // A key typed before the panel came must not take it away unread.
    flushKeyboard();
    const CoveredArea panel(d, rectSpanning(kPanelX, kPanelY, kPanelW, h), Colour::LightRed, Colour::LightGrey);
    drawMessage(d, e, lines, h);
    waitForKeyOrClick();
}

}  // namespace

std::vector<std::string> panelLines(std::string_view message, size_t width, size_t maxLines) {
    std::vector<std::string> lines;
    while (!message.empty() && lines.size() < maxLines) {
        lines.emplace_back(message.substr(0, width));
        message.remove_prefix(lines.back().size());
    }
    if (!message.empty()) lines.back().replace(width - 3, 3, "...");
    return lines;
}

void reportSaveFailure(std::string_view message) {
    writeErrorLine(message);
}

void showSaveFailure(pc::Display& d, std::string_view message) { showPanel(d, kSaveFailed, message); }

void showSettingsNotKept(pc::Display& d, std::string_view message) { showPanel(d, kNotKept, message); }
