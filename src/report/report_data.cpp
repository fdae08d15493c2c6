/*
 * Sums up the parsed exercises in separate passes over the same lines: totals, days, problems and
 * weeks. The grouping passes collect in ordered maps, so days and weeks come out oldest first
 * whatever the order of the lines; the problems are sorted again by their wrong answers. An
 * operator outside the four counts in the totals of its day and week but in no operation's
 * figures.
 */
#include "report/report_data.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace {

// Later attempts add to the exercises alone. 7*8= answered 54 and then 56 gives two exercises, one
// first try and none right at first.
void count(Tally& t, const RecordLine& line) {
    ++t.exercises;
    if (line.attempt != 1) return;
    ++t.firstTries;
    if (line.right) ++t.rightAtFirst;
}

int64_t dayOf(const host::WallTime& t) { return dayNumberOf(CivilDate{t.year, t.month, t.day}); }

// The middle value; the mean of the two middle ones for an even count, in whole milliseconds.
int64_t median(std::vector<int64_t> values) {
    // Needs at least one value, which both callers see to. 1000, 2001, 3000 and 4000 give (2001 +
    // 3000) / 2 = 2500.
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::vector<DayFigures> dayFigures(const std::vector<RecordLine>& lines) {
    std::map<int64_t, DayFigures> days;
    for (const RecordLine& line : lines) {
        DayFigures& d = days[dayOf(line.time)];
        count(d.all, line);
        if (const auto op = operationIndex(line.op)) count(d.byOperation[*op], line);
    }
    std::vector<DayFigures> out;
    for (auto& [day, figures] : days) {
        figures.day = day;
        out.push_back(figures);
    }
    return out;
}

std::vector<FactFigures> mostWrongFacts(const std::vector<RecordLine>& lines) {
    std::map<std::string, FactFigures> facts;
    for (const RecordLine& line : lines) {
        FactFigures& f = facts[line.problem];
        f.problem = line.problem;
        f.result = line.result;
        ++f.asked;
        if (line.right) continue;
        ++f.wrong;
        // The last answer is the one this exercise brought; the earlier ones have lines of their
        // own.
        f.wrongAnswers.push_back(line.answers.back());
    }
    std::vector<FactFigures> out;
    for (auto& [problem, figures] : facts)
        if (figures.wrong > 0) out.push_back(std::move(figures));
    // Most wrong first; of two as often wrong, the one asked less often, which went worse.
    std::sort(out.begin(), out.end(), [](const FactFigures& a, const FactFigures& b) {
        // The negated count sorts downwards: 3 wrong of 4 comes before 3 of 9. The problem's text
        // settles full ties.
        return std::tuple(-a.wrong, a.asked, a.problem) < std::tuple(-b.wrong, b.asked, b.problem);
    });
    if (out.size() > kMostWrongFacts) out.resize(kMostWrongFacts);
    return out;
}

std::vector<WeekFigures> weekFigures(const std::vector<RecordLine>& lines) {
    struct Times {
        std::vector<int64_t> all;
        std::array<std::vector<int64_t>, kReportOperations.size()> byOperation;
    };
    // The year leads the key, so the weeks stay in order across the turn of a year.
    std::map<std::pair<int, int>, Times> weeks;
    for (const RecordLine& line : lines) {
        const IsoWeek w = isoWeekOf(dayOf(line.time));
        Times& t = weeks[{w.year, w.week}];
        t.all.push_back(line.answerMillis);
        if (const auto op = operationIndex(line.op)) t.byOperation[*op].push_back(line.answerMillis);
    }
    std::vector<WeekFigures> out;
    for (const auto& [week, times] : weeks) {
        WeekFigures w;
        w.week = IsoWeek{week.first, week.second};
        w.exercises = static_cast<int>(times.all.size());
        w.medianMillis = median(times.all);
        for (size_t op = 0; op < kReportOperations.size(); ++op)
            if (!times.byOperation[op].empty()) w.medianByOperation[op] = median(times.byOperation[op]);
        out.push_back(w);
    }
    return out;
}

}  // namespace

std::optional<int> shareRightAtFirst(const Tally& t) {
    if (t.firstTries == 0) return std::nullopt;
    // Adding half the divisor rounds to the nearest: 2 of 3 is (400 + 3) / 6 = 67. The product is
    // taken in 64 bits so that a large count does not overflow.
    return static_cast<int>((static_cast<int64_t>(t.rightAtFirst) * 200 + t.firstTries) / (2 * t.firstTries));
}

std::optional<size_t> operationIndex(std::string_view op) {
    for (size_t i = 0; i < kReportOperations.size(); ++i)
        if (op == kReportOperations[i]) return i;
    return std::nullopt;
}

ReportData summarizeRecord(const RecordContents& contents, std::string recordName) {
    ReportData r;
    r.recordName = std::move(recordName);
    r.skipped = contents.skipped;
    for (const RecordLine& line : contents.lines) count(r.all, line);
    r.days = dayFigures(contents.lines);
    r.mostWrong = mostWrongFacts(contents.lines);
    r.weeks = weekFigures(contents.lines);
    return r;
}
