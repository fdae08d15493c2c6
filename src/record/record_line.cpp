/*
 * Turns a RecordLine into one line of comma-separated text and back. formatRecordLine writes the
 * fields in the order of Column. Reading has two ways in: parseRecord takes a file's whole
 * contents and finds the columns by the names in the header, while parseRecordLine takes a single
 * line in the written order. Both go through lineOfText to lineOfFields, which refuses the whole
 * line when one value is malformed or out of range. Column, kColumnNames, kOwnPlaces,
 * kRecordHeader and the field list in formatRecordLine must agree, so a new column touches all of
 * them.
 */
#include "record/record_line.h"

#include <array>
#include <charconv>
#include <cstdio>

#include "machine/calendar.h"
#include "record/csv.h"

namespace {

// The values index the names, the places and the written fields alike; kColumnCount must stay
// last, as it gives those arrays their size.
enum Column : size_t {
    kTime,
    kGameStart,
    kProblem,
    kOperator,
    kResult,
    kRange,
    kAnswers,
    kAttempt,
    kRight,
    kSeconds,
    kScoreBefore,
    kScoreAfter,
    kBonus,
    kColumnCount
};

constexpr std::array<std::string_view, kColumnCount> kColumnNames = {
    "zeit",      "spiel",   "aufgabe", "rechenart", "ergebnis",      "zahlenbereich",  "antworten",
    "versuch",   "richtig", "sekunden", "punkte_vorher", "punkte_nachher", "bonus",
};

// Where each column stands in a line.
using ColumnPlaces = std::array<size_t, kColumnCount>;

constexpr ColumnPlaces kOwnPlaces = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

// UTF-8's mark at the start of a file. Left in place it would stick to the first column name, and
// the header would not be recognized.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Nothing unless the whole text is one number within the bounds, both included: "-5" can pass,
// while "", "+5" and "12 " cannot. A number too big for int is reported by from_chars as an error.
std::optional<int> integerIn(std::string_view text, int low, int high) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || text.empty() || text.front() == '+') return std::nullopt;
    if (value < low || value > high) return std::nullopt;
    return value;
}

std::optional<bool> flagOf(std::string_view text) {
    if (text == "1") return true;
    if (text == "0") return false;
    return std::nullopt;
}

// False for an empty text, which answersOf and millisOf rely on to refuse empty parts.
bool allDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// "4.250" as 4250 milliseconds; up to three decimals, none negative.
std::optional<int64_t> millisOf(std::string_view text) {
    const size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? "" : text.substr(point + 1);
    // Nine digits at most before the point keep the milliseconds far inside int64_t.
    if (!allDigits(whole) || whole.size() > 9 || fraction.size() > 3) return std::nullopt;
    if (point != std::string_view::npos && !allDigits(fraction)) return std::nullopt;
    int64_t millis = 0;
    for (const char c : whole) millis = millis * 10 + (c - '0');
    // Missing decimals count as zeros: "4.25" goes from 4 over 42 and 425 to 4250.
    for (size_t i = 0; i < 3; ++i) millis = millis * 10 + (i < fraction.size() ? fraction[i] - '0' : 0);
    return millis;
}

// The inverse of millisOf; the padding keeps the decimals in place, so 4005 becomes "4.005" and
// not "4.5".
std::string millisText(int64_t millis) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%03lld", static_cast<long long>(millis / 1000),
                  static_cast<long long>(millis % 1000));
    return text;
}

// The answers separated by single blanks; nothing unless each is digits.
std::optional<std::vector<std::string>> answersOf(std::string_view text) {
    std::vector<std::string> answers;
    size_t i = 0;
    // The bound includes the size itself, so a blank at the end leaves an empty answer to refuse;
    // an empty text is refused the same way.
    while (i <= text.size()) {
        const size_t end = std::min(text.find(' ', i), text.size());
        const std::string_view answer = text.substr(i, end - i);
        if (!allDigits(answer)) return std::nullopt;
        answers.emplace_back(answer);
        i = end + 1;
    }
    return answers;
}

