// The browser's program: the page has no command line; the game runs in the folder that holds the
// delivered files, where the settings and the learning record of an earlier visit are put back
// first. The page's "Bericht" asks for the report on that record.
#include <emscripten.h>

#include <cstdint>
#include <optional>
#include <string>

#include "app/main_program.h"
#include "app/report_command.h"
#include "hosts/web/web_internal.h"
#include "machine/console.h"
#include "machine/failure.h"
#include "report/report.h"
#include "settings/settings.h"

namespace {

// A browser keeps some five million characters for all pages of one server, the records of every
// class and their settings together: a class's record is bounded at half a MiB (some 5,000
// exercises) where the desktop's holds 8 MiB.
constexpr uint64_t kPageRecordLimit = 512 * 1024;

// The stored copy is read as leniently as a file written by hand (a browser keeps whatever was put
// into its storage) and put back in the game's own form. One that holds no settings must not stop
// every visit: the delivered default plays, and the page says so and offers to reset it.
void putBackStoredSettings() {
    const std::optional<std::string> stored = webhost::storedSettings();
    if (!stored) return;
    const std::optional<GameSettings> settings = parseHandEditedSettings(*stored);
    if (!settings || !writeSettingsFile(*settings, kSettingsFileName).saved) webhost::reportUnusableSettings();
}

}  // namespace

// The report page on the page's record, made as wuppika --bericht makes it, at any time of the game
// and after its end.
extern "C" EMSCRIPTEN_KEEPALIVE void wuppika_report() {
    try {
        webhost::showReport(reportPage(recordReport(webhost::recordFileName())));
    } catch (...) {
        webhost::reportFailed(cp437ToUtf8("Kein Bericht: " + messageOfCurrentException()));
    }
}

int main() {
    webhost::startStorage();
    putBackStoredSettings();
    SettingsStart start;
    return runMainProgram(start, host::WindowMode::Fullscreen, webhost::recordFileName(), kPageRecordLimit);
}
