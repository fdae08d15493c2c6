// The browser's keys as the game's keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/web/web_keys.h"

namespace {

using webhost::KeyAction;

struct Case {
    const char* key;
    const char* code;
    bool ctrl, alt, meta;
    KeyAction action;
    std::string typed;
};

TEST(WebKeys, BrowserKeysBecomeTheGamesKeys) {
    const std::vector<Case> cases = {
        {"5", "Digit5", false, false, false, KeyAction::Type, "5"},
        {"a", "KeyA", false, false, false, KeyAction::Type, "a"},
        {" ", "Space", false, false, false, KeyAction::Type, " "},
        {"\xC3\xA4", "Quote", false, false, false, KeyAction::Type, "\x84"},  // ä in code page 437
        {"Enter", "Enter", false, false, false, KeyAction::Type, "\r"},
        {"Enter", "NumpadEnter", false, false, false, KeyAction::Type, "\r"},
        {"Escape", "Escape", false, false, false, KeyAction::Type, "\x1B"},
        {"Backspace", "Backspace", false, false, false, KeyAction::Type, "\b"},
        // Keypad digits count with Num Lock off too, where the browser names them as arrows.
        {"7", "Numpad7", false, false, false, KeyAction::Type, "7"},
        {"ArrowLeft", "Numpad4", false, false, false, KeyAction::Type, "4"},
        {"ArrowUp", "ArrowUp", false, false, false, KeyAction::Type, std::string("\0H", 2)},
        {"F1", "F1", false, false, false, KeyAction::Type, std::string("\0;", 2)},
        // AltGr is Ctrl+Alt on many keyboards and types its character.
        {"@", "KeyQ", true, true, false, KeyAction::Type, "@"},
        {"Enter", "Enter", false, true, false, KeyAction::Fullscreen, ""},
        {"Enter", "NumpadEnter", false, true, false, KeyAction::Fullscreen, ""},
        // The browser's own keys and keys the game cannot take stay the browser's.
        {"r", "KeyR", true, false, false, KeyAction::Ignore, ""},
        {"c", "KeyC", false, false, true, KeyAction::Ignore, ""},
        {"F5", "F5", false, false, false, KeyAction::Ignore, ""},
        {"F11", "F11", false, false, false, KeyAction::Ignore, ""},
        {"F12", "F12", false, false, false, KeyAction::Ignore, ""},
        {"Shift", "ShiftLeft", false, false, false, KeyAction::Ignore, ""},
        {"Dead", "BracketEqual", false, false, false, KeyAction::Ignore, ""},
        {"\xE2\x82\xAC", "KeyE", true, true, false, KeyAction::Ignore, ""},  // the euro sign has no cp437 key
    };
    for (const Case& c : cases) {
        const webhost::KeyResult r = webhost::translateKey(c.key, c.code, c.ctrl, c.alt, c.meta);
        EXPECT_EQ(r.action, c.action) << c.key << " " << c.code;
        EXPECT_EQ(r.key, c.typed) << c.key << " " << c.code;
    }
}

TEST(WebKeys, TheDigitRowSendsDigitsBackspaceAndEnter) {
    for (int i = 0; i <= 9; ++i) EXPECT_EQ(webhost::digitRowKey(i), std::string(1, static_cast<char>('0' + i)));
    EXPECT_EQ(webhost::digitRowKey(10), "\b");
    EXPECT_EQ(webhost::digitRowKey(11), "\r");
    EXPECT_EQ(webhost::digitRowKey(12), "");
    EXPECT_EQ(webhost::digitRowKey(-1), "");
}

}  // namespace
