/*
 * Turns the learning record into a report and delivers it as a table or a page. writeReport has
 * recordReport gather the figures before it starts any output, so a record that cannot be read
 * leaves an earlier page as it was. Failures found on the way go through failWith and end with
 * status 1.
 */
#include "app/report_command.h"

#include <cstdio>
#include <optional>
#include <system_error>

#include "app/file_places.h"
#include "machine/console.h"
#include "machine/desktop.h"
#include "machine/failure.h"
#include "machine/file_fault.h"
#include "machine/file_replace.h"
#include "machine/path_text.h"
#include "machine/user_folders.h"
#include "record/record_line.h"
#include "report/report.h"

namespace fs = std::filesystem;

namespace {

int failWith(const std::string& message) {
    writeErrorLine(message);
    return 1;
}

}  // namespace

ReportData recordReport(const fs::path& record) {
    std::error_code ec;
    // Looks at a link itself, not its target, so a dangling link goes on to the reader instead of
    // passing for a record not made yet.
    if (fs::symlink_status(record, ec).type() == fs::file_type::not_found)
        return summarizeRecord(RecordContents{}, utf8OfPath(record));
    return readRecordReport(utf8OfPath(record));
}

int writeReport(const std::string& reportOption, const RecordPlaces& places, const fs::path& startFolder) {
    if (places.recordFile.empty()) return failWith("Kein Ordner f\x81r den Lernverlauf: HOME fehlt");
    ReportData report;
    try {
        report = recordReport(places.recordFile);
    } catch (const FatalError& e) {
        return failWith("Kein Bericht: " + e.message);
    }
    if (reportOption == "-") {
        std::fputs(reportTable(report).c_str(), stdout);
        // Buffered text may leave only here, so a full disk behind a redirect shows at the flush.
        return std::fflush(stdout) == 0 ? 0 : failWith("Kein Bericht: Schreibfehler");
    }
    const bool usualPlace = reportOption.empty();
    // An absolute name replaces the start folder, a relative one counts from it: ../a.html from
    // /work/sub gives /work/a.html.
    const fs::path page = usualPlace ? places.reportFile : (startFolder / pathOfUtf8(reportOption)).lexically_normal();
    if (page.empty()) return failWith("Kein Ordner f\x81r den Bericht: HOME fehlt");
    if (usualPlace) makeUserFolders(page.parent_path());  // writing names what failed
    // The page is made anew, whatever an earlier one held.
    std::optional<FileIdentity> earlier;
    if (const FileError error = replaceFile(page, reportPage(report), earlier))
        return failWith("Kein Bericht: " + writeCause(error) + ": " + utf8ToCp437(utf8OfPath(page)));
    if (!usualPlace) return 0;
    std::printf("Bericht: %s\n", utf8OfPath(page).c_str());
    showOnDesktop(page);
    return 0;
}
