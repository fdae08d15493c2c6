#pragma once
// wuppika --bericht [FILE]: the report on the learning record, as a page or a table.
#include <filesystem>
#include <string>

#include "report/report_data.h"

struct RecordPlaces;

// The figures of the record in the file; a record not made yet gives a report without exercises.
// One that cannot be read, or that is no learning record, ends with its message (a FatalError).
ReportData recordReport(const std::filesystem::path& record);

// Writes the report on the record: "-" as a table on standard output, a named file as the page,
// none as the page in the record's folder opened on the desktop (its name on standard output).
// A record not made yet gives a report without exercises. Returns the exit status: 0, or 1 with
// the message on standard error.
int writeReport(const std::string& reportOption, const RecordPlaces& places, const std::filesystem::path& startFolder);