// Two digits from the text at the place, or -1.
int twoDigits(std::string_view text, size_t at) {
    // The length is checked first, since substr throws when the place lies beyond the end.
    if (at + 2 > text.size() || !allDigits(text.substr(at, 2))) return -1;
    return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

// Each place must be below the number of fields; lineOfText makes sure of it by comparing the
// column count before the call.
std::optional<RecordLine> lineOfFields(const std::vector<std::string>& f, const ColumnPlaces& at) {
    RecordLine line;
    const auto time = stampOfText(f[at[kTime]]);
    const auto gameStart = stampOfText(f[at[kGameStart]]);
    const auto result = integerIn(f[at[kResult]], -32768, 32767);
    const auto range = integerIn(f[at[kRange]], -32768, 32767);
    const auto answers = answersOf(f[at[kAnswers]]);
    const auto attempt = integerIn(f[at[kAttempt]], 1, 1 << 30);
    const auto right = flagOf(f[at[kRight]]);
    const auto millis = millisOf(f[at[kSeconds]]);
    const auto before = integerIn(f[at[kScoreBefore]], -32768, 32767);
    const auto after = integerIn(f[at[kScoreAfter]], -32768, 32767);
    const auto bonus = flagOf(f[at[kBonus]]);
    // Each try adds one answer, so a line cannot name more answers than attempts: "56 54" with
    // attempt 1 is refused.
    if (!time || !gameStart || !result || !range || !answers || !attempt || !right || !millis || !before || !after ||
        !bonus || answers->size() > static_cast<size_t>(*attempt) || answers->size() > kAnswersNamed)
        return std::nullopt;
    line.time = *time;
    line.gameStart = *gameStart;
    line.problem = f[at[kProblem]];
    line.op = f[at[kOperator]];
    line.result = *result;
    line.range = *range;
    line.answers = *answers;
    line.attempt = *attempt;
    line.right = *right;
    line.answerMillis = *millis;
    line.scoreBefore = *before;
    line.scoreAfter = *after;
    line.bonus = *bonus;
    return line;
}

std::optional<RecordLine> lineOfText(std::string_view text, const ColumnPlaces& at, size_t columns) {
    // Otherwise the carriage return of a CRLF line end would become part of the last field, and
    // "1\r" is no flag.
    if (text.ends_with('\r')) text.remove_suffix(1);
    const auto fields = splitCsvLine(text);
    if (!fields || fields->size() != columns) return std::nullopt;
    return lineOfFields(*fields, at);
}

// The places of the record's columns in a header line; nothing when one is missing.
std::optional<ColumnPlaces> placesOfHeader(std::string_view header) {
    if (header.ends_with('\r')) header.remove_suffix(1);
    const auto names = splitCsvLine(header);
    if (!names) return std::nullopt;
    ColumnPlaces places{};
    for (size_t c = 0; c < kColumnCount; ++c) {
        // The number of names stands for not found. Further columns and another order are
        // accepted; of two columns with the same name the last one counts.
        size_t found = names->size();
        for (size_t i = 0; i < names->size(); ++i)
            if ((*names)[i] == kColumnNames[c]) found = i;
        if (found == names->size()) return std::nullopt;
        places[c] = found;
    }
    return places;
}

}  // namespace

// Must be kColumnNames joined with commas. The learning record compares a file's first line with
// it byte for byte, so after a change here it refuses existing records as foreign.
const std::string_view kRecordHeader =
    "zeit,spiel,aufgabe,rechenart,ergebnis,zahlenbereich,antworten,versuch,richtig,sekunden,punkte_vorher,"
    "punkte_nachher,bonus";

std::string stampText(const host::WallTime& t) {
    // The sign is written apart from the amount: -90 minutes becomes "-01:30", where dividing the
    // negative number would put a minus into both parts.
    const int offset = t.utcOffsetMinutes < 0 ? -t.utcOffsetMinutes : t.utcOffsetMinutes;
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second, t.utcOffsetMinutes < 0 ? '-' : '+', offset / 60, offset % 60);
    return text;
}

