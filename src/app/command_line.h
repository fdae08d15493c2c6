#pragma once
// The program's options: --help, --version, --fullscreen, --windowed, --settings FILE,
// --verlauf FILE, --kein-verlauf, --bericht [FILE].
#include <string>

#include "platform/host.h"

enum class CommandAction { Play, ShowHelp, ShowVersion, Report, Refuse };
enum class WindowChoice { AsConfigured, Fullscreen, Windowed };

struct CommandLine {
    CommandAction action = CommandAction::Play;
    WindowChoice window = WindowChoice::AsConfigured;  // as configured: WUPPIKA_WINDOWED decides
    std::string settingsFile;                          // empty: the usual settings file
    std::string recordFile;                            // empty: the usual learning record
    bool noRecord = false;                             // --kein-verlauf: nothing is recorded
    std::string reportFile;                            // --bericht: empty for the usual place, "-"
                                                       // for a table on standard output
    std::string complaint;                             // UTF-8, when refused: what was wrong
};

// Reads the arguments with getopt_long; the later of --fullscreen and --windowed wins.
CommandLine parseCommandLine(int argc, char* const argv[]);
// The mode the first window opens in: the option's, else a window when the user's switch
// WUPPIKA_WINDOWED (its value, nullptr when unset) is "1", else full screen.
host::WindowMode windowModeOf(WindowChoice choice, const char* windowedVariable);
// The German usage text, UTF-8, ending with a new line.
std::string usageText();
// The version line: "Mathe-WUPPIKA 1.0.0".
std::string versionText();
