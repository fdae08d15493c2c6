/*
 * Turns setting texts into the numbers the game works with. The constructors keep the text and
 * derive the rest from it once; valueOfText cuts out the leading number itself and hands strtod
 * just that piece, so "0x10" gives 0.
 */
#include "settings/setting_values.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "machine/int16.h"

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
    // A point alone is no number, but ".5" and "5." are.
    const bool hasDigits = j > digitsStart && !(j == digitsStart + 1 && text[digitsStart] == '.');
    if (!hasDigits) return 0.0;
    if (j < text.size() && (text[j] == 'e' || text[j] == 'E' || text[j] == 'd' || text[j] == 'D')) {
        size_t k = j + 1;
        if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
        // Without a digit the exponent is left out: "2e+" reads as 2.
        if (k < text.size() && std::isdigit(static_cast<unsigned char>(text[k]))) {
            while (k < text.size() && std::isdigit(static_cast<unsigned char>(text[k]))) ++k;
            j = k;
        }
    }
    std::string number(text.substr(i, j - i));
    // strtod knows no "d" exponent; "1d3" becomes "1e3", so 1000.
    for (char& c : number)
        if (c == 'd' || c == 'D') c = 'e';
    const double v = std::strtod(number.c_str(), nullptr);
    // An overflowing number such as "1e999" stays finite, keeping its sign.
    return std::isfinite(v) ? v : (v > 0 ? 1e308 : -1e308);
}

// A value beyond the 16-bit range saturates instead of failing: only a hand-edited file holds one.
int16_t integerOfText(std::string_view text) { return roundToInt16(valueOfText(text)); }

std::string textOfInteger(int16_t value) { return std::to_string(value); }

// The initializers rely on the members' declaration order: text_, value_, integer_.
NumberSetting::NumberSetting(std::string text)
    : text_(std::move(text)), value_(valueOfText(text_)), integer_(roundToInt16(value_)) {}

OperationsSetting::OperationsSetting(std::string text) : text_(std::move(text)) {
    const size_t first = text_.find_first_not_of(' ');
    // For " +- " this is 2 - 1 + 1 = 2; blanks alone leave 0.
    if (first != std::string::npos) drawLength_ = text_.find_last_not_of(' ') - first + 1;
}
