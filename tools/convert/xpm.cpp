/*
 * Turns the text of an XPM picture into palette indices in two stages. Scanner first collects the
 * string literals of the array initialiser, each with its starting line. parseXpm then reads them
 * by position: string 0 is the header, the next ones are colour entries and the rest are pixel
 * rows. The header must be read first, because its counts decide where each group ends. The
 * scanner stays in use through the second stage, since its fault method puts the picture's name
 * and a line in front of each message.
 */
#include "convert/xpm.h"

#include <array>
#include <cctype>
#include <optional>
#include <sstream>

#include "common/file_bytes.h"
#include "machine/display.h"

namespace {

struct Literal {
    std::string text;
    int line = 0;
};

// The string literals of the picture's array initialiser, with the line each starts on.
class Scanner {
public:
    // Keeps a view of the text and a reference to the name, so both must outlive the scanner.
    Scanner(std::string_view text, const std::string& name) : text_(text), name_(name) {}

    [[noreturn]] void fault(int line, const std::string& what) const {
        throw ToolError(name_ + ":" + std::to_string(line) + ": " + what);
    }

    // Strings must be separated by commas, so adjacent literals are a fault rather than being
    // joined as C would join them. A comma after the last string is accepted, because the loop
    // then meets the closing brace. That brace is not consumed, so line() afterwards gives the
    // line where the array ends; text behind it is not looked at.
    std::vector<Literal> arrayStrings() {
        skipToOpeningBrace();
        std::vector<Literal> out;
        for (;;) {
            skipBlanks();
            if (atEnd()) fault(line_, "file ends inside the picture array");
            if (peek() == '}') break;
            if (peek() != '"') fault(line_, "expected a string or } in the picture array");
            out.push_back(literal());
            skipBlanks();
            if (peek() == ',') {
                advance();
            } else if (peek() != '}') {
                fault(line_, "expected , or } after a string");
            }
        }
        return out;
    }
    int line() const { return line_; }

private:
    bool atEnd() const { return pos_ >= text_.size(); }
    // Past the end this gives '\0', which equals none of the characters the scanner tests for, so
    // a truncated file falls through to a fault.
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }
    char peekAt(size_t ahead) const { return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0'; }
    // Must not be called at the end of the text: it reads the current character to keep line_ in
    // step.
    void advance() {
        if (text_[pos_] == '\n') ++line_;
        ++pos_;
    }

    // Skips white space and comments; the array itself holds nothing else between its strings.
    void skipBlanks() {
        while (!atEnd()) {
            if (std::isspace(static_cast<unsigned char>(peek()))) {
                advance();
            } else if (peek() == '/' && peekAt(1) == '*') {
                const int start = line_;
                advance();
                advance();
                while (!atEnd() && !(peek() == '*' && peekAt(1) == '/')) advance();
                if (atEnd()) fault(start, "unterminated comment");
                advance();
                advance();
            } else if (peek() == '/' && peekAt(1) == '/') {
                while (!atEnd() && peek() != '\n') advance();
            } else {
                return;
            }
        }
    }

    // Passes over the declaration in front of the array and consumes the brace. Comments are
    // skipped whole, so a brace or quote inside one does not count.
    void skipToOpeningBrace() {
        while (!atEnd()) {
            if (peek() == '/' && (peekAt(1) == '*' || peekAt(1) == '/')) {
                skipBlanks();
                continue;
            }
            if (peek() == '"') fault(line_, "string before the picture array's {");
            const char c = peek();
            advance();
            if (c == '{') return;
        }
        fault(line_, "no picture array { ... } found");
    }

    // Returns the decoded text: an escaped quote or backslash becomes one character, so a row
    // written as a\"b counts as three pixels. Faults name the line of the opening quote.
    Literal literal() {
        Literal out{"", line_};
        advance();  // the opening quote
        for (;;) {
            if (atEnd() || peek() == '\n') fault(out.line, "unterminated string");
            char c = peek();
            advance();
            if (c == '"') return out;
            if (c == '\\') {
                if (atEnd() || peek() == '\n') fault(out.line, "unterminated string");
                c = peek();
                advance();
                if (c != '\\' && c != '"') fault(out.line, std::string("unsupported escape \\") + c);
            }
            out.text += c;
        }
    }

    std::string_view text_;
    const std::string& name_;
    size_t pos_ = 0;
    int line_ = 1;
};

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Accepts digits only, so a sign is refused, and at most six of them, which keeps the sum (up to
// 999999) well inside an int.
std::optional<int> number(const std::string& word) {
    if (word.empty() || word.size() > 6) return std::nullopt;
    int v = 0;
    for (const char c : word) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

std::optional<uint8_t> paletteIndex(const std::string& colour) {
    if (colour.size() != 7 || colour[0] != '#') return std::nullopt;
    uint32_t rgb = 0;
    for (size_t i = 1; i < colour.size(); ++i) {
        // With letters in lower case one subtraction serves both cases: 'F' becomes 'f' and gives
        // 15.
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(colour[i])));
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
        rgb = rgb << 4 | static_cast<uint32_t>(std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : c - 'a' + 10);
    }
    for (size_t i = 0; i < kPalette.size(); ++i)
        if (kPalette[i] == rgb) return static_cast<uint8_t>(i);
    return std::nullopt;
}

struct Header {
    int width = 0;
    int height = 0;
    int colours = 0;
};

// Four words are the plain form and six add XPM's hotspot, whose two values are accepted but not
// parsed. An extension word makes the count five or seven, so it is refused by the count alone.
Header readHeader(const Scanner& scan, const Literal& values) {
    const std::vector<std::string> w = words(values.text);
    if (w.size() != 4 && w.size() != 6)
        scan.fault(values.line, "the first string must be \"WIDTH HEIGHT COLOURS 1\" (extensions are not supported)");
    std::array<int, 4> v{};
    for (size_t i = 0; i < 4; ++i) {
        const auto n = number(w[i]);
        if (!n) scan.fault(values.line, "'" + w[i] + "' in the first string is not a number");
        v[i] = *n;
    }
    if (v[3] != 1) scan.fault(values.line, std::to_string(v[3]) + " characters per pixel: only 1 is supported");
    if (v[0] < 1 || v[1] < 1 || v[0] > 0xFFFF || v[1] > 0xFFFF) scan.fault(values.line, "width and height must be 1 to 65535");
    if (v[2] < 1 || v[2] > 256) scan.fault(values.line, "the number of colours must be 1 to 256");
    return {v[0], v[1], v[2]};
}

// "K c #RRGGBB", possibly with other visuals (m, s, g, g4) around the c one.
std::pair<unsigned char, uint8_t> readColour(const Scanner& scan, const Literal& entry) {
    if (entry.text.size() < 2) scan.fault(entry.line, "colour entry too short");
    // The key is taken before the entry is split into words, because it may itself be a space.
    const auto key = static_cast<unsigned char>(entry.text[0]);
    const std::vector<std::string> w = words(entry.text.substr(1));
    // Visuals and colours come in pairs: in "m white c #FFFFFF" the step of two goes from m to c,
    // so a colour value is not mistaken for a visual.
    for (size_t i = 0; i + 1 < w.size(); i += 2) {
        if (w[i] != "c") continue;
        const auto index = paletteIndex(w[i + 1]);
        if (!index)
            scan.fault(entry.line, "colour '" + w[i + 1] + "' is not one of the 16 palette colours (#RRGGBB of kPalette)");
        return {key, *index};
    }
    scan.fault(entry.line, "colour entry has no 'c #RRGGBB' colour");
}

}  // namespace

