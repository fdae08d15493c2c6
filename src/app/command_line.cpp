/*
 * Turns the program's arguments into a CommandLine and supplies the texts and window mode that go
 * with it. Parsing first joins a report option with its file, then lets getopt_long walk the
 * words, and ends either with the collected choices or with a refusal carrying a German complaint.
 * The window choice is kept as given and becomes a host mode only in a separate step, where the
 * environment's value can fill in for a missing option. Parsing resets getopt's global state, so
 * it can be repeated but not run on two threads at once.
 */
#include "app/command_line.h"

#include <getopt.h>

#include <cstddef>
#include <vector>

#include <string_view>

namespace {

// Long-only options are numbered from 1000, above any character, so they cannot be mistaken for a
// letter in optopt. Help is 'h' itself, which lets -h and --help share one case.
enum OptionCode { kHelp = 'h', kVersion = 1000, kFullscreen, kWindowed, kSettings, kRecord, kNoRecord, kReport };

// With a null flag pointer, getopt_long returns the code in the last column. The row of zeros
// marks the end of the table and must stay last.
constexpr option kOptions[] = {
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {"fullscreen", no_argument, nullptr, kFullscreen},
    {"windowed", no_argument, nullptr, kWindowed},
    {"settings", required_argument, nullptr, kSettings},
    {"verlauf", required_argument, nullptr, kRecord},
    {"kein-verlauf", no_argument, nullptr, kNoRecord},
    {"bericht", optional_argument, nullptr, kReport},
    {nullptr, 0, nullptr, 0},
};

// Covers just the two options whose argument is required; another such option would be reported as
// "settings" until it gets its own branch.
std::string needsFileName(int code) {
    return std::string("Option --") + (code == kRecord ? "verlauf" : "settings") + " braucht einen Dateinamen";
}

// Starts from a fresh CommandLine, so nothing read before the error is carried along.
CommandLine refused(std::string complaint) {
    CommandLine c;
    c.action = CommandAction::Refuse;
    c.complaint = std::move(complaint);
    return c;
}

}  // namespace

