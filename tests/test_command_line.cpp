/*
 * Checks how the words of a command line become an action, a window mode and file names, first in
 * the parser and then in the real program. The parser tests are tables whose rows go through
 * parsedAs, which checks action and complaint before the test compares the remaining fields. Where
 * a built game program is available, it is started through a shell in a scratch folder, and its
 * exit status, output and error text are compared. Those runs share one folder, and the files they
 * leave there are examined at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "support/harness.h"

namespace {

// Builds an argv as main receives it: program name, words, closing null pointer. The count leaves
// the null out, so one word gives three entries and a count of 2. The words are taken by value to
// provide writable characters; they are gone after the return, so the result must not point into
// them.
CommandLine parse(std::vector<std::string> words) {
    std::vector<char*> argv;
    std::string program = "wuppika";
    argv.push_back(program.data());
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    return parseCommandLine(static_cast<int>(argv.size()) - 1, argv.data());
}

// The words as one text, for the trace.
std::string shown(const std::vector<std::string>& words) {
    std::string text;
    for (const auto& w : words) text += w + " ";
    return text;
}

// The words parsed, with the action and complaint they must give; nothing when they are refused.
std::optional<CommandLine> parsedAs(const std::vector<std::string>& words, CommandAction action, const char* complaint) {
    const CommandLine line = parse(words);
    EXPECT_EQ(line.action, action);
    EXPECT_EQ(line.complaint, complaint);
    // Decided by the expected action, not the parsed one. The window and file columns of a Refuse
    // row are therefore never compared: the row with --windowed and -x lists AsConfigured without
    // claiming that --windowed was ignored.
    if (action == CommandAction::Refuse) return std::nullopt;
    return line;
}

TEST(CommandLine, OptionsAreReadAndAnythingElseRefused) {
    struct Case {
        std::vector<std::string> words;
        CommandAction action;
        WindowChoice window;
        const char* settings;
        const char* complaint;
    };
    using A = CommandAction;
    using W = WindowChoice;
    // Among the rules held here: the later of two window options wins, help wins over an earlier
    // --version, a long option may be shortened, and in a group of short options only the unknown
    // letter is reported, so -hx complains about -x. After a double dash even --help is a plain
    // argument and is refused.
    const Case cases[] = {
        {{}, A::Play, W::AsConfigured, "", ""},
        {{"--help"}, A::ShowHelp, W::AsConfigured, "", ""},
        {{"-h"}, A::ShowHelp, W::AsConfigured, "", ""},
        {{"--version"}, A::ShowVersion, W::AsConfigured, "", ""},
        {{"--version", "--help"}, A::ShowHelp, W::AsConfigured, "", ""},
        {{"--fullscreen"}, A::Play, W::Fullscreen, "", ""},
        {{"--windowed"}, A::Play, W::Windowed, "", ""},
        {{"--windowed", "--fullscreen"}, A::Play, W::Fullscreen, "", ""},
        {{"--wind"}, A::Play, W::Windowed, "", ""},
        {{"--settings", "kind1.set"}, A::Play, W::AsConfigured, "kind1.set", ""},
        {{"--settings=4b.set", "--windowed"}, A::Play, W::Windowed, "4b.set", ""},
        {{"--settings"}, A::Refuse, W::AsConfigured, "", "Option --settings braucht einen Dateinamen"},
        {{"--settings="}, A::Refuse, W::AsConfigured, "", "Option --settings braucht einen Dateinamen"},
        {{"--bunt"}, A::Refuse, W::AsConfigured, "", "Unbekannte Option: --bunt"},
        {{"--help=ja"}, A::Refuse, W::AsConfigured, "", "Unbekannte Option: --help=ja"},
        {{"--windowed", "-x"}, A::Refuse, W::AsConfigured, "", "Unbekannte Option: -x"},
        {{"--windowed", "-hx"}, A::Refuse, W::AsConfigured, "", "Unbekannte Option: -x"},
        {{"kind1.set"}, A::Refuse, W::AsConfigured, "", "Unbekanntes Argument: kind1.set"},
        {{"--", "--help"}, A::Refuse, W::AsConfigured, "", "Unbekanntes Argument: --help"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(shown(c.words));
        const std::optional<CommandLine> line = parsedAs(c.words, c.action, c.complaint);
        if (!line) continue;
        EXPECT_EQ(line->window, c.window);
        EXPECT_EQ(line->settingsFile, c.settings);
    }
}

TEST(CommandLine, TheLearningRecordsOptionsAndTheReportsFile) {
    struct Case {
        std::vector<std::string> words;
        CommandAction action;
        const char* record;
        bool noRecord;
        const char* report;
        const char* complaint;
    };
    using A = CommandAction;
    // The report's file name is optional and must come directly after --bericht or be joined with
    // an equals sign. With --windowed in between, a.html is a stray argument. A lone dash counts
    // as a name and is kept as it is. Help and version take precedence over the report.
    const Case cases[] = {
        {{"--verlauf", "anna.csv"}, A::Play, "anna.csv", false, "", ""},
        {{"--verlauf=3a/tim.csv", "--windowed"}, A::Play, "3a/tim.csv", false, "", ""},
        {{"--kein-verlauf"}, A::Play, "", true, "", ""},
        {{"--bericht"}, A::Report, "", false, "", ""},
        {{"--bericht", "-"}, A::Report, "", false, "-", ""},
        {{"--bericht", "anna.html", "--verlauf", "anna.csv"}, A::Report, "anna.csv", false, "anna.html", ""},
        {{"--verlauf", "anna.csv", "--bericht=anna.html"}, A::Report, "anna.csv", false, "anna.html", ""},
        {{"--bericht", "--kein-verlauf"}, A::Report, "", true, "", ""},
        {{"--bericht", "--", "-anna.html"}, A::Refuse, "", false, "", "Unbekanntes Argument: -anna.html"},
        {{"--bericht", "--help"}, A::ShowHelp, "", false, "", ""},
        {{"--version", "--bericht"}, A::ShowVersion, "", false, "", ""},
        {{"--verlauf"}, A::Refuse, "", false, "", "Option --verlauf braucht einen Dateinamen"},
        {{"--verlauf="}, A::Refuse, "", false, "", "Option --verlauf braucht einen Dateinamen"},
        {{"--kein-verlauf=ja"}, A::Refuse, "", false, "", "Unbekannte Option: --kein-verlauf=ja"},
        {{"--bericht", "a.html", "b.html"}, A::Refuse, "", false, "", "Unbekanntes Argument: b.html"},
        {{"anna.html", "--bericht"}, A::Refuse, "", false, "", "Unbekanntes Argument: anna.html"},
        {{"--bericht", "--windowed", "a.html"}, A::Refuse, "", false, "", "Unbekanntes Argument: a.html"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(shown(c.words));
        const std::optional<CommandLine> line = parsedAs(c.words, c.action, c.complaint);
        if (!line) continue;
        EXPECT_EQ(line->recordFile, c.record);
        EXPECT_EQ(line->noRecord, c.noRecord);
        EXPECT_EQ(line->reportFile, c.report);
    }
}

TEST(CommandLine, TheOptionChoosesTheWindowElseTheUsersSwitchElseFullScreen) {
    struct Case {
        WindowChoice choice;
        const char* windowedVariable;  // nullptr: not set
        host::WindowMode mode;
    };
    using W = WindowChoice;
    using M = host::WindowMode;
    // Only the exact text 1 switches to a window; a trailing space or another word leaves full
    // screen. An option on the command line overrides the variable in both directions.
    const Case cases[] = {
        {W::AsConfigured, nullptr, M::Fullscreen}, {W::AsConfigured, "1", M::Windowed},
        {W::AsConfigured, "0", M::Fullscreen},     {W::AsConfigured, "", M::Fullscreen},
        {W::AsConfigured, "1 ", M::Fullscreen},    {W::AsConfigured, "yes", M::Fullscreen},
        {W::Fullscreen, "1", M::Fullscreen},       {W::Fullscreen, nullptr, M::Fullscreen},
        {W::Windowed, "0", M::Windowed},           {W::Windowed, nullptr, M::Windowed},
    };
    for (const Case& c : cases) {
        // The placeholder keeps an unset variable apart from an empty one in the trace.
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.choice) << " "
                                        << (c.windowedVariable ? c.windowedVariable : "(unset)"));
        EXPECT_EQ(windowModeOf(c.choice, c.windowedVariable), c.mode);
    }
}

#ifdef WUPPIKA_GAME_PROGRAM

struct GameRun {
    // Stays -1 when the shell did not exit normally, which no expected status matches.
    int status = -1;
    std::string out, err;
};

// The real program started in the folder with the words and no display to be found (the display
// libraries' own complaints about a missing runtime folder and sound kept out); after the given
// seconds it is asked to stop, as the desktop asks when it logs out.
GameRun runGame(const ScratchDir& dir, const std::string& environment, const std::string& words, int seconds) {
    // The cd comes first, so PWD and both output files refer to the scratch folder. The extra
    // environment follows the -u options and can therefore set SDL_VIDEODRIVER again after it was
    // removed. With --preserve-status, timeout passes on the game's own status when time runs out
    // instead of its usual 124, so a game that ends properly on TERM gives 0. The words stay
    // unquoted for the shell to split.
    const std::string command = "cd '" + dir.path().string() +
                                "' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR=\"$PWD\" "
                                "SDL_AUDIODRIVER=dummy " + environment + " timeout --preserve-status -s TERM " +
                                std::to_string(seconds) + " '" + WUPPIKA_GAME_PROGRAM + "' " + words +
                                " >out.txt 2>err.txt";
    const int raw = std::system(command.c_str());
    GameRun r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = dir.readFile("out.txt");
    r.err = dir.readFile("err.txt");
    return r;
}

TEST(CommandLine, TheProgramAnswersEachCommandLineWithItsStatusAndOutput) {
    ScratchDir dir;
    // A relative name: this relies on the scratch folder being the current directory, since the
    // game is started there and must find folder.set.
    std::filesystem::create_directory("folder.set");
    dir.writeFile("noten.csv", "Name,Note\nAnna,1\n");
    const std::string here = dir.path().string();
    // Absolute, because the game runs in the scratch folder and not in the source tree.
    const std::string fixture = std::string(WUPPIKA_SOURCE_DIR) + "/tests/record/verlauf.csv";
    const std::string refused = "\nwuppika --help zeigt die Optionen.\n";
    // Without a display only an off-screen driver asked for by name lets the game run (unseen,
    // until it is asked to stop).
    const std::string offscreen = "SDL_VIDEODRIVER=offscreen";
    struct Case {
        std::string environment, words;
        // An upper limit for runs that end by themselves; only the off-screen game is expected to
        // use up its 2 seconds.
        int seconds;
        int status;
        std::string outStart, err;
    };
    // Status 0 means answered or ended normally, 1 that something could not be read, written or
    // shown, and 2 that the command line was refused. Help does not excuse a stray argument, so
    // --help kind1.set gives 2. File names given relative to the folder come back in the messages
    // with their full path.
    const Case cases[] = {
        {"", "--help", 60, 0, "Aufruf: wuppika [OPTION]...\nMathe-WUPPIKA, ein Rechenspiel f\xC3\xBCr Kinder", ""},
        {"", "-h --windowed", 60, 0, "Aufruf: wuppika", ""},
        {"", "--version", 60, 0, std::string("Mathe-WUPPIKA ") + WUPPIKA_VERSION + "\n", ""},
        {"", "--bunt", 60, 2, "", "wuppika: Unbekannte Option: --bunt" + refused},
        {"", "-x", 60, 2, "", "wuppika: Unbekannte Option: -x" + refused},
        {"", "--settings", 60, 2, "", "wuppika: Option --settings braucht einen Dateinamen" + refused},
        {"", "--help kind1.set", 60, 2, "", "wuppika: Unbekanntes Argument: kind1.set" + refused},
        {"", "--settings fehlt.set", 60, 1, "", "wuppika: Datei nicht gefunden: " + here + "/fehlt.set\n"},
        {"", "--settings folder.set", 60, 1, "", "wuppika: Lesefehler: " + here + "/folder.set (Ordner statt Datei)\n"},
        {"", "--settings Sch\xC3\xBCler.set", 60, 1, "", "wuppika: Datei nicht gefunden: " + here + "/Sch\xC3\xBCler.set\n"},
        {"", "", 60, 1, "", "wuppika: Kein Bildschirm gefunden\n"},
        {"", "--windowed", 60, 1, "", "wuppika: Kein Bildschirm gefunden\n"},
        {offscreen, "--fullscreen", 2, 0, "", ""},
        {"", "--verlauf", 60, 2, "", "wuppika: Option --verlauf braucht einen Dateinamen" + refused},
        {"", "--verlauf " + fixture + " --bericht -", 60, 0, "Lernverlauf von Mathe-WUPPIKA\nDatei:    " + fixture + "\n", ""},
        {"", "--verlauf " + fixture + " --bericht bericht.html", 60, 0, "", ""},
        {"", "--verlauf neu.csv --bericht -", 60, 0,
         "Lernverlauf von Mathe-WUPPIKA\nDatei:    " + here + "/neu.csv\nNoch keine Aufgaben im Lernverlauf.\n", ""},
        {"", "--verlauf noten.csv --bericht -", 60, 1, "", "wuppika: Kein Bericht: Fremde Datei: " + here + "/noten.csv\n"},
        {"", "--verlauf folder.set --bericht -", 60, 1, "", "wuppika: Kein Bericht: Lesefehler: " + here + "/folder.set (Ordner statt Datei)\n"},
        {"", "--verlauf " + fixture + " --bericht fehlt/b.html", 60, 1, "",
         "wuppika: Kein Bericht: Ordner nicht gefunden: " + here + "/fehlt/b.html\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.environment + " " + c.words);
        const GameRun r = runGame(dir, c.environment, c.words, c.seconds);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out.substr(0, c.outStart.size()), c.outStart);
        // An empty prefix matches any output, so these rows need a separate check that nothing was
        // printed.
        if (c.outStart.empty()) {
            EXPECT_EQ(r.out, "");
        }
        EXPECT_EQ(r.err, c.err);
    }
    // Written by the row that names bericht.html, so this has to come after the loop.
    EXPECT_TRUE(dir.readFile("bericht.html").starts_with("<!DOCTYPE html>\n<html lang=\"de\">"));
    EXPECT_FALSE(std::filesystem::exists("neu.csv")) << "a report makes no record";
}

#endif

}  // namespace
