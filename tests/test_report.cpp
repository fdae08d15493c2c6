// The report on a learning record: the figures of a small fixture record as a plain table, the
// shares' rounding, and the real program writing the page into the user's state folder and
// handing it to the desktop.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "report/report.h"
#include "support/harness.h"

namespace fs = std::filesystem;

namespace {

const std::string kFixture = std::string(WUPPIKA_SOURCE_DIR) + "/tests/record/verlauf.csv";

TEST(Report, TheFixtureRecordGivesItsFiguresAsATable) {
    // Worked out by hand from the fixture's fifteen lines (and its two unreadable ones): a share
    // counts the exercises whose problem came for the first time in their game, and the time is
    // each week's median.
    const std::string expected = "Lernverlauf von Mathe-WUPPIKA\n"
                                 "Datei:    " + kFixture + "\n"
                                 "Zeitraum: Mo 02.03.2026 bis Di 10.03.2026\n"
                                 "Aufgaben: 15, gleich beim ersten Versuch richtig: 54 %\n"
                                 "Unvollst\xC3\xA4ndige oder unlesbare Zeilen: 2\n"
                                 "\n"
                                 "Aufgaben pro Tag (Anzahl, davon gleich beim ersten Versuch richtig)\n"
                                 "Tag                    alle          +          -          *          :\n"
                                 "Mo 02.03.2026       6  60 %    1 100 %    1 100 %    3   0 %    1 100 %\n"
                                 "Mi 04.03.2026       5  25 %    1 100 %    1   0 %    2   0 %          -\n"
                                 "Di 10.03.2026       4  75 %    1 100 %    1 100 %    1 100 %    1   0 %\n"
                                 "\n"
                                 "Die zehn Aufgaben, die am h\xC3\xA4ufigsten falsch waren\n"
                                 "Aufgabe            Ergebnis     falsch   gestellt  falsche Antworten\n"
                                 "7*8=                     56          2          3  54 58\n"
                                 "7<2=                      0          1          1  1\n"
                                 "9:3=                      3          1          1  2\n"
                                 "12-5=                     7          1          2  6\n"
                                 "6*7=                     42          1          3  40\n"
                                 "\n"
                                 "Antwortzeit \xC3\xBC" "ber die Wochen (Median in Sekunden)\n"
                                 "Woche              Aufgaben       alle          +          -          *          :\n"
                                 "KW 10/2026               11        5,0        2,8        2,8        6,5        4,0\n"
                                 "KW 11/2026                4        3,8        1,5        3,0        4,5        5,5\n";
    EXPECT_EQ(reportTable(readRecordReport(kFixture)), expected);
}

TEST(Report, SharesAreRoundedToWholePercent) {
    struct Case {
        int firstTries, right;
        std::optional<int> share;
    };
    const Case cases[] = {{0, 0, std::nullopt}, {3, 1, 33}, {3, 2, 67}, {8, 1, 13}, {8, 3, 38},
                          {200, 1, 1},          {201, 1, 0}, {7, 7, 100}, {13, 7, 54}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.right) + " of " + std::to_string(c.firstTries));
        EXPECT_EQ(shareRightAtFirst(Tally{c.firstTries, c.firstTries, c.right}), c.share);
    }
}

TEST(Report, ARecordWithoutExercisesSaysSo) {
    const ReportData r = summarizeRecord(parseRecord(std::string(kRecordHeader) + "\n"), "/home/kim/verlauf.csv");
    EXPECT_EQ(reportTable(r), "Lernverlauf von Mathe-WUPPIKA\nDatei:    /home/kim/verlauf.csv\n"
                              "Noch keine Aufgaben im Lernverlauf.\n");
    const std::string page = reportPage(r);
    EXPECT_NE(page.find("<p>Noch keine Aufgaben im Lernverlauf.</p>"), std::string::npos);
    EXPECT_EQ(page.find("<svg"), std::string::npos) << "no charts of nothing";
}

#ifdef WUPPIKA_GAME_PROGRAM

// The real program, as an installed copy without its data beside it, in a home of its own: the
// record and the page go to the state folder, and where a display is named the page is handed to
// xdg-open (here a stand-in on PATH that notes what it was given).
TEST(Report, WithoutAFileThePageGoesToTheStateFolderAndOpensOnTheDesktop) {
    ScratchDir dir;
    fs::create_directories("bin");
    fs::create_directories("home/.local/state/wuppika");
    fs::copy_file(WUPPIKA_GAME_PROGRAM, "bin/wuppika");
    fs::copy_file(kFixture, "home/.local/state/wuppika/verlauf.csv");
    dir.writeFile("bin/xdg-open", "#!/bin/sh\necho \"$@\" > \"$HOME/opened\"\n");
    fs::permissions("bin/xdg-open", fs::perms(0755));
    const std::string here = dir.path().string();
    const std::string page = here + "/home/.local/state/wuppika/bericht.html";
    struct Case {
        const char* display;
        bool opened;
    };
    for (const Case c : {Case{"-u DISPLAY -u WAYLAND_DISPLAY", false}, Case{"-u WAYLAND_DISPLAY DISPLAY=:99", true},
                         Case{"-u DISPLAY WAYLAND_DISPLAY=wayland-9", true}}) {
        SCOPED_TRACE(c.display);
        fs::remove("home/opened");
        fs::remove(page);
        const std::string command = "cd '" + here + "' && env -u XDG_STATE_HOME " + c.display + " HOME='" + here +
                                    "/home' PATH='" + here + "/bin':\"$PATH\" bin/wuppika --bericht >out.txt 2>err.txt";
        const int raw = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(raw));
        EXPECT_EQ(WEXITSTATUS(raw), 0);
        EXPECT_EQ(dir.readFile("out.txt"), "Bericht: " + page + "\n");
        EXPECT_EQ(dir.readFile("err.txt"), "");
        EXPECT_TRUE(dir.readFile("home/.local/state/wuppika/bericht.html").starts_with("<!DOCTYPE html>"));
        // xdg-open is not waited for: give it a moment to note what it was given.
        for (int i = 0; i < 100 && c.opened && !fs::exists("home/opened"); ++i) ::usleep(20000);
        EXPECT_EQ(dir.readFile("home/opened"), c.opened ? page + "\n" : "");
    }
}

#endif

}  // namespace
