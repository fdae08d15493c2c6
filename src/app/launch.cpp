#include "app/launch.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "app/command_line.h"
#include "app/file_places.h"
#include "app/main_program.h"
#include "app/report_command.h"
#include "machine/console.h"
#include "machine/failure.h"

namespace {

constexpr int kRefusedStatus = 2;

int failBeforeStart(const std::string& message) {
    writeErrorLine(message);
    return 1;
}

// The host reads the window choice where the player would set it; the option overrides it.
void applyWindowChoice(WindowChoice choice) {
    if (choice == WindowChoice::AsConfigured) return;
    ::setenv("WUPPIKA_WINDOWED", choice == WindowChoice::Windowed ? "1" : "0", 1);
}

}  // namespace

int runFromCommandLine(int argc, char* argv[]) {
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
    applyWindowChoice(command.window);
    const FilePlaces places = findPlaces(facts);
    if (places.settingsFile.empty()) return failBeforeStart("Kein Ordner f\x81r die Einstellungen: HOME fehlt");
    // The game reads its pictures and font by name, from the current directory: the data folder.
    if (::chdir(places.dataFolder.c_str()) != 0)
        return failBeforeStart("Ordner nicht gefunden: " + utf8ToCp437(places.dataFolder.string()));
    try {
        makeSettingsFile(places);
    } catch (const FatalError& e) {
        return failBeforeStart(e.message);
    }
    return runMainProgram(places.settingsFile.string(), record.recording ? record.recordFile.string() : "");
}
