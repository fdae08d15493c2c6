/*
 * Checks how four settings values are read from bytes, judged as text or not, written back, and
 * turned into numbers. Tables of inputs go through parseSettings, which expects CR LF line ends
 * and reports failure as a message, and through parseHandEditedSettings, which also takes bare
 * line feeds and reports failure as an empty optional. The file tests work in a ScratchDir, whose
 * folder is the current one, so relative names land there. The last tests cover the settings
 * types, which hold a text together with the values found in it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

#include "hosts/headless/headless.h"
#include "settings/settings.h"
#include "support/harness.h"

namespace {

// The bytes are a std::string because one case holds a NUL, at which a plain C string would end.
// The expected texts stand in file order: pause, visible, operations, number range.
struct ReadCase {
    const char* name;
    std::string bytes;
    GameSettings expected;
};

// A value ends at CR LF or a comma, while a lone line feed vanishes: "1\n2\r\n" is the single
// value "12". A comma uses up one of the four places, so "1,2\r\n3\r\n4\r\n" is complete with
// three lines.
TEST(SettingsFile, ReadsTheFourValues) {
    using namespace std::string_literals;
    // The NUL case is split after \0 because "\00" would be one octal escape and swallow the
    // digit; the s suffix keeps the bytes behind the NUL.
    const ReadCase cases[] = {
        {"crlf", "1000\r\n500\r\n+:\r\n100\r\n", {"1000", "500", "+:", "100"}},
        {"leading blanks skipped, trailing kept", "  100\r\n7  \r\n+\r\n 5\r\n", {"100", "7  ", "+", "5"}},
        {"lone line feeds are dropped", "1\n2\r\n3\r\n4\r\n5\r\n", {"12", "3", "4", "5"}},
        {"comma splits a line", "1,2\r\n3\r\n4\r\n", {"1", "2", "3", "4"}},
        {"NUL bytes dropped", "1\0" "0\r\n2\r\n\r\n4"s, {"10", "2", "", "4"}},
        {"empty operations line", "2000\r\n3000\r\n\r\n100\r\n", {"2000", "3000", "", "100"}},
        {"no line end at the end", "1\r\n2\r\n3\r\n4", {"1", "2", "3", "4"}},
        {"lines after the fourth ignored", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n", {"1", "2", "3", "4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GameSettings s = parseSettings(c.bytes);
        EXPECT_EQ(s.pauseTicks.text(), c.expected.pauseTicks.text());
        EXPECT_EQ(s.visibleTicks.text(), c.expected.visibleTicks.text());
        EXPECT_EQ(s.operations.text(), c.expected.operations.text());
        EXPECT_EQ(s.numberRange.text(), c.expected.numberRange.text());
    }
}

// Values are counted, not lines: "1,2\r\n3\r\n" has two lines and three values, one too few. A
// last value without a line end still counts, so "1\r\n2" has two.
TEST(SettingsFile, FewerThanFourValuesEndWithEndOfInput) {
    for (const char* bytes : {"", "1\r\n2\r\n3\r\n", "1,2\r\n3\r\n", "1\r\n2"}) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(failureMessage([&] { parseSettings(bytes); }), "Eingabe nach Dateiende: wuppika.set");
    }
}

// The hint needs line feeds without a single CR LF. In "1\n2\n" both feeds are dropped, leaving
// one value "12" and then the end of input. Empty input gets the plain message, as there is no
// line end to judge by.
TEST(SettingsFile, FilesFromOtherSystemsGetAHint) {
    const std::string hint = "Eingabe nach Dateiende: wuppika.set (Zeilenende CR LF erwartet)";
    EXPECT_EQ(failureMessage([] { parseSettings("2000\n3000\n+-*:\n100\n"); }), hint);
    EXPECT_EQ(failureMessage([] { parseSettings("1\n2\n"); }), hint);
    // One CR LF shows the file is the game's kind: no hint, the file is just short.
    EXPECT_EQ(failureMessage([] { parseSettings("1\r\n2\n3\n"); }), "Eingabe nach Dateiende: wuppika.set");

    struct Case {
        const char* name;
        const char* bytes;
        GameSettings expected;
    };
    // The literals are split after the mark because a hex escape takes in every hex digit that
    // follows: "\xBF2000" would be one oversized escape.
    const Case cases[] = {
        {"mark at the start skipped", "\xEF\xBB\xBF" "2000\r\n3000\r\n+\r\n100\r\n", {"2000", "3000", "+", "100"}},
        {"mark later kept", "2000\r\n\xEF\xBB\xBF" "3000\r\n+\r\n100\r\n", {"2000", "\xEF\xBB\xBF" "3000", "+", "100"}},
        {"part of a mark kept", "\xEF\xBB" "2000\r\n3000\r\n+\r\n100\r\n", {"\xEF\xBB" "2000", "3000", "+", "100"}},
        {"only the first mark skipped", "\xEF\xBB\xBF\xEF\xBB\xBF" "1\r\n2\r\n3\r\n4\r\n", {"\xEF\xBB\xBF" "1", "2", "3", "4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Comparing the formatted texts checks all four values in one step and shows both files
        // when they differ.
        EXPECT_EQ(formatSettings(parseSettings(c.bytes)), formatSettings(c.expected));
    }
    // Once the mark is skipped nothing is left, so this counts as empty input and gets no hint.
    EXPECT_EQ(failureMessage([] { parseSettings("\xEF\xBB\xBF"); }), "Eingabe nach Dateiende: wuppika.set");

    // A settings file elsewhere is named as it was given.
    ScratchDir dir;
    dir.writeFile("other.set", "2000\n3000\n");
    EXPECT_EQ(failureMessage([] { readSettingsFile("other.set"); }),
              "Eingabe nach Dateiende: other.set (Zeilenende CR LF erwartet)");
}

// A file an editor saved in another encoding, or something that is no text at all, would read as
// values of 0 that the next save keeps: it is named as what it is instead.
TEST(SettingsFile, AFileThatIsNoTextIsNamedAsSuch) {
    using namespace std::string_literals;
    // Each character is followed by a zero byte. With NUL bytes dropped this would still give four
    // values, the first beginning with FF FE, so counting values alone would not refuse it.
    const std::string utf16le = "\xFF\xFE" "2\0" "0\0" "0\0" "0\0" "\r\0\n\0" "3\0\r\0\n\0" "+\0\r\0\n\0" "9\0\r\0\n\0"s;
    struct Case {
        const char* name;
        std::string bytes;
        const char* message;
    };
    // The little-endian UTF-32 mark begins with the two bytes of the UTF-16 one, so the longer
    // mark has to be recognised first. "UTF-16 with one line" is also short of values, yet the
    // message must name the encoding, not the end of input.
    const Case cases[] = {
        {"UTF-16 little-endian", utf16le, "Keine Textdatei: wuppika.set (UTF-16)"},
        {"UTF-16 big-endian", "\xFE\xFF\0" "2\0\r\0\n\0" "3\0\r\0\n"s, "Keine Textdatei: wuppika.set (UTF-16)"},
        {"UTF-16 with one line", "\xFF\xFE" "1\0"s, "Keine Textdatei: wuppika.set (UTF-16)"},
        {"UTF-32", "\xFF\xFE\0\0" "1\0\0\0"s, "Keine Textdatei: wuppika.set (UTF-32)"},
        {"a picture", "\x89PNG\r\n\x1A\n\0\0\0\rIHDR\r\n"s, "Keine Textdatei: wuppika.set (Steuerzeichen)"},
        {"a control character in a value", "2000\r\n30\x08" "00\r\n+\r\n100\r\n"s, "Keine Textdatei: wuppika.set (Steuerzeichen)"},
        {"binary without line ends", "\x7F" "ELF\x02\x01\x01"s, "Keine Textdatei: wuppika.set (Steuerzeichen)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(failureMessage([&] { parseSettings(c.bytes); }), c.message);
        EXPECT_FALSE(parseHandEditedSettings(c.bytes).has_value());
    }
    // Text stays text: tabs, NUL bytes (dropped by the file's rules), marks and letters beyond ASCII,
    // and whatever follows the fourth value.
    const std::string texts[] = {"\t2000\r\n3000\r\n+\r\n100\r\n", "2\0" "000\r\n3000\r\n+\r\n100\r\n"s,
                                 "2000\r\n3000\r\n+\x84\r\n100\r\n", "1\r\n2\r\n3\r\n4\r\n\x1A\x01\x02"};
    for (const std::string& bytes : texts) {
        SCOPED_TRACE(bytes);
        // An empty message means that the call threw nothing.
        EXPECT_EQ(failureMessage([&] { parseSettings(bytes); }), "");
    }
    // As the game meets it at the start: the file is named with its place, status 1.
    ScratchDir dir;
    dir.copyAllRunFiles();
    // Written after the run files are copied, so these bytes are what the program finds under that
    // name.
    dir.writeFile("wuppika.set", utf16le);
    headless::reset();
    const auto [status, err] = runProgramCapturingStderr();
    EXPECT_EQ(status, 1);
    EXPECT_EQ(err, "wuppika: Keine Textdatei: wuppika.set (UTF-16)\n");
    // The refused file must stay byte for byte as it was.
    EXPECT_EQ(dir.readFile("wuppika.set"), utf16le);
}

// Here a bare line feed ends a line too: "1500\n2500\n+-\n20\n" gives four values, where
// parseSettings would join them into one. Fewer than four still fails.
TEST(SettingsFile, HandEditedFilesAreReadAsTheirWriterMeant) {
    struct Case {
        const char* name;
        const char* bytes;
        GameSettings expected;
    };
    const Case cases[] = {
        {"line feeds alone", "1500\n2500\n+-\n20\n", {"1500", "2500", "+-", "20"}},
        {"the game's own form", "1500\r\n2500\r\n+-\r\n20\r\n", {"1500", "2500", "+-", "20"}},
        {"mark and line feeds", "\xEF\xBB\xBF" "1\n2\n*\n9", {"1", "2", "*", "9"}},
        {"blank lines after the values", "1\n2\n:\n9\n\n\n", {"1", "2", ":", "9"}},
        {"mixed line ends", "1\r\n2\n+\r\n9\n", {"1", "2", "+", "9"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<GameSettings> s = parseHandEditedSettings(c.bytes);
        // ASSERT leaves the test here, so an empty optional is not dereferenced below.
        ASSERT_TRUE(s.has_value());
        EXPECT_EQ(formatSettings(*s), formatSettings(c.expected));
    }
    for (const char* bytes : {"", "\xEF\xBB\xBF", "1\n2\n3\n", "\n\n"}) {
        SCOPED_TRACE(bytes);
        EXPECT_FALSE(parseHandEditedSettings(bytes).has_value());
    }
}

TEST(SettingsFile, WrittenFileReadsBackTheSame) {
    ScratchDir dir;
    const GameSettings s{"1000", "500", "+:", "100"};
    EXPECT_TRUE(writeSettingsFile(s).saved);
    // The bytes are spelled out because a round trip alone would pass if writer and reader shared
    // a mistake.
    EXPECT_EQ(dir.readFile("wuppika.set"), "1000\r\n500\r\n+:\r\n100\r\n");
    const GameSettings back = readSettingsFile();
    EXPECT_EQ(formatSettings(back), formatSettings(s));
}

TEST(SettingsFile, MissingOrUnreadableFileNamesIt) {
    ScratchDir dir;
    EXPECT_EQ(failureMessage([] { readSettingsFile(); }), "Datei nicht gefunden: wuppika.set");
    // Must follow the first check, which needs the name to be absent.
    std::filesystem::create_directory("wuppika.set");  // there, but reading it fails
    EXPECT_EQ(failureMessage([] { readSettingsFile(); }), "Lesefehler: wuppika.set (Ordner statt Datei)");
}

// Pairs a text with its value as a double and as a 16-bit integer, which is rounded and held
// within -32768 to 32767.
struct TextCase {
    const char* text;
    double value;
    int16_t integer;
};
// Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4 and .5 gives 0. Reading stops at
// the first character that does not fit, so "12abc" is 12 and "abc" is 0. A number too large for a
// double becomes 1e308.
constexpr TextCase kTextCases[] = {
    {"1000", 1000, 1000},   {"  100", 100, 100},      {"0100", 100, 100}, {"abc", 0, 0},
    {"", 0, 0},             {"2.5", 2.5, 2},          {"3.5", 3.5, 4},    {"-2.5", -2.5, -2},
    {"12abc", 12, 12},      {"1e3", 1000, 1000},      {".5", 0.5, 0},     {"-", 0, 0},
    {"40000", 40000, 32767}, {"-99999", -99999, -32768}, {"1e999", 1e308, 32767},
};

TEST(SettingsText, Conversions) {
    for (const auto& c : kTextCases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(valueOfText(c.text), c.value);
        EXPECT_EQ(integerOfText(c.text), c.integer);
    }
    EXPECT_EQ(textOfInteger(-5), "-5");
    EXPECT_EQ(textOfInteger(32767), "32767");
}

// A setting keeps its text byte for byte and holds the values read from it, found again whenever
// it gets a new text; the dialog's plain integers are their decimal texts.
TEST(SettingsText, ASettingKeepsItsTextAndTheValuesReadFromIt) {
    for (const auto& c : kTextCases) {
        SCOPED_TRACE(c.text);
        // Starts from another number so that a value left over from the old text would show after
        // the assignment.
        NumberSetting n = "7";
        n = c.text;
        EXPECT_EQ(n.text(), c.text);
        EXPECT_DOUBLE_EQ(n.value(), c.value);
        EXPECT_EQ(n.integer(), c.integer);
        // Built from the integer, not the text: for "40000" it holds 32767, and its text is
        // "32767".
        const NumberSetting plain(n.integer());
        EXPECT_EQ(plain.text(), textOfInteger(c.integer));
        EXPECT_EQ(plain.integer(), c.integer);
    }
    // An operator is drawn over the text less its outer blanks, counted from its first character.
    const std::pair<const char*, size_t> operations[] = {
        {"+-*:", 4}, {":", 1}, {" + ", 1}, {"+ -", 3}, {" +-", 2}, {"   ", 0}, {"", 0}, {"x?", 2}};
    for (const auto& [text, length] : operations) {
        SCOPED_TRACE(text);
        const OperationsSetting o = text;
        EXPECT_EQ(o.text(), text);
        EXPECT_EQ(o.drawLength(), length);
    }
}

}  // namespace