// The inverse of stampText, but it also takes a stamp that ends after the seconds or in "Z"; the
// offset then keeps its initial value.
std::optional<host::WallTime> stampOfText(std::string_view text) {
    if (text.size() < 19 || !allDigits(text.substr(0, 4)) || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':')
        return std::nullopt;
    host::WallTime t;
    t.year = std::stoi(std::string(text.substr(0, 4)));
    t.month = twoDigits(text, 5);
    t.day = twoDigits(text, 8);
    t.hour = twoDigits(text, 11);
    t.minute = twoDigits(text, 14);
    t.second = twoDigits(text, 17);
    if (!validDate(CivilDate{t.year, t.month, t.day}) || t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 ||
        t.second < 0 || t.second > 59)
        return std::nullopt;
    const std::string_view zone = text.substr(19);
    if (zone.empty() || zone == "Z") return t;
    // Read before the zone's length is checked, which works because twoDigits gives -1 when the
    // text is too short.
    const int hours = twoDigits(zone, 1);
    const int minutes = twoDigits(zone, 4);
    if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-') || zone[3] != ':' || hours < 0 || hours > 23 ||
        minutes < 0 || minutes > 59)
        return std::nullopt;
    t.utcOffsetMinutes = (zone[0] == '-' ? -1 : 1) * (hours * 60 + minutes);
    return t;
}

std::string formatRecordLine(const RecordLine& line) {
    std::string answers;
    for (const std::string& a : line.answers) answers += (answers.empty() ? "" : " ") + a;
    const std::array<std::string, kColumnCount> fields = {
        stampText(line.time),
        stampText(line.gameStart),
        csvField(line.problem),
        csvField(line.op),
        std::to_string(line.result),
        std::to_string(line.range),
        csvField(answers),
        std::to_string(line.attempt),
        line.right ? "1" : "0",
        millisText(line.answerMillis),
        std::to_string(line.scoreBefore),
        std::to_string(line.scoreAfter),
        line.bonus ? "1" : "0",
    };
    std::string text;
    // An empty text marks the first field; that works because the first field is a time stamp and
    // so not empty.
    for (const std::string& f : fields) text += (text.empty() ? "" : ",") + f;
    return text + "\n";
}

// Without a complete header line that names all columns, isRecord is not set and no line is read.
// After that a bad line is only counted in skipped, and reading goes on with the next.
RecordContents parseRecord(std::string_view bytes) {
    RecordContents contents;
    if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
    const size_t headerEnd = bytes.find('\n');
    if (headerEnd == std::string_view::npos) return contents;
    const std::string_view header = bytes.substr(0, headerEnd);
    const auto places = placesOfHeader(header);
    if (!places) return contents;
    contents.isRecord = true;
    // The result can be used unchecked, as placesOfHeader has already split the same text. Lines
    // are held to the header's own count, further columns included.
    const size_t columns = splitCsvLine(header.ends_with('\r') ? header.substr(0, header.size() - 1) : header)->size();
    size_t start = headerEnd + 1;
    while (start < bytes.size()) {
        const size_t end = bytes.find('\n', start);
        // The last line without its line end was cut off while it was written.
        if (end == std::string_view::npos) {
            ++contents.skipped;
            break;
        }
        const std::string_view text = bytes.substr(start, end - start);
        start = end + 1;
        // Blank lines are passed over without counting as skipped.
        if (text.empty() || text == "\r") continue;
        if (auto line = lineOfText(text, *places, columns))
            contents.lines.push_back(std::move(*line));
        else
            ++contents.skipped;
    }
    return contents;
}

// Takes the line without its line feed and does not look at a header, so it suits only lines in
// the order formatRecordLine writes; boundedRecord uses it to tell which lines to keep.
std::optional<RecordLine> parseRecordLine(std::string_view text) { return lineOfText(text, kOwnPlaces, kColumnCount); }
