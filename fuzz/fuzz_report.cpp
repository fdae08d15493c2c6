// Any bytes as a learning record, read and reported: the reader keeps only lines that it writes
// back the same, the figures stay in their ranges, the page keeps every text of the record inside
// its markup, and the record made small again holds only readable lines within its bound.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "record/record_bounds.h"
#include "record/record_line.h"
#include "report/report.h"
#include "report/report_svg.h"

namespace {

void checkFigures(const ReportData& r) {
    for (const DayFigures& d : r.days) {
        const auto share = shareRightAtFirst(d.all);
        if (share && (*share < 0 || *share > 100)) broken("a share outside 0 to 100 %");
        if (d.all.rightAtFirst > d.all.firstTries || d.all.firstTries > d.all.exercises) broken("a day's tally");
    }
    if (r.mostWrong.size() > kMostWrongFacts) broken("more facts than the report lists");
    for (size_t i = 1; i < r.mostWrong.size(); ++i)
        if (r.mostWrong[i].wrong > r.mostWrong[i - 1].wrong) broken("the facts out of order");
}

void checkPage(const ReportData& r, const std::string& page) {
    size_t opened = 0;
    size_t closed = 0;
    for (size_t at = 0; (at = page.find("<svg", at)) != std::string::npos; ++at) ++opened;
    for (size_t at = 0; (at = page.find("</svg>", at)) != std::string::npos; ++at) ++closed;
    if (opened != closed) broken("a chart left open");
    for (const FactFigures& f : r.mostWrong)
        if (page.find(markupText(f.problem)) == std::string::npos) broken("a fact missing from the page");
    if (page.find("<script") != std::string::npos) broken("a script in the page");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const RecordContents contents = parseRecord(bytes);
    for (const RecordLine& line : contents.lines) {
        const std::string text = formatRecordLine(line);
        const auto back = parseRecordLine(text.substr(0, text.size() - 1));
        if (!back || formatRecordLine(*back) != text) broken("a line read is not written back the same");
    }
    const ReportData report = summarizeRecord(contents, "verlauf.csv");
    checkFigures(report);
    checkPage(report, reportPage(report));
    (void)reportTable(report);

    const uint64_t limit = 2048;
    const std::string bounded = boundedRecord(bytes, limit);
    const RecordContents kept = parseRecord(bounded);
    if (!kept.isRecord || kept.skipped != 0) broken("the bounded record has unreadable lines");
    if (bounded.size() > limit) broken("the bounded record is too big");
    return 0;
}
