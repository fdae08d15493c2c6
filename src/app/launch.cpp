#include "app/launch.h"

#include <cstdio>
#include <filesystem>

#include "app/command_line.h"
#include "app/file_places.h"
#include "app/main_program.h"
#include "app/report_command.h"
#include "machine/console.h"
#include "machine/environment.h"
#include "machine/failure.h"
#include "machine/path_text.h"
#include "platform/host.h"

namespace {

constexpr int kRefusedStatus = 2;

// On standard error and, where the host shows failures without a window (Windows), in a box.
int failBeforeStart(const std::string& message) {
    writeErrorLine(message);
    host::reportFailure(message);
    return 1;
}

int run(int argc, char* argv[]) {
    const CommandLine command = parseCommandLine(argc, argv);
    switch (command.action) {
        case CommandAction::ShowHelp:
            std::fputs(usageText().c_str(), stdout);
            return 0;
        case CommandAction::ShowVersion:
            std::fputs(versionText().c_str(), stdout);
            return 0;
        case CommandAction::Refuse:
            std::fprintf(stderr, "wuppika: %s\nwuppika --help zeigt die Optionen.\n", command.complaint.c_str());
            return kRefusedStatus;
        case CommandAction::Play:
        case CommandAction::Report:
            break;
    }
    const PlaceFacts facts = factsOfThisRun(command.settingsFile, command.recordFile, command.noRecord);
    const RecordPlaces record = findRecordPlaces(facts);
    if (command.action == CommandAction::Report) return writeReport(command.reportFile, record, facts.startFolder);
    const std::string windowed = environmentValue("WUPPIKA_WINDOWED");
    const host::WindowMode window = windowModeOf(command.window, windowed.empty() ? nullptr : windowed.c_str());
    const FilePlaces places = findPlaces(facts);
    // The game reads its pictures and font by name, from the current directory: the data folder.
    std::error_code ec;
    std::filesystem::current_path(places.dataFolder, ec);
    if (ec) return failBeforeStart("Ordner nicht gefunden: " + utf8ToCp437(utf8OfPath(places.dataFolder)));
    SettingsStart settings;
    try {
        settings = prepareSettings(places);
    } catch (const FatalError& e) {
        return failBeforeStart(e.message);
    }
    return runMainProgram(settings, window, record.recording ? utf8OfPath(record.recordFile) : "");
}

}  // namespace

int runFromCommandLine(int argc, char* argv[]) {
    // What escapes before the game runs (finding the folders, say) ends with a message too.
    try {
        return run(argc, argv);
    } catch (...) {
        return failBeforeStart(messageOfCurrentException());
    }
}
