/*
 * Checks that saving replaces the settings file as a whole or leaves it alone, and that it leaves
 * no temporary files behind. Most tests put a known file into a ScratchDir, call writeSettingsFile
 * and then compare the outcome, the bytes and the names in the folder. Others cover links,
 * ownership, permissions, the wrapping of messages for the panel, and two processes saving at
 * once.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>

#include "settings/save_failure.h"
#include "settings/settings.h"
#include "support/harness.h"

namespace fs = std::filesystem;

namespace {

// Old and new differ in all four values, so a file mixed from both would match neither.
const std::string kOld = "1\r\n2\r\n3\r\n4\r\n";
const GameSettings kNew{"5", "6", "+", "8"};
const std::string kNewBytes = "5\r\n6\r\n+\r\n8\r\n";

// Every name in the folder, sorted, so a temporary file left behind shows.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    // directory_iterator promises no order, so lists compared with this one must be sorted too.
    std::sort(names.begin(), names.end());
    return names;
}

// A rename onto the link's own name would replace the link and leave the teacher's file old, so
// the save has to work on the target. Both folders are listed because a temporary file could be
// left in either.
TEST(SettingsSave, ALinkIsWrittenWhereItPointsAndThePermissionsStay) {
    ScratchDir dir;
    fs::create_directory("teacher");
    dir.writeFile("teacher/class4.set", kOld);
    fs::permissions("teacher/class4.set", fs::perms(0640));
    fs::create_symlink("teacher/class4.set", "wuppika.set");
    ASSERT_TRUE(writeSettingsFile(kNew).saved);
    EXPECT_TRUE(fs::is_symlink("wuppika.set"));
    EXPECT_EQ(dir.readFile("teacher/class4.set"), kNewBytes);
    EXPECT_EQ(fs::status("teacher/class4.set").permissions(), fs::perms(0640));
    EXPECT_EQ(namesIn("teacher"), std::vector<std::string>{"class4.set"});
    EXPECT_EQ(namesIn("."), (std::vector<std::string>{"teacher", "wuppika.set"}));
}

// A file newly created by root belongs to root, so replacing the old one must carry over its user
// and group.
TEST(SettingsSave, RootSavingAUsersFileLeavesItTheUsers) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    ScratchDir dir;
    dir.writeFile("wuppika.set", kOld);
    ASSERT_EQ(::chown("wuppika.set", 1234, 5678), 0);
    ASSERT_TRUE(writeSettingsFile(kNew).saved);
    struct stat info {};
    ASSERT_EQ(::stat("wuppika.set", &info), 0);
    EXPECT_EQ(info.st_uid, 1234u);
    EXPECT_EQ(info.st_gid, 5678u);
    EXPECT_EQ(dir.readFile("wuppika.set"), kNewBytes);
}

TEST(SettingsSave, ANewFileGetsTheUsualPermissions) {
    ScratchDir dir;
    // The mask belongs to the whole process: it is fixed so that 0666 without 022 gives 0644, and
    // put back before the ASSERT that could leave the test.
    const mode_t mask = ::umask(022);
    const SaveOutcome saved = writeSettingsFile(kNew);
    ::umask(mask);
    ASSERT_TRUE(saved.saved);
    EXPECT_EQ(fs::status("wuppika.set").permissions(), fs::perms(0644));
    EXPECT_EQ(dir.readFile("wuppika.set"), kNewBytes);
}

// Each case spoils the folder in its own way, then expects the reason, an unchanged list of names
// and, where a regular file is still there, the old bytes. Messages use one byte per umlaut: the
// UTF-8 pair C3 BC in the name comes out as 81.
TEST(SettingsSave, FailuresKeepTheOldFileAndSayWhyInGerman) {
    struct Case {
        const char* name;
        const char* file;
        void (*prepare)();
        const char* message;
    };
    // Renaming over a file needs rights on the folder, not on the file, so a read-only file is
    // refused only if the saver looks at its permissions itself.
    const Case cases[] = {
        {"read-only file", "wuppika.set", [] { fs::permissions("wuppika.set", fs::perms(0444)); },
         "Zugriff verweigert: wuppika.set"},
        {"a folder in its place", "wuppika.set",
         [] {
             fs::remove("wuppika.set");
             fs::create_directory("wuppika.set");
         },
         "Ordner statt Datei: wuppika.set"},
        {"folder missing", "weg/wuppika.set", [] {}, "Ordner nicht gefunden: weg/wuppika.set"},
        {"link to a device", "wuppika.set",
         [] {
             fs::remove("wuppika.set");
             fs::create_symlink("/dev/null", "wuppika.set");
         },
         "Keine gew\x94hnliche Datei: wuppika.set"},
        {"links in a circle", "wuppika.set",
         [] {
             fs::remove("wuppika.set");
             fs::create_symlink("b.set", "wuppika.set");
             fs::create_symlink("wuppika.set", "b.set");
         },
         "Verweise im Kreis: wuppika.set"},
        {"umlaut in the name", "Sch\xC3\xBCler/wuppika.set", [] {}, "Ordner nicht gefunden: Sch\x81ler/wuppika.set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        dir.writeFile("wuppika.set", kOld);
        c.prepare();
        // Taken after prepare, which may add names such as b.set.
        const std::vector<std::string> before = namesIn(".");
        const SaveOutcome saved = writeSettingsFile(kNew, c.file);
        EXPECT_FALSE(saved.saved);
        EXPECT_EQ(saved.message, c.message);
        EXPECT_EQ(namesIn("."), before) << "no temporary file stays";
        std::error_code ec;
        // The error code keeps the circle of links from throwing here; such cases simply have no
        // old bytes to compare.
        if (fs::is_regular_file("wuppika.set", ec)) {
            EXPECT_EQ(dir.readFile("wuppika.set"), kOld);
        }
    }
}

// A save killed between making its temporary file and the rename leaves that file behind: the next
// save removes the saver's own that are older than a minute, and nothing else.
TEST(SettingsSave, TemporaryFilesLeftByKilledSavesGoAtTheNextSave) {
    ScratchDir dir;
    dir.writeFile("wuppika.set", kOld);
    struct Left {
        const char* name;
        int ageSeconds;
        bool anotherUsers;
        bool stays;
    };
    // A name qualifies as a dot, the settings file's name, another dot and exactly six letters or
    // digits. AbC12 is too short, AbC12! has a wrong character, and the last two differ in the
    // file name or the leading dot. Age and owner decide the rest: 120 seconds is old enough, 5 is
    // not, and another user's file stays at any age.
    const Left left[] = {
        {".wuppika.set.Ab3xY9", 120, false, false},
        {".wuppika.set.000000", 61 * 60, false, false},
        {".wuppika.set.Qq1234", 5, false, true},  // a save of another copy, still at work
        {".wuppika.set.Zz9999", 3600, true, true},
        {".wuppika.set.AbC12", 120, false, true},
        {".wuppika.set.AbC12!", 120, false, true},
        {".andere.set.Ab3xY9", 120, false, true},
        {"wuppika.set.Ab3xY9", 120, false, true},
    };
    const bool root = ::geteuid() == 0;
    std::vector<std::string> expected = {"wuppika.set"};
    for (const Left& l : left) {
        // Only root can give a file away, so other users skip this case, and it must not enter the
        // expected list either.
        if (l.anotherUsers && !root) continue;
        dir.writeFile(l.name, kOld);
        if (l.anotherUsers) {
            ASSERT_EQ(::chown(l.name, 42006, 42006), 0);
        }
        // Sets access and modification time back. This has to come after writeFile, which would
        // make the file new again.
        const timespec times[2] = {{::time(nullptr) - l.ageSeconds, 0}, {::time(nullptr) - l.ageSeconds, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, l.name, times, AT_SYMLINK_NOFOLLOW), 0);
        if (l.stays) expected.push_back(l.name);
    }
    std::sort(expected.begin(), expected.end());
    ASSERT_TRUE(writeSettingsFile(kNew).saved);
    EXPECT_EQ(namesIn("."), expected);
    EXPECT_EQ(dir.readFile("wuppika.set"), kNewBytes);
}

// With width 10 and 3 lines, 30 characters fit exactly. At 31 the last line keeps 7 characters and
// ends in three dots, so the text shown is 27 characters long. An empty message gives no lines at
// all.
TEST(SettingsSave, ALongMessageFillsThreePanelLinesAndIsCutAfterThem) {
    struct Case {
        std::string message;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"Voll: a", {"Voll: a"}},
        {std::string(10, 'a'), {"aaaaaaaaaa"}},
        {std::string(25, 'a'), {"aaaaaaaaaa", "aaaaaaaaaa", "aaaaa"}},
        {std::string(30, 'a'), {"aaaaaaaaaa", "aaaaaaaaaa", "aaaaaaaaaa"}},
        {std::string(31, 'a'), {"aaaaaaaaaa", "aaaaaaaaaa", "aaaaaaa..."}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(panelLines(c.message, 10, 3), c.lines);
    }
}

// Two copies of the game saving at the same moment, each many times: whichever rename comes last
// wins, but the file is always one whole settings file, never a mixture or a torn one, also for a
// third copy reading it meanwhile.
TEST(SettingsSave, TwoProcessesSavingAtOnceLeaveOneWholeFile) {
    ScratchDir dir;
    dir.writeFile("wuppika.set", kOld);
    const GameSettings mine[2] = {{"1111", "2222", "+-", "3333"}, {"77", "88", ":", "99"}};
    pid_t children[2] = {};
    for (int i = 0; i < 2; ++i) {
        // Each child saves its own settings 300 times and leaves through _exit, so it runs neither
        // the destructor of its copy of dir nor the rest of the tests. Status 1 reports a failed
        // save.
        children[i] = ::fork();
        ASSERT_GE(children[i], 0);
        if (children[i] == 0) {
            for (int n = 0; n < 300; ++n)
                if (!writeSettingsFile(mine[i]).saved) ::_exit(1);
            ::_exit(0);
        }
    }
    // The old bytes are allowed too, since the parent may read before the first rename.
    const std::string whole[3] = {kOld, formatSettings(mine[0]), formatSettings(mine[1])};
    int running = 2;
    int reads = 0;
    while (running > 0) {
        const std::string bytes = dir.readFile("wuppika.set");
        ++reads;
        EXPECT_TRUE(std::find(std::begin(whole), std::end(whole), bytes) != std::end(whole)) << bytes;
        for (pid_t& child : children) {
            int status = 0;
            // Zero marks a child already collected, and must be tested first because waitpid(0)
            // would wait for any child of the process group. WNOHANG returns at once while the
            // child runs, so the reading goes on between saves.
            if (child == 0 || ::waitpid(child, &status, WNOHANG) != child) continue;
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            child = 0;
            --running;
        }
    }
    EXPECT_GT(reads, 1);
    const std::string bytes = dir.readFile("wuppika.set");
    // Both children have finished, so the old bytes no longer count as a valid result.
    EXPECT_TRUE(bytes == formatSettings(mine[0]) || bytes == formatSettings(mine[1])) << bytes;
    EXPECT_EQ(namesIn("."), std::vector<std::string>{"wuppika.set"});
}

}  // namespace
