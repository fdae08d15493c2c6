#pragma once
// The figures a report shows, summed up from a learning record: per day and operation, the facts
// most often wrong, the time to answer per week.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/calendar.h"
#include "record/record_line.h"

// The operations a report tells apart, in the game's order; another operator (a hand-edited
// settings file's) counts in the totals only.
inline constexpr std::array<std::string_view, 4> kReportOperations = {"+", "-", "*", ":"};

// Exercises, and how the first time a problem came in its game went.
struct Tally {
    int exercises = 0;
    int firstTries = 0;    // exercises whose problem came for the first time in their game
    int rightAtFirst = 0;  // of those, answered right
};
// The share right at the first try in whole percent, rounded; nothing without a first try.
std::optional<int> shareRightAtFirst(const Tally& t);

struct DayFigures {
    int64_t day = 0;  // day number
    Tally all;
    std::array<Tally, kReportOperations.size()> byOperation;
};

struct FactFigures {
    std::string problem;                    // as shown: "7*8="
    int result = 0;
    int asked = 0;                          // exercises with the problem
    int wrong = 0;                          // of them answered wrong
    std::vector<std::string> wrongAnswers;  // those answers, oldest first
};

struct WeekFigures {
    IsoWeek week;
    int exercises = 0;
    int64_t medianMillis = 0;                                                 // time to answer
    std::array<std::optional<int64_t>, kReportOperations.size()> medianByOperation;
};

struct ReportData {
    std::string recordName;  // the record's file, UTF-8
    size_t skipped = 0;      // lines that could not be read
    bool cut = false;        // only the record's start was read: it was too big
    Tally all;
    std::vector<DayFigures> days;        // the days with exercises, oldest first
    std::vector<FactFigures> mostWrong;  // the facts most often wrong, at most ten
    std::vector<WeekFigures> weeks;      // the weeks with exercises, oldest first
};

// How many facts the report lists.
inline constexpr size_t kMostWrongFacts = 10;

// The report's figures from the record's contents.
ReportData summarizeRecord(const RecordContents& contents, std::string recordName);
// The operation's place in kReportOperations; nothing for another operator.
std::optional<size_t> operationIndex(std::string_view op);
