/*
 * Reads the start of a record file, parses it and sums it up; an empty file passes, other content
 * without the record's header is refused.
 */
#include "report/report.h"

#include "machine/console.h"
#include "machine/failure.h"
#include "machine/files.h"

ReportData readRecordReport(const std::string& recordFile) {
    const std::string bytes = readFileStart(recordFile, kReportReadLimit);
    const RecordContents contents = parseRecord(bytes);
    if (!contents.isRecord && !bytes.empty()) fail("Fremde Datei: " + utf8ToCp437(recordFile));
    ReportData r = summarizeRecord(contents, recordFile);
    r.cut = bytes.size() == kReportReadLimit;
    return r;
}
