// A save that fails for real, the way it does on a school PC: the settings in a folder the child may
// not write, or on a disk that is full. Each game runs in a child process that is given its
// obstacle (a tiny full file system of its own, or no right to write past folder permissions
// even as root), so nothing else on the machine is touched.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "app/file_places.h"
#include "app/main_program.h"
#include "machine/display.h"
#include "machine/file_replace.h"
#include "hosts/headless/headless.h"
#include "record/learning_record.h"
#include "screen_fixtures.h"
#include "support/harness.h"

namespace fs = std::filesystem;

namespace {

constexpr int kCannotPrepare = 77;
// A pause no pass reaches while the test runs, so no icon comes up and the screen stays as drawn.
const std::string kOldSettings = "30000\r\n500\r\n+:\r\n100\r\n";

bool writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.flush();
    return static_cast<bool>(out);
}

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// What the child saw, as key=value lines in a file outside its obstacle.
using Report = std::map<std::string, std::string>;

// Runs body in a child process with its stderr in a file; body returns 0 or kCannotPrepare.
// Returns the child's exit code, its stderr and its report.
struct ChildRun {
    int code = -1;
    std::string err;
    Report report;
};

ChildRun runInChild(const ScratchDir& dir, const std::function<int(Report&)>& body) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const int err = ::open((dir.path() / "child.err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(err, STDERR_FILENO);
        Report report;
        const int code = body(report);
        std::ostringstream lines;
        for (const auto& [key, value] : report) lines << key << '=' << value << '\n';
        writeText((dir.path() / "child.report").string(), lines.str());
        std::fflush(nullptr);
        ::_exit(code);
    }
    ChildRun run;
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return run;
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = dir.readFile("child.err");
    std::istringstream lines(dir.readFile("child.report"));
    for (std::string line; std::getline(lines, line);) {
        const size_t eq = line.find('=');
        if (eq != std::string::npos) run.report[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return run;
}

// This process may no longer pass over permissions: root loses what lets it write anywhere.
bool dropOverridingCapabilities() {
    if (::geteuid() != 0) return true;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    if (::syscall(SYS_capget, &header, data) != 0) return false;
    for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
        data[cap / 32].effective &= ~(1u << (cap % 32));
        data[cap / 32].permitted &= ~(1u << (cap % 32));
    }
    return ::syscall(SYS_capset, &header, data) == 0;
}

// A mount namespace of this process alone, as root or as a user mapped to root in a namespace.
bool ownMountNamespace() {
    if (::unshare(CLONE_NEWNS) != 0) {
        const uid_t uid = ::getuid();
        const gid_t gid = ::getgid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        if (!writeText("/proc/self/setgroups", "deny") || !writeText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !writeText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return false;
    }
    return ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// A file system of two pages holding the settings file, filled to the last byte.
bool fullDiskAt(const fs::path& folder, const std::string& settings = kOldSettings) {
    fs::create_directory(folder);
    if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=8k,mode=0755") != 0) return false;
    if (!writeText((folder / "wuppika.set").string(), settings)) return false;
    const int fd = ::open((folder / "filler").c_str(), O_WRONLY | O_CREAT, 0644);
    if (fd < 0) return false;
    const char byte = 0;
    while (::write(fd, &byte, 1) == 1) {
    }
    const bool full = errno == ENOSPC;
    ::close(fd);
    return full;
}

// The message panel's frame and fill where it covers the game screen.
std::string panelOnScreen() {
    const pc::Display& d = *headless::surface();
    return pixelAt(d, 12, 152) == 12 && pixelAt(d, 20, 160) == 7 ? "shown" : "missing";
}

// A game from the introduction on (where the settings cannot be kept, first a key on the panel
// saying so): EINSTELLEN, range + 1000, Enter, then a key on the message and the quit button;
// `meanwhile` happens after the start, before the dialog. Reports what the screen showed on the
// way and how the game ended.
void playAndSave(const SettingsStart& start, Report& report, const std::function<void()>& meanwhile = {}) {
    headless::reset();
    if (meanwhile) headless::at(400, meanwhile);
    std::unique_ptr<pc::Display> game;
    headless::typeKey(300, " ");
    int t = 450;
    if (!start.notice.empty()) {
        headless::at(t, [&] { report["notice"] = panelOnScreen(); });
        headless::typeKey(t + 100, "x");
        t += 300;
    }
    headless::at(t, [&] { game = std::make_unique<pc::Display>(*headless::surface()); });
    headless::click(t + 50, 180, 463);
    headless::click(t + 250, 359, 125);
    headless::typeKey(t + 2050, "\r");
    headless::at(t + 2250, [&] { report["panel"] = panelOnScreen(); });
    headless::typeKey(t + 2450, "x");
    headless::at(t + 2650, [&] { report["screen"] = sameSurface(*headless::surface(), *game) ? "back" : "changed"; });
    headless::click(t + 2850, 60, 463);
    headless::setTimeLimit(20000);
    report["status"] = std::to_string(runMainProgram(start));
    report["timedOut"] = headless::timedOut() ? "yes" : "no";
}

void playAndSave(const std::string& settingsFile, Report& report, const std::function<void()>& meanwhile = {}) {
    SettingsStart start;
    start.file.name = settingsFile;
    playAndSave(start, report, meanwhile);
}

class SaveFailure : public ::testing::Test {
protected:
    void SetUp() override { dir.copyAllRunFiles(); }
    // The child's game ended well, after the panel, with the screen back and the old file kept.
    void expectPlayedOn(const ChildRun& run, const std::string& message) {
        if (run.code == kCannotPrepare) GTEST_SKIP() << "this machine gives the test no " << run.report.at("lacking");
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(run.err, "wuppika: " + message + "\n");
        const Report expected = {{"file", "kept"}, {"panel", "shown"}, {"screen", "back"}, {"status", "0"}, {"timedOut", "no"}};
        EXPECT_EQ(run.report, expected);
    }
    ScratchDir dir;
};

TEST_F(SaveFailure, AReadOnlyFolderKeepsTheOldFileAndTheGameGoesOn) {
    const ChildRun run = runInChild(dir, [](Report& report) {
        fs::create_directory("locked");
        writeText("locked/wuppika.set", kOldSettings);
        fs::permissions("locked", fs::perms(0555));
        if (!dropOverridingCapabilities()) {
            report["lacking"] = "way to give up root's rights";
            return kCannotPrepare;
        }
        playAndSave("locked/wuppika.set", report);
        report["file"] = readText("locked/wuppika.set") == kOldSettings ? "kept" : "changed";
        fs::permissions("locked", fs::perms(0755));
        return 0;
    });
    expectPlayedOn(run, "Zugriff verweigert: locked/wuppika.set");
}

TEST_F(SaveFailure, AFullDiskKeepsTheOldFileAndTheGameGoesOn) {
    const ChildRun run = runInChild(dir, [](Report& report) {
        if (!ownMountNamespace() || !fullDiskAt("disk")) {
            report["lacking"] = "file system of its own to fill";
            return kCannotPrepare;
        }
        playAndSave("disk/wuppika.set", report);
        report["file"] = readText("disk/wuppika.set") == kOldSettings ? "kept" : "changed";
        return 0;
    });
    expectPlayedOn(run, "Datentr\xC3\xA4ger voll: disk/wuppika.set");
}

// A child whose home cannot be written plays with the administrator's default (written with line
// feeds alone), sees why on the game screen at the start and again at the save, and nothing is
// made anywhere.
TEST_F(SaveFailure, AHomeThatCannotBeWrittenPlaysWithTheDefaultAndSaysWhy) {
    struct Case {
        const char* name;
        std::function<bool(const fs::path& home)> prepare;  // as the child, false: not on this machine
        const char* lacking;
        const char* cause;
    };
    const Case cases[] = {
        {"a configuration folder the child may not write",
         [](const fs::path& home) {
             fs::create_directories(home / ".config");
             fs::permissions(home / ".config", fs::perms(0555));
             return dropOverridingCapabilities();
         },
         "way to give up root's rights", "Zugriff verweigert"},
        {"a read-only home",
         [](const fs::path& home) {
             fs::create_directory(home);
             return ownMountNamespace() && ::mount("tmpfs", home.c_str(), "tmpfs", MS_RDONLY, "size=4k") == 0;
         },
         "file system of its own", "Schreibgesch\xC3\xBCtzt"},
        {"a full disk", [](const fs::path& home) { return ownMountNamespace() && fullDiskAt(home); },
         "file system of its own to fill", "Datentr\xC3\xA4ger voll"},
    };
    dir.writeFile("admin.set", "30000\n500\n+:\n100\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path home = dir.path() / "home";
        const fs::path own = home / ".config/wuppika/wuppika.set";
        const ChildRun run = runInChild(dir, [&](Report& report) {
            if (!c.prepare(home)) {
                report["lacking"] = c.lacking;
                return kCannotPrepare;
            }
            const SettingsStart start = prepareSettings(FilePlaces{dir.path(), own, {dir.path() / "admin.set"}});
            report["values"] = start.values ? formatSettings(*start.values) == kOldSettings ? "default" : "others" : "none";
            playAndSave(start, report);
            report["file"] = fs::exists(own) ? "made" : "absent";
            return 0;
        });
        if (run.code == kCannotPrepare) {
            std::printf("[ SKIPPED  ] %s: this machine gives the test no %s\n", c.name, run.report.at("lacking").c_str());
            continue;
        }
        ASSERT_EQ(run.code, 0) << run.err;
        const std::string line = "wuppika: " + std::string(c.cause) + ": " + own.string() + "\n";
        EXPECT_EQ(run.err, line + line) << "said at the start and at the save";
        const Report expected = {{"file", "absent"},  {"notice", "shown"},   {"panel", "shown"}, {"screen", "back"},
                                 {"status", "0"},     {"timedOut", "no"},    {"values", "default"}};
        EXPECT_EQ(run.report, expected);
        std::error_code ec;
        fs::permissions(home / ".config", fs::perms(0755), ec);
        fs::remove_all(home);
    }
}

// A file with a second name is rewritten in place; when the disk is full halfway through, its old
// bytes are put back whole.
TEST_F(SaveFailure, AFullDiskKeepsAFileWithTwoNamesWholeWhenItsRewriteFails) {
    const std::string old(4000, 'o');
    const ChildRun run = runInChild(dir, [&](Report& report) {
        if (!ownMountNamespace() || !fullDiskAt("disk", old)) {
            report["lacking"] = "file system of its own to fill";
            return kCannotPrepare;
        }
        fs::create_hard_link("disk/wuppika.set", "disk/zweit.set");
        std::optional<FileIdentity> read;
        const FileError error = replaceFile("disk/wuppika.set", std::string(6000, 'n'), read);
        report["fault"] = error.fault == FileFault::DiskFull ? "disk full" : std::to_string(static_cast<int>(error.fault));
        report["file"] = readText("disk/wuppika.set") == old && readText("disk/zweit.set") == old ? "kept" : "changed";
        report["links"] = std::to_string(fs::hard_link_count("disk/wuppika.set"));
        return 0;
    });
    if (run.code == kCannotPrepare) GTEST_SKIP() << "this machine gives the test no " << run.report.at("lacking");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.report, (Report{{"fault", "disk full"}, {"file", "kept"}, {"links", "2"}}));
}

// The settings file lies in a folder of a child's, and root plays. After the game has read the
// file, the child puts a way to root's file in its place: the save writes nothing, says why, and
// the game goes on.
TEST_F(SaveFailure, AFileSwappedByAnotherUserLeadsTheSaveNowhere) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can play as root and swap the file as another user";
    constexpr unsigned kKid = 42005;
    const fs::path top = dir.path();
    struct Case {
        const char* name;
        std::function<void()> swap;  // as the child
        bool rootLinksTheVictim;     // as a system without protected hard links lets the child
        const char* message;
    };
    const Case cases[] = {
        {"a link to root's file", [&] { fs::create_symlink(top / "root/wuppika.set", "kid/class/wuppika.set"); }, false,
         "Verweis eines anderen Benutzers: kid/class/wuppika.set"},
        {"a hard link to root's file", [] {}, true, "Datei inzwischen ersetzt: kid/class/wuppika.set"},
        {"a link to a new file in root's folder", [&] { fs::create_symlink(top / "root/neu.set", "kid/class/wuppika.set"); },
         false, "Verweis ins Leere: kid/class/wuppika.set"},
        {"the folder a link to root's",
         [&] {
             fs::rename("kid/class", "kid/alt");
             fs::create_symlink(top / "root", "kid/class");
         },
         false, "Verweis eines anderen Benutzers: kid/class/wuppika.set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::create_directories("kid/class");
        fs::create_directory("root");
        fs::permissions("root", fs::perms(0700));
        dir.writeFile("kid/class/wuppika.set", kOldSettings);
        dir.writeFile("root/wuppika.set", kOldSettings);
        ASSERT_EQ(::chown("kid", kKid, kKid), 0);
        ASSERT_EQ(::chown("kid/class", kKid, kKid), 0);
        ASSERT_EQ(::chown("kid/class/wuppika.set", kKid, kKid), 0);
        ASSERT_EQ(::chmod("kid/class/wuppika.set", 0666), 0);
        const auto victimLooks = [] {
            struct stat info {};
            ::stat("root/wuppika.set", &info);
            return readText("root/wuppika.set") + std::to_string(info.st_uid) + ":" + std::to_string(info.st_mode) +
                   (fs::exists("root/neu.set") ? " and a new file" : "");
        };
        const std::string victim = victimLooks();
        const ChildRun run = runInChild(dir, [&](Report& report) {
            playAndSave("kid/class/wuppika.set", report, [&] {
                const int swapped = runAs(kKid, kKid, {kKid}, [&] {
                    if (fs::is_regular_file("kid/class/wuppika.set")) fs::remove("kid/class/wuppika.set");
                    c.swap();
                    return 0;
                });
                if (swapped != 0 || (c.rootLinksTheVictim && ::link("root/wuppika.set", "kid/class/wuppika.set") != 0))
                    report["swap"] = "failed";
            });
            report["file"] = victimLooks() == victim ? "kept" : "changed";
            return 0;
        });
        expectPlayedOn(run, c.message);
        fs::remove_all("kid");
        fs::remove_all("root");
    }
}

// A game's two exercises added to a record in the folder, as the game loop adds them; reports
// whether the game could go on after each and what the record holds afterwards.
void recordTwoExercises(const std::string& file, Report& report) {
    headless::reset();
    LearningRecord record = openLearningRecord(file);
    recordExercise(record, ExerciseFacts{"2+2=", "+", 4, "4", true, Micros(1500000), 0, 1, false}, 10);
    recordExercise(record, ExerciseFacts{"3+3=", "+", 6, "5", false, Micros(900000), 1, 1, false}, 10);
    closeLearningRecord(record);
    report["played"] = "on";
    report["record"] = fs::exists(file) && fs::file_size(file) > 0 ? "written" : "empty";
}

TEST_F(SaveFailure, ARecordThatCannotBeWrittenCostsOneLineAndTheGamePlaysOn) {
    struct Case {
        const char* name;
        const char* file;
        const char* message;
        int (*prepare)(Report&);
    };
    const Case cases[] = {
        {"a read-only folder", "locked/verlauf.csv", "Kein Lernverlauf: Zugriff verweigert: locked/verlauf.csv",
         [](Report& report) {
             fs::create_directory("locked");
             fs::permissions("locked", fs::perms(0555));
             if (dropOverridingCapabilities()) return 0;
             report["lacking"] = "way to give up root's rights";
             return kCannotPrepare;
         }},
        {"a full disk", "disk/verlauf.csv", "Kein Lernverlauf: Datentr\xC3\xA4ger voll: disk/verlauf.csv",
         [](Report& report) {
             if (ownMountNamespace() && fullDiskAt("disk")) return 0;
             report["lacking"] = "file system of its own to fill";
             return kCannotPrepare;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ChildRun run = runInChild(dir, [&c](Report& report) {
            if (const int lacking = c.prepare(report)) return lacking;
            recordTwoExercises(c.file, report);
            return 0;
        });
        if (run.code == kCannotPrepare) {
            std::printf("skipped: this machine gives the test no %s\n", run.report.at("lacking").c_str());
            continue;
        }
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(run.err, std::string("wuppika: ") + c.message + "\n") << "one line for both exercises";
        EXPECT_EQ(run.report.at("played"), "on");
        EXPECT_EQ(run.report.at("record"), "empty");
    }
}

}  // namespace
