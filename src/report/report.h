#pragma once
// The report on a learning record for parents and teachers: one self-contained HTML page with
// charts, or the same figures as a plain text table.
#include <string>

#include "report/report_data.h"

// The most of a record that is read: four times what the game lets a record grow to.
inline constexpr size_t kReportReadLimit = 32 * 1024 * 1024;

// The figures of the record in the file (UTF-8 name). A missing or unreadable file, or one that is
// no learning record, ends with its message (a FatalError).
ReportData readRecordReport(const std::string& recordFile);
// The page: German, no script, font or picture from outside, readable on paper.
std::string reportPage(const ReportData& r);
// The same as a plain text table, in UTF-8.
std::string reportTable(const ReportData& r);