XpmImage parseXpm(std::string_view text, const std::string& name) {
    Scanner scan(text, name);
    const std::vector<Literal> strings = scan.arrayStrings();
    if (strings.empty()) scan.fault(scan.line(), "the picture array is empty");
    const Header header = readHeader(scan, strings[0]);

    // With 2 colours and height 3, string 0 is the header, 1 and 2 are colours, the rows are 3 to
    // 5, and a string 6 would be one too many.
    const size_t firstRow = 1 + static_cast<size_t>(header.colours);
    if (strings.size() < firstRow) scan.fault(scan.line(), "fewer colour entries than the first string says");
    std::array<int, 256> colourOf;
    // -1 marks a key without an entry; 0 could not, being a palette index itself.
    colourOf.fill(-1);
    for (size_t i = 1; i < firstRow; ++i) {
        const auto [key, index] = readColour(scan, strings[i]);
        if (colourOf[key] >= 0) scan.fault(strings[i].line, std::string("colour key '") + static_cast<char>(key) + "' defined twice");
        colourOf[key] = index;
    }

    const size_t rows = strings.size() - firstRow;
    if (rows < static_cast<size_t>(header.height))
        scan.fault(scan.line(), std::to_string(rows) + " rows, the first string says " + std::to_string(header.height));
    if (rows > static_cast<size_t>(header.height))
        scan.fault(strings[firstRow + static_cast<size_t>(header.height)].line, "more rows than the first string says");

    XpmImage image{header.width, header.height, {}};
    image.pixels.reserve(static_cast<size_t>(header.width) * static_cast<size_t>(header.height));
    for (size_t r = firstRow; r < strings.size(); ++r) {
        const Literal& row = strings[r];
        if (row.text.size() != static_cast<size_t>(header.width))
            scan.fault(row.line, "row of " + std::to_string(row.text.size()) + " pixels, the width is " + std::to_string(header.width));
        for (const char c : row.text) {
            // The cast keeps characters above 127 from becoming negative subscripts where char is
            // signed; readColour forms its keys the same way.
            const int index = colourOf[static_cast<unsigned char>(c)];
            if (index < 0) scan.fault(row.line, std::string("pixel '") + c + "' has no colour entry");
            image.pixels.push_back(static_cast<uint8_t>(index));
        }
    }
    return image;
}

XpmImage readXpm(const std::filesystem::path& path) {
    const std::vector<uint8_t> bytes = readFileBytes(path);
    // The view carries the length, so the bytes need no terminating zero; they stay alive until
    // parsing has finished.
    return parseXpm(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), path.string());
}
