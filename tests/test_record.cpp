// The learning record's file: its lines written and read back, cut and unreadable lines, the bound,
// and a run's record on a real file in a scratch folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "hosts/headless/headless.h"
#include "machine/calendar.h"
#include "record/learning_record.h"
#include "record/record_bounds.h"
#include "record/record_line.h"
#include "support/harness.h"

namespace fs = std::filesystem;

namespace {

// The header constant has no line end of its own, so whole files are built with this one. Cases
// that need another line end or a cut header use the constant directly.
const std::string kHeader = std::string(kRecordHeader) + "\n";

// A text that cannot be read fails the test but still gives a default time, so the helper does not
// take a value from an empty optional.
host::WallTime stamp(const char* text) {
    const auto t = stampOfText(text);
    EXPECT_TRUE(t) << text;
    return t.value_or(host::WallTime{});
}

// Builds a line with a fixed game start and range 10. The attempt number is the count of answers,
// so a line whose tries outnumber its listed answers cannot be made here.
RecordLine lineOf(const char* time, const char* problem, const char* op, int result, std::vector<std::string> answers,
                  bool right, int64_t millis, int before, int after, bool bonus = false) {
    RecordLine l;
    l.time = stamp(time);
    l.gameStart = stamp("2026-03-02T16:00:00+01:00");
    l.problem = problem;
    l.op = op;
    l.result = result;
    l.range = 10;
    // Must come before the answers are moved away on the next line; counted afterwards, the
    // attempt could no longer be relied on.
    l.attempt = static_cast<int>(answers.size());
    l.answers = std::move(answers);
    l.right = right;
    l.answerMillis = millis;
    l.scoreBefore = before;
    l.scoreAfter = after;
    l.bonus = bonus;
    return l;
}

// The sign of an offset covers its hours and minutes, so -05:30 is -330 minutes. Z and a missing
// offset both read as 0 and are written back as +00:00, which is why the written text has a column
// of its own. Hour 24, second 60 and 29 February outside a leap year are refused, as is anything
// after the offset.
TEST(RecordLine, StampsAreLocalTimesWithTheirOffset) {
    struct Case {
        const char* text;
        bool valid;
        host::WallTime time;
        const char* written;  // as the game writes the time back
    };
    const Case cases[] = {
        {"2026-03-02T10:15:07+01:00", true, {2026, 3, 2, 10, 15, 7, 60}, "2026-03-02T10:15:07+01:00"},
        {"2026-07-31T23:59:59-05:30", true, {2026, 7, 31, 23, 59, 59, -330}, "2026-07-31T23:59:59-05:30"},
        {"2024-02-29T00:00:00Z", true, {2024, 2, 29, 0, 0, 0, 0}, "2024-02-29T00:00:00+00:00"},
        {"2026-03-02T10:15:07", true, {2026, 3, 2, 10, 15, 7, 0}, "2026-03-02T10:15:07+00:00"},
        {"2026-02-29T10:00:00+01:00", false, {}, ""},
        {"2026-13-01T10:00:00+01:00", false, {}, ""},
        {"2026-03-02 10:15:07+01:00", false, {}, ""},
        {"2026-03-02T24:00:00+01:00", false, {}, ""},
        {"2026-03-02T10:15:60+01:00", false, {}, ""},
        {"2026-03-02T10:15:07+1:00", false, {}, ""},
        {"2026-03-02T10:15:07+01:00x", false, {}, ""},
        {"", false, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto t = stampOfText(c.text);
        ASSERT_EQ(t.has_value(), c.valid);
        // A refused text has no time to look at, so the comparisons below would read an empty
        // optional.
        if (!c.valid) continue;
        EXPECT_EQ((std::vector<int>{t->year, t->month, t->day, t->hour, t->minute, t->second, t->utcOffsetMinutes}),
                  (std::vector<int>{c.time.year, c.time.month, c.time.day, c.time.hour, c.time.minute, c.time.second,
                                    c.time.utcOffsetMinutes}));
        EXPECT_EQ(stampText(*t), c.written);
    }
}

// The answers share one field, separated by spaces, and stay text: 00000 keeps its zeros.
// Milliseconds are written as seconds with three decimals, so 7 becomes 0.007. A field with a
// comma or a quote is put in quotes and its own quotes are doubled, so an operation that is a
// single quote becomes four of them.
TEST(RecordLine, EveryFieldIsWrittenAsASpreadsheetReadsItAndReadBack) {
    struct Case {
        RecordLine line;
        std::string text;
    };
    const Case cases[] = {
        {lineOf("2026-03-02T16:00:31+01:00", "6*7=", "*", 42, {"40", "42"}, true, 5000, 2, 3),
         "2026-03-02T16:00:31+01:00,2026-03-02T16:00:00+01:00,6*7=,*,42,10,40 42,2,1,5.000,2,3,0\n"},
        {lineOf("2026-03-02T16:01:00+01:00", "9-12=", "-", -3, {"00000"}, false, 61234, 9, 11, true),
         "2026-03-02T16:01:00+01:00,2026-03-02T16:00:00+01:00,9-12=,-,-3,10,00000,1,0,61.234,9,11,1\n"},
        // Hand-edited operations can bring any character, also the ones a CSV field must quote.
        {lineOf("2026-03-02T16:02:00+01:00", "4,2=", ",", 0, {"0"}, true, 7, 0, 1),
         "2026-03-02T16:02:00+01:00,2026-03-02T16:00:00+01:00,\"4,2=\",\",\",0,10,0,1,1,0.007,0,1,0\n"},
        {lineOf("2026-03-02T16:03:00+01:00", "4\"2=", "\"", 0, {"1"}, false, 0, 0, 0),
         "2026-03-02T16:03:00+01:00,2026-03-02T16:00:00+01:00,\"4\"\"2=\",\"\"\"\",0,10,1,1,0,0.000,0,0,0\n"},
        {lineOf("2026-03-02T16:04:00+01:00", "00=", "", 0, {"5"}, false, 1500, 999, 999),
         "2026-03-02T16:04:00+01:00,2026-03-02T16:00:00+01:00,00=,,0,10,5,1,0,1.500,999,999,0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(formatRecordLine(c.line), c.text);
        // The formatter ends the line with a newline, and the parser takes a line without one.
        const auto back = parseRecordLine(c.text.substr(0, c.text.size() - 1));
        ASSERT_TRUE(back);
        EXPECT_EQ(formatRecordLine(*back), c.text);
        // Compared with the input as well as through the second formatting, since a mistake in
        // reading that is undone in writing would still give the same text.
        EXPECT_EQ(back->problem, c.line.problem);
        EXPECT_EQ(back->op, c.line.op);
        EXPECT_EQ(back->answers, c.line.answers);
        EXPECT_EQ(back->attempt, c.line.attempt);
    }
}

// The unchanged line is asserted first, so that each refusal below can be put down to its one
// change.
TEST(RecordLine, LinesThatAreNoRecordLinesAreNotRead) {
    const std::string good = "2026-03-02T16:00:31+01:00,2026-03-02T16:00:00+01:00,6*7=,*,42,10,40 42,2,1,5.000,2,3,0";
    ASSERT_TRUE(parseRecordLine(good));
    // Each a change of the good line that a reader cannot trust.
    const std::pair<std::string, std::string> changes[] = {
        {"40 42,2,", "40 42,1,"},      // more answers than tries
        {"40 42,2,", "40  42,2,"},     // an empty answer
        {"40 42,2,", "4a 42,2,"},      // an answer that is no number
        {",1,5.000,", ",2,5.000,"},    // neither right nor wrong
        {",5.000,", ",5.0001,"},       // finer than milliseconds
        {",5.000,", ",-5.000,"},       // a negative time
        {",42,10,", ",42000,10,"},     // beyond the game's integers
        {",42,10,", ",+42,10,"},       // a sign the game never writes
        {",2,3,0", ",2,3,0,"},         // a field too many
        {",2,3,0", ",2,3"},            // a field too few
        {",6*7=,", ",\"6*7=,"},        // a quote never closed
        {",6*7=,", ",\"6*7=\"x,"},     // a quote followed by more
    };
    for (const auto& [from, to] : changes) {
        std::string bad = good;
        // If the text to change does not occur in the good line, find gives npos and replace
        // throws std::out_of_range. A mistyped row thus fails loudly and does not test the
        // unchanged line.
        bad.replace(bad.find(from), from.size(), to);
        EXPECT_FALSE(parseRecordLine(bad)) << bad;
    }
}

// The header decides whether the bytes are a record at all: it must be whole and name the needed
// columns, in any order, and an extra column such as notiz does no harm. After that, one bad line
// costs only itself.
TEST(RecordFile, AReaderSkipsTheCutLastLineAndUnreadableOnesAndTakesColumnsByName) {
    const std::string a = "2026-03-02T16:00:05+01:00,2026-03-02T16:00:00+01:00,3+4=,+,7,10,7,1,1,3.000,0,1,0\n";
    const std::string b = "2026-03-02T16:00:12+01:00,2026-03-02T16:00:00+01:00,6*7=,*,42,10,40,1,0,6.500,1,1,0\n";
    struct Case {
        const char* name;
        std::string bytes;
        bool isRecord;
        std::vector<std::string> problems;
        // Counts lines that hold something but cannot be read, such as a cut line or a repeated
        // header. Blank lines are not counted, and neither is anything in a file that is no
        // record.
        size_t skipped;
    };
    const Case cases[] = {
        {"whole", kHeader + a + b, true, {"3+4=", "6*7="}, 0},
        {"cut in its last line by a kill", kHeader + a + b.substr(0, 40), true, {"3+4="}, 1},
        {"cut right after a line", kHeader + a, true, {"3+4="}, 0},
        {"a broken line between", kHeader + a + "2026-03-02T16:00:07+01:00,kaputt\n" + b, true, {"3+4=", "6*7="}, 1},
        {"a second header from another game", kHeader + a + kHeader + b, true, {"3+4=", "6*7="}, 1},
        {"blank lines", kHeader + "\n" + a + "\r\n" + b, true, {"3+4=", "6*7="}, 0},
        {"saved again by a spreadsheet", "\xEF\xBB\xBF" + std::string(kRecordHeader) + "\r\n" + a.substr(0, a.size() - 1) +
                                             "\r\n",
         true, {"3+4="}, 0},
        {"columns in another order",
         "bonus,punkte_nachher,punkte_vorher,sekunden,richtig,versuch,antworten,zahlenbereich,ergebnis,rechenart,"
         "aufgabe,spiel,zeit,notiz\n0,1,0,3.000,1,1,7,10,7,+,3+4=,2026-03-02T16:00:00+01:00,2026-03-02T16:00:05+01:00,"
         "gut\n",
         true, {"3+4="}, 0},
        {"only the header", kHeader, true, {}, 0},
        {"the header cut", std::string(kRecordHeader.substr(0, 20)), false, {}, 0},
        {"a column missing", "zeit,spiel,aufgabe\n" + a, false, {}, 0},
        {"another file", "Name,Punkte\nAnna,3\n", false, {}, 0},
        {"empty", "", false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RecordContents contents = parseRecord(c.bytes);
        EXPECT_EQ(contents.isRecord, c.isRecord);
        std::vector<std::string> problems;
        for (const RecordLine& l : contents.lines) problems.push_back(l.problem);
        EXPECT_EQ(problems, c.problems);
        EXPECT_EQ(contents.skipped, c.skipped);
    }
}

// A record's lines: n exercises in each of the years, oldest first.
std::vector<std::string> linesOfYears(std::initializer_list<int> years, int n) {
    std::vector<std::string> lines;
    for (const int year : years)
        for (int i = 0; i < n; ++i) {
            // The remainder keeps the day between 1 and 9, so the 0 in front of it gives a valid
            // two-digit day for any n. With ten lines the last one is on day 1 again.
            const std::string t = std::to_string(year) + "-05-0" + std::to_string(1 + i % 9) + "T10:00:00+02:00";
            lines.push_back(formatRecordLine(lineOf(t.c_str(), "3+4=", "+", 7, {"7"}, true, 1000, i, i + 1)));
        }
    return lines;
}

// Joins the lines from the first index up to, but not including, the second. The default end is
// npos, which the loop cuts down to the number of lines.
std::string joined(const std::vector<std::string>& lines, size_t from = 0, size_t to = std::string::npos) {
    std::string out;
    for (size_t i = from; i < std::min(to, lines.size()); ++i) out += lines[i];
    return out;
}

// Years go whole: with 30 lines and room for 25, the ten of 2024 are dropped and 20 stay, although
// five of them would still have fitted. Only when a single year is left is it cut inside, and then
// with room to spare: a limit of five lines keeps the last three.
TEST(RecordBounds, TheOldestYearGoesWhileTheRecordIsTooBig) {
    const std::vector<std::string> lines = linesOfYears({2024, 2025, 2026}, 10);
    const size_t line = lines.front().size();  // every line is as long
    const std::string all = kHeader + joined(lines);
    struct Case {
        const char* name;
        std::string bytes;
        uint64_t limit;
        std::string kept;
    };
    // The last two cases are within the limit from the start. Unreadable lines are dropped all the
    // same, and bytes that begin in the middle of a line lose that piece and get a header in
    // front.
    const Case cases[] = {
        {"small enough", all, all.size(), all},
        {"one year too many", all, kHeader.size() + 25 * line, kHeader + joined(lines, 10)},
        {"two years too many", all, kHeader.size() + 15 * line, kHeader + joined(lines, 20)},
        // One year alone still too big keeps its newest lines in three quarters of the limit.
        {"one year alone too big", all, kHeader.size() + 5 * line, kHeader + joined(lines, 27)},
        {"unreadable lines go", kHeader + lines[0] + "kaputt\n" + lines[29] + "abgeschn", all.size(),
         kHeader + lines[0] + lines[29]},
        {"the end of a file starts in a line", lines[0].substr(30) + lines[28] + lines[29], all.size(),
         kHeader + lines[28] + lines[29]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bounded = boundedRecord(c.bytes, c.limit);
        EXPECT_EQ(bounded, c.kept);
        // The limit counts the header too, and a record of exactly that size is left as it is, as
        // the first case shows.
        EXPECT_LE(bounded.size(), c.limit);
    }
}

// Day 0 is 1 January 1970, a Thursday, hence weekday 3. The day before is -1 and must be weekday
// 2, which a plain C++ remainder of a negative number would get wrong.
TEST(Calendar, DaysWeekdaysAndIsoWeeks) {
    struct Case {
        CivilDate date;
        int64_t day;
        int weekday;  // 0 Monday
        // The year here is the one the week belongs to, which is that of its Thursday. Monday 30
        // December 2024 is thus in week 1 of 2025, and Friday 1 January 2027 in week 53 of 2026.
        IsoWeek week;
    };
    const Case cases[] = {
        {{1970, 1, 1}, 0, 3, {1970, 1}},       {{2026, 3, 2}, 20514, 0, {2026, 10}},
        {{2024, 2, 29}, 19782, 3, {2024, 9}},  {{2024, 12, 30}, 20087, 0, {2025, 1}},
        {{2027, 1, 1}, 20819, 4, {2026, 53}},  {{2021, 1, 3}, 18630, 6, {2020, 53}},
        {{1969, 12, 31}, -1, 2, {1970, 1}},    {{2000, 3, 1}, 11017, 2, {2000, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.date.year) + "-" + std::to_string(c.date.month) + "-" + std::to_string(c.date.day));
        EXPECT_EQ(dayNumberOf(c.date), c.day);
        const CivilDate back = dateOfDayNumber(c.day);
        EXPECT_EQ((std::vector<int>{back.year, back.month, back.day}),
                  (std::vector<int>{c.date.year, c.date.month, c.date.day}));
        EXPECT_EQ(weekdayOf(c.day), c.weekday);
        EXPECT_EQ(isoWeekOf(c.day).year, c.week.year);
        EXPECT_EQ(isoWeekOf(c.day).week, c.week.week);
    }
    // Years divisible by 100 are leap years only if 400 divides them too, so 2000 has a 29
    // February and 1900 has none.
    EXPECT_FALSE(validDate({2026, 2, 29}));
    EXPECT_TRUE(validDate({2000, 2, 29}));
    EXPECT_FALSE(validDate({1900, 2, 29}));
    // Adding seconds carries through minute, hour, day, month and year, in both directions, and
    // leaves the offset as it was.
    EXPECT_EQ(stampText(wallTimeAfter(stamp("2026-12-31T23:59:30+01:00"), 45)), "2027-01-01T00:00:15+01:00");
    EXPECT_EQ(stampText(wallTimeAfter(stamp("2026-03-01T00:00:10+01:00"), -20)), "2026-02-28T23:59:50+01:00");
}

// Each exercise gets the same answer time of 2.5 seconds, which shows up as 2.500 in the expected
// lines.
ExerciseFacts facts(const char* problem, const char* op, int16_t result, const char* answer, bool right, int16_t before,
                    int16_t after, bool bonus = false) {
    return ExerciseFacts{problem, op, result, answer, right, Micros(2500000), before, after, bonus};
}

// A run's record on a real file: the headless host's wall clock gives its stamps.
class RunRecord : public ::testing::Test {
protected:
    // Fixes the clock at 16:00:00 on 2 March 2026, one hour ahead of UTC, so that the expected
    // lines can be written out in full.
    void SetUp() override {
        headless::reset();
        headless::setStartDate(2026, 3, 2, 60);
        headless::setStartSeconds(16 * 3600);
    }
    // Everything a run wrote to standard error.
    std::string run(const fs::path& file, const std::vector<ExerciseFacts>& exercises, uint64_t limit = kRecordSizeLimit) {
        // The capture spans opening, recording and closing, so a message from any of the three is
        // in the returned text. The 10 passed with each exercise is the number range that appears
        // in its line.
        testing::internal::CaptureStderr();
        LearningRecord record = openLearningRecord(file, limit);
        for (const ExerciseFacts& f : exercises) recordExercise(record, f, 10);
        closeLearningRecord(record);
        return testing::internal::GetCapturedStderr();
    }
    ScratchDir dir;
};

// Tries are counted per problem and not per run of equal questions: 6*7= comes back after 3+4= and
// is written as attempt 2 with the answers 40 and 42. The exercise and game stamps are equal
// because the headless clock stands still during the run.
TEST_F(RunRecord, ANewRecordGetsItsHeaderAndALineForEachExerciseWithItsTries) {
    const fs::path file = dir.path() / "state/wuppika/verlauf.csv";
    EXPECT_EQ(run(file, {facts("6*7=", "*", 42, "40", false, 0, 0), facts("3+4=", "+", 7, "7", true, 0, 1),
                         facts("6*7=", "*", 42, "42", true, 1, 2)}),
              "");
    const std::string g = "2026-03-02T16:00:00+01:00";
    EXPECT_EQ(dir.readFile("state/wuppika/verlauf.csv"),
              kHeader + g + "," + g + ",6*7=,*,42,10,40,1,0,2.500,0,0,0\n" + g + "," + g +
                  ",3+4=,+,7,10,7,1,1,2.500,0,1,0\n" + g + "," + g + ",6*7=,*,42,10,40 42,2,1,2.500,1,2,0\n");
    // Neither folder existed before the run, so both are made by it, open to their owner alone.
    // These names are relative, so the scratch folder has to be the working directory.
    for (const char* folder : {"state", "state/wuppika"}) {
        SCOPED_TRACE(folder);
        EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all);
    }
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    // The next game adds to it; its tries start afresh.
    headless::reset();
    // The start time is not set after this reset, so the game begins at the host's own 10:00, as
    // the stamp checked below shows.
    headless::setStartDate(2026, 3, 4, 60);
    EXPECT_EQ(run(file, {facts("6*7=", "*", 42, "42", true, 0, 1)}), "");
    const RecordContents contents = parseRecord(dir.readFile("state/wuppika/verlauf.csv"));
    // Three lines from the first game and one from the second. The count is asserted before the
    // fourth line is indexed.
    ASSERT_EQ(contents.lines.size(), 4u);
    // The file already holds two tries at 6*7=, but earlier games do not count towards the
    // attempt.
    EXPECT_EQ(contents.lines[3].attempt, 1);
    EXPECT_EQ(stampText(contents.lines[3].gameStart), "2026-03-04T10:00:00+01:00");
}

// The second answer is the right one, yet the count runs on to 12, so a right answer does not
// start the tries afresh. The attempt number keeps growing while the list drops its oldest answer,
// so after the tenth try the two differ.
TEST_F(RunRecord, AProblemAskedAgainAndAgainNamesOnlyItsLastTenAnswers) {
    std::vector<ExerciseFacts> same;
    for (int i = 1; i <= 12; ++i) same.push_back(facts("1+1=", "+", 2, std::to_string(i).c_str(), i == 2, 0, 0));
    EXPECT_EQ(run("verlauf.csv", same), "");
    const RecordContents contents = parseRecord(dir.readFile("verlauf.csv"));
    ASSERT_EQ(contents.lines.size(), 12u);
    EXPECT_EQ(contents.lines[9].answers, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    EXPECT_EQ(contents.lines[11].answers, (std::vector<std::string>{"3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}));
    EXPECT_EQ(contents.lines[11].attempt, 12);
}

TEST_F(RunRecord, AfterALineCutByAKillTheNextLineStartsAfresh) {
    const std::string whole = kHeader + "2026-03-01T10:00:05+01:00,2026-03-01T10:00:00+01:00,3+4=,+,7,10,7,1,1,3.000,0,1,0\n";
    // The file ends in the middle of a line with no line end. Appending directly would glue the
    // new exercise to the fragment, and both would be lost to a reader.
    dir.writeFile("verlauf.csv", whole + "2026-03-01T10:00:09+01:00,2026-03-01T10:00:00+01:00,2+");
    EXPECT_EQ(run("verlauf.csv", {facts("2+2=", "+", 4, "4", true, 1, 2)}), "");
    const RecordContents contents = parseRecord(dir.readFile("verlauf.csv"));
    ASSERT_EQ(contents.lines.size(), 2u);
    EXPECT_EQ(contents.lines[1].problem, "2+2=");
    EXPECT_EQ(contents.skipped, 1u) << "the cut line stays, on a line of its own";
    // The earlier bytes must stay exactly as they were: the repair adds to the file and does not
    // rewrite the lines before the cut.
    EXPECT_TRUE(dir.readFile("verlauf.csv").starts_with(whole));

    // A header cut while the first game made the file is made whole.
    dir.writeFile("neu.csv", std::string(kRecordHeader.substr(0, 12)));
    EXPECT_EQ(run("neu.csv", {facts("2+2=", "+", 4, "4", true, 0, 1)}), "");
    EXPECT_EQ(parseRecord(dir.readFile("neu.csv")).lines.size(), 1u);
    EXPECT_TRUE(dir.readFile("neu.csv").starts_with(kHeader));
}

// The foreign file appears after the record was opened, so a check made at opening alone would not
// notice it. Two exercises follow but only one message is expected: after the first refusal the
// record stays silent.
TEST_F(RunRecord, AFilePutInTheRecordsPlaceDuringTheGameIsNotWrittenTo) {
    testing::internal::CaptureStderr();
    LearningRecord record = openLearningRecord("verlauf.csv");
    dir.writeFile("verlauf.csv", "Name,Note\nAnna,1");
    recordExercise(record, facts("2+2=", "+", 4, "4", true, 0, 1), 10);
    recordExercise(record, facts("3+3=", "+", 6, "6", true, 1, 2), 10);
    closeLearningRecord(record);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "wuppika: Kein Lernverlauf: Fremde Datei: verlauf.csv\n");
    EXPECT_EQ(dir.readFile("verlauf.csv"), "Name,Note\nAnna,1");
}

// The limit has room for 25 lines and the file holds 30, so the ten of 2024 go and 20 stay. The
// new exercise makes 21, with 2025 now the oldest year.
TEST_F(RunRecord, ARecordTooBigLosesItsOldestYearAtTheStart) {
    const std::vector<std::string> lines = linesOfYears({2024, 2025, 2026}, 10);
    dir.writeFile("verlauf.csv", kHeader + joined(lines));
    const uint64_t limit = kHeader.size() + 25 * lines.front().size();
    EXPECT_EQ(run("verlauf.csv", {facts("2+2=", "+", 4, "4", true, 0, 1)}, limit), "");
    const RecordContents contents = parseRecord(dir.readFile("verlauf.csv"));
    ASSERT_EQ(contents.lines.size(), 21u);
    EXPECT_EQ(contents.lines.front().time.year, 2025);
    EXPECT_EQ(contents.lines.back().problem, "2+2=");
}

// Each path fails for a different reason, and the run has to end normally with its one message in
// every case. Two exercises are recorded so that a message repeated for each of them would show.
TEST_F(RunRecord, ARecordThatCannotBeKeptCostsOneLineOnStandardErrorAndLeavesTheFileAlone) {
    dir.writeFile("noten.csv", "Name,Note\nAnna,1\n");
    fs::create_directory("ordner.csv");
    // Opening a pipe for writing normally waits until somebody reads from it, so a run that did
    // not look at the kind of file first could hang here.
    ASSERT_EQ(::mkfifo("rohr.csv", 0600), 0);
    dir.writeFile("schreibgeschuetzt.csv", kHeader);
    // Root can write to a file in spite of its mode, so a failed open is not enough to notice this
    // case when the tests run as root.
    fs::permissions("schreibgeschuetzt.csv", fs::perms(0444));
    // A link to a name that does not exist. Opening it with permission to create would make the
    // target, which is why nirgends.csv is looked for at the end.
    fs::create_symlink("nirgends.csv", "verweis.csv");
    // An ordinary file standing where datei/verlauf.csv needs a folder, so the folder can be
    // neither found nor made.
    dir.writeFile("datei", "");
    const std::vector<ExerciseFacts> two = {facts("2+2=", "+", 4, "4", true, 0, 1), facts("3+3=", "+", 6, "5", false, 1, 1)};
    struct Case {
        const char* file;
        std::string message;
    };
    // The runs below get absolute paths, and the messages repeat the path in full. In the test
    // with the foreign file above, a relative name comes back as it was given.
    const std::string here = dir.path().string() + "/";
    const Case cases[] = {
        {"noten.csv", "Kein Lernverlauf: Fremde Datei: " + here + "noten.csv"},
        {"ordner.csv", "Kein Lernverlauf: Ordner statt Datei: " + here + "ordner.csv"},
        {"rohr.csv", "Kein Lernverlauf: Keine gew\xC3\xB6hnliche Datei: " + here + "rohr.csv"},
        {"schreibgeschuetzt.csv", "Kein Lernverlauf: Zugriff verweigert: " + here + "schreibgeschuetzt.csv"},
        {"verweis.csv", "Kein Lernverlauf: Verweis ins Leere: " + here + "verweis.csv"},
        {"datei/verlauf.csv", "Kein Lernverlauf: Ordner nicht gefunden: " + here + "datei/verlauf.csv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(run(dir.path() / c.file, two), "wuppika: " + c.message + "\n");
    }
    // The message alone would not show that the file was spared, so the contents are compared as
    // well.
    EXPECT_EQ(dir.readFile("noten.csv"), "Name,Note\nAnna,1\n");
    EXPECT_EQ(dir.readFile("schreibgeschuetzt.csv"), kHeader) << "read-only means read-only, also for root";
    EXPECT_FALSE(fs::exists("nirgends.csv"));
    EXPECT_EQ(run("", two), "") << "no file: nothing recorded, nothing said";
}

}  // namespace
