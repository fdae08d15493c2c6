#pragma once
// The settings' values. Each keeps the text it was made from, so that a file is written back byte
// for byte however odd its texts, and holds what the game reads from that text, found once when the
// text is read or changed (never again while the game runs or draws).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The number a text begins with after leading blanks; 0 when it begins with none.
double valueOfText(std::string_view text);
// The value rounded to nearest, halves to even, saturated to -32768..32767.
int16_t integerOfText(std::string_view text);
// Decimal digits, "-" when negative, no blanks.
std::string textOfInteger(int16_t value);

// A number setting: the pause, the visible time, the number range.
class NumberSetting {
public:
    NumberSetting() = default;
    // Made from its text as a file holds it, whatever that holds ("2.5", "+0300", "abc").
    NumberSetting(std::string text);
    NumberSetting(const char* text) : NumberSetting(std::string(text)) {}
    // The plain decimal text of an integer, as the dialog writes it.
    explicit NumberSetting(int16_t integer) : NumberSetting(textOfInteger(integer)) {}

    const std::string& text() const { return text_; }
    // The number the text begins with (so a pause with a fraction is never reached).
    double value() const { return value_; }
    // That number rounded to nearest, halves to even, saturated to 16 bits.
    int16_t integer() const { return integer_; }
    bool operator==(const NumberSetting& other) const { return text_ == other.text_; }

private:
    std::string text_;
    double value_ = 0;
    int16_t integer_ = 0;
};

// The operations setting: the switched-on operators as a text, in the order + - * : once the
// dialog has written it, any characters before (a hand-edited file's, blanks included).
class OperationsSetting {
public:
    OperationsSetting() = default;
    OperationsSetting(std::string text);
    OperationsSetting(const char* text) : OperationsSetting(std::string(text)) {}

    const std::string& text() const { return text_; }
    // True when the text holds the operator.
    bool has(char op) const { return text_.find(op) != std::string::npos; }
    // How many characters a problem's operator is drawn from: the text's length less its leading
    // and trailing blanks, though the draw counts from its very first character; 0 when only
    // blanks are switched on.
    size_t drawLength() const { return drawLength_; }
    bool operator==(const OperationsSetting& other) const { return text_ == other.text_; }

private:
    std::string text_;
    size_t drawLength_ = 0;
};