CommandLine parseCommandLine(int argc, char* const argv[]) {
    // "--bericht FILE" is read as "--bericht=FILE", the way getopt takes an optional argument; a
    // word after it that starts with "-" (other than "-" alone, standard output) is no file.
    std::vector<std::string> words(argv, argv + argc);
    // A joined word no longer equals "--bericht", so it takes one file at most: "--bericht a.html
    // b.html" becomes "--bericht=a.html" and leaves b.html to be refused.
    for (size_t i = 1; i + 1 < words.size(); ++i)
        if (words[i] == "--bericht" && (words[i + 1] == "-" || !words[i + 1].starts_with('-'))) {
            words[i] += "=" + words[i + 1];
            words.erase(words.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        }
    // These pointers lead into the strings of words, which must not change or go away while getopt
    // is at work. The closing null matches the layout of argv.
    std::vector<char*> joined;
    for (std::string& w : words) joined.push_back(w.data());
    joined.push_back(nullptr);
    // Each join removed a word, so the count is taken again; the check for leftover arguments
    // depends on it.
    argc = static_cast<int>(words.size());
    char* const* const args = joined.data();
    CommandLine c;
    // getopt_long keeps its place between calls: 0 starts it afresh. Its own English complaints
    // are switched off; the game says what was wrong in German.
    optind = 0;
    opterr = 0;
    // "+" stops at the first word that is no option, so that it is refused rather than moved.
    int code = 0;
    // The ":" after the "+" makes a missing argument come back as ':' instead of '?', which keeps
    // the two complaints apart.
    while ((code = getopt_long(argc, args, "+:h", kOptions, nullptr)) != -1) {
        switch (code) {
            case kHelp:
                c.action = CommandAction::ShowHelp;
                break;
            case kVersion:
                // Help outranks version and version outranks the report, in whatever order they
                // are typed: "--bericht --version" and "--version --bericht" both show the
                // version.
                if (c.action != CommandAction::ShowHelp) c.action = CommandAction::ShowVersion;
                break;
            case kReport:
                if (c.action == CommandAction::Play) c.action = CommandAction::Report;
                // optarg is null when no file was given, and reportFile then keeps what it had.
                if (optarg) c.reportFile = optarg;
                break;
            case kFullscreen:
                // With both window options present, the later one wins.
                c.window = WindowChoice::Fullscreen;
                break;
            case kWindowed:
                c.window = WindowChoice::Windowed;
                break;
            case kSettings:
                // "--settings=" does supply an argument, but an empty one, so getopt accepts it
                // and it has to be caught here.
                if (*optarg == '\0') return refused(needsFileName(kSettings));
                c.settingsFile = optarg;
                break;
            case kRecord:
                if (*optarg == '\0') return refused(needsFileName(kRecord));
                c.recordFile = optarg;
                break;
            case kNoRecord:
                c.noRecord = true;
                break;
            case ':':
                // For a missing argument optopt holds the option's code, which selects the name in
                // the message.
                return refused(needsFileName(optopt));
            default: {
                // optopt is 0 for an unknown long option and the option's code for a known one given
                // an argument: both are named as typed (getopt has moved past them). Otherwise it is
                // an unknown letter, perhaps inside a group that getopt still stands in.
                const bool longOption = optopt == 0 || optopt == kHelp || optopt >= kVersion;
                // "--version=3" leaves 1000 in optopt and is named whole from args, while "-x"
                // leaves 'x' and is rebuilt as "-x".
                return refused("Unbekannte Option: " + (longOption ? std::string(args[optind - 1])
                                                                   : "-" + std::string(1, static_cast<char>(optopt))));
            }
        }
    }
    // Scanning stops at the first plain word, so "--help foo" is refused because of foo, although
    // help was already recognised.
    if (optind < argc) return refused(std::string("Unbekanntes Argument: ") + args[optind]);
    return c;
}

// An explicit choice returns at once; the variable counts only for AsConfigured.
host::WindowMode windowModeOf(WindowChoice choice, const char* windowedVariable) {
    switch (choice) {
        case WindowChoice::Fullscreen:
            return host::WindowMode::Fullscreen;
        case WindowChoice::Windowed:
            return host::WindowMode::Windowed;
        case WindowChoice::AsConfigured:
            break;
    }
    // The null test must come first, because a string_view cannot be built from a null pointer.
    // Only exactly "1" means windowed; "true" or an empty value gives fullscreen.
    const bool windowed = windowedVariable && std::string_view(windowedVariable) == "1";
    return windowed ? host::WindowMode::Windowed : host::WindowMode::Fullscreen;
}

// Written by hand, not generated from kOptions, so a changed option has to be changed in both
// places.
std::string usageText() {
    return "Aufruf: wuppika [OPTION]...\n"
           "Mathe-WUPPIKA, ein Rechenspiel f\u00fcr Kinder: Icons mit der Maus fangen und Aufgaben rechnen.\n"
           "\n"
           "  --fullscreen       im ganzen Bildschirm starten (so startet das Spiel sonst auch)\n"
           "  --windowed         im Fenster starten (wie WUPPIKA_WINDOWED=1)\n"
           "  --settings DATEI   die Einstellungen aus DATEI lesen und dort speichern\n"
           "  --verlauf DATEI    den Lernverlauf in DATEI f\u00fchren (etwa einen f\u00fcr jedes Kind)\n"
           "  --kein-verlauf     keinen Lernverlauf f\u00fchren\n"
           "  --bericht [DATEI]  den Lernverlauf als Webseite mit Bildern in DATEI schreiben; ohne DATEI\n"
           "                     in den Ordner des Lernverlaufs (unten), im Browser ge\u00f6ffnet;\n"
           "                     - schreibt dasselbe als Tabelle auf die Standardausgabe\n"
           "  -h, --help         diese Hilfe zeigen und beenden\n"
           "      --version      die Version zeigen und beenden\n"
           "\n"
           "Alt+Eingabe wechselt im Spiel zwischen ganzem Bildschirm und Fenster.\n"
           "Die Einstellungen liegen neben dem Programm, wenn dort die Spieldateien liegen und der\n"
           "Ordner beschreibbar ist, sonst in $XDG_CONFIG_HOME/wuppika/wuppika.set\n"
           "(gew\u00f6hnlich ~/.config/wuppika/wuppika.set).\n"
           "Jede Aufgabe kommt in den Lernverlauf: neben dem Programm wie die Einstellungen, sonst in\n"
           "$XDG_STATE_HOME/wuppika/verlauf.csv (gew\u00f6hnlich ~/.local/state/wuppika/verlauf.csv).\n"
           "Er verl\u00e4sst den Rechner nie; wer die Datei l\u00f6scht, f\u00e4ngt einen neuen an.\n";
}

std::string versionText() { return std::string("Mathe-WUPPIKA ") + WUPPIKA_VERSION + "\n"; }
