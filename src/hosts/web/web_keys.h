#pragma once
// The page's keys as the game's keys, by the browser's key and code names; needs no browser.
#include <array>
#include <string>
#include <string_view>

#include "hosts/common/host_logic.h"

namespace webhost {

enum class KeyAction {
    Ignore,      // the browser keeps the key (its shortcuts, keys the game has no use for)
    Type,        // the game gets the key
    Fullscreen,  // Alt+Enter
};

struct KeyResult {
    KeyAction action = KeyAction::Ignore;
    std::string key;  // for Type: as pollKey returns it
};

struct NamedKey {
    std::string_view name;
    char scan;
};

// The PC scan codes of the keys that arrive as code 0 and the scan code. F5, F11 and F12 stay the
// browser's (reload, full screen, tools).
constexpr std::array<NamedKey, 19> kExtendedKeys = {{
    {"ArrowUp", '\x48'}, {"ArrowDown", '\x50'}, {"ArrowLeft", '\x4B'}, {"ArrowRight", '\x4D'},
    {"Home", '\x47'},    {"End", '\x4F'},       {"PageUp", '\x49'},    {"PageDown", '\x51'},
    {"Insert", '\x52'},  {"Delete", '\x53'},    {"F1", '\x3B'},        {"F2", '\x3C'},
    {"F3", '\x3D'},      {"F4", '\x3E'},        {"F6", '\x40'},        {"F7", '\x41'},
    {"F8", '\x42'},      {"F9", '\x43'},        {"F10", '\x44'},
}};

// A key press: key is the browser's key value ("a", "Enter", "ArrowUp", "ä"), code the physical
// key ("Numpad5"); keypad digits count whatever Num Lock says, as on the desktop.
inline KeyResult translateKey(std::string_view key, std::string_view code, bool ctrl, bool alt, bool meta) {
    const bool enter = key == "Enter" || code == "NumpadEnter";
    if (enter && alt) return {KeyAction::Fullscreen, {}};
    // Ctrl alone and the system key belong to the browser; Ctrl+Alt is AltGr on many keyboards.
    if (meta || (ctrl && !alt)) return {};
    if (enter) return {KeyAction::Type, "\r"};
    if (code.size() == 7 && code.substr(0, 6) == "Numpad" && code[6] >= '0' && code[6] <= '9')
        return {KeyAction::Type, std::string(1, code[6])};
    if (key == "Escape") return {KeyAction::Type, "\x1B"};
    if (key == "Backspace") return {KeyAction::Type, "\b"};
    if (key == "Tab") return {KeyAction::Type, "\t"};
    for (const NamedKey& k : kExtendedKeys) {
        if (k.name == key) return {KeyAction::Type, std::string{'\0', k.scan}};
    }
    // A printable key's value is its character; names of other keys are longer than one.
    const std::string typed = hostlogic::textKeys(key);
    if (typed.size() == 1 && key.size() <= 4) return {KeyAction::Type, typed};
    return {};
}

// The keys of the on-screen digit row: 0-9, then the back arrow and OK.
inline std::string digitRowKey(int button) {
    if (button >= 0 && button <= 9) return std::string(1, static_cast<char>('0' + button));
    if (button == 10) return "\b";
    if (button == 11) return "\r";
    return {};
}

}  // namespace webhost
