#include "settings/settings.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "machine/console.h"
#include "machine/failure.h"
#include "machine/file_errors.h"
#include "machine/file_replace.h"
#include "machine/files.h"
#include "machine/int16.h"
#include "machine/path_text.h"

namespace {

// Lines ended by LF alone run together into one value, so such a file ends early: say why.
std::string endOfFileFailure(std::string_view bytes, const std::string& name) {
    std::string message = "Eingabe nach Dateiende: " + utf8ToCp437(name);
    const bool unixLineEnds = bytes.find('\n') != std::string_view::npos && bytes.find('\r') == std::string_view::npos;
    if (unixLineEnds) message += " (Zeilenende CR LF erwartet)";
    return message;
}

}  // namespace

double valueOfText(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    // Only the number the text begins with counts: sign, digits, a decimal point, an exponent.
    size_t j = i;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    const size_t digitsStart = j;
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
    if (j < text.size() && text[j] == '.') {
        ++j;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
    }
    const bool hasDigits = j > digitsStart && !(j == digitsStart + 1 && text[digitsStart] == '.');
    if (!hasDigits) return 0.0;
    if (j < text.size() && (text[j] == 'e' || text[j] == 'E' || text[j] == 'd' || text[j] == 'D')) {
        size_t k = j + 1;
        if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
        if (k < text.size() && std::isdigit(static_cast<unsigned char>(text[k]))) {
            while (k < text.size() && std::isdigit(static_cast<unsigned char>(text[k]))) ++k;
            j = k;
        }
    }
    std::string number(text.substr(i, j - i));
    for (char& c : number)
        if (c == 'd' || c == 'D') c = 'e';
    const double v = std::strtod(number.c_str(), nullptr);
    return std::isfinite(v) ? v : (v > 0 ? 1e308 : -1e308);
}

// A value beyond the 16-bit range saturates instead of failing: only a hand-edited file holds one.
int16_t integerOfText(std::string_view text) { return roundToInt16(valueOfText(text)); }

std::string textOfInteger(int16_t value) { return std::to_string(value); }

namespace {

// The four values of the bytes, or nothing when they hold fewer.
std::optional<GameSettings> fourValues(std::string_view bytes) {
    // An editor's UTF-8 byte-order mark would otherwise become part of the pause text and make it 0.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
    size_t pos = 0;
    bool ended = false;
    auto nextValue = [&]() {
        if (pos >= bytes.size()) ended = true;
        while (pos < bytes.size() && bytes[pos] == ' ') ++pos;
        std::string value;
        while (pos < bytes.size()) {
            const char c = bytes[pos++];
            if (c == ',') break;
            if (c == '\r') {
                if (pos < bytes.size() && bytes[pos] == '\n') ++pos;
                break;
            }
            if (c == '\n' || c == '\0') continue;  // a lone line feed and NUL bytes are dropped
            value += c;
        }
        return value;
    };
    GameSettings s;
    s.pauseTicks = nextValue();
    s.visibleTicks = nextValue();
    s.operations = nextValue();
    s.numberRange = nextValue();
    if (ended) return std::nullopt;
    return s;
}

}  // namespace

GameSettings parseSettings(std::string_view bytes, const std::string& name) {
    std::optional<GameSettings> s = fourValues(bytes);
    if (!s) fail(endOfFileFailure(bytes, name));
    return *s;
}

std::optional<GameSettings> parseHandEditedSettings(std::string_view bytes) {
    // A line feed alone ends a line as CR LF does: a Linux editor writes those.
    std::string lines;
    lines.reserve(bytes.size() + 8);
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) lines += '\r';
        lines += bytes[i];
    }
    return fourValues(lines);
}

std::string formatSettings(const GameSettings& s) {
    return s.pauseTicks + "\r\n" + s.visibleTicks + "\r\n" + s.operations + "\r\n" + s.numberRange + "\r\n";
}

GameSettings readSettingsFile(const std::string& name) {
    return parseSettings(readFileStart(name, kSettingsFileMaxBytes), name);
}

SaveOutcome writeSettingsFile(const GameSettings& settings, const std::string& file) {
    const int error = replaceFile(pathOfUtf8(file), formatSettings(settings));
    if (error == 0) return SaveOutcome{};
    return SaveOutcome{false, writeCause(error) + ": " + utf8ToCp437(file)};
}
