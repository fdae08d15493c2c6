// Every data file the game reads, replaced by each kind of bad file a player's disk can hold.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "machine/failure.h"
#include "machine/files.h"
#include "hosts/headless/headless.h"
#include "settings/settings.h"
#include "support/harness.h"

namespace fs = std::filesystem;

namespace {

enum class Bad { Missing, Empty, Short, Huge, Endless, Folder, Fifo, LinkLoop, DanglingLink, Unreadable };

constexpr off_t kHugeBytes = off_t{2} << 30;  // sparse: takes no disk space

// Puts a bad file of the kind in the name's place (the delivered file is there before).
void spoil(const ScratchDir& dir, const std::string& name, Bad kind) {
    const std::string good = dir.readFile(name);
    fs::remove(name);
    switch (kind) {
        case Bad::Missing:
            break;
        case Bad::Empty:
            dir.writeFile(name, "");
            break;
        case Bad::Short:
            // The settings file ends after two values; a container after its header's first bytes.
            dir.writeFile(name, name == kSettingsFileName ? "2000\r\n3000\r\n" : good.substr(0, 10));
            break;
        case Bad::Huge:
            dir.writeFile(name, good);
            ASSERT_EQ(::truncate(name.c_str(), kHugeBytes), 0);
            break;
        case Bad::Endless:
            fs::create_symlink("/dev/zero", name);
            break;
        case Bad::Folder:
            fs::create_directory(name);
            break;
        case Bad::Fifo:
            ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0);
            break;
        case Bad::LinkLoop:
            fs::create_symlink(name + ".loop", name);
            fs::create_symlink(name, name + ".loop");
            break;
        case Bad::DanglingLink:
            fs::create_symlink(name + ".gone", name);
            break;
        case Bad::Unreadable:
            dir.writeFile(name, good);
            fs::permissions(name, fs::perms::none);
            break;
    }
}

// What the game does with the bad file: plays normally, or ends with status 1 and the message.
std::string expectedMessage(const std::string& name, Bad kind) {
    const bool settings = name == kSettingsFileName;
    switch (kind) {
        case Bad::Missing:
        case Bad::DanglingLink:
            return fileNotFound(name);
        case Bad::Empty:
        case Bad::Short:
            // A container that holds less than its header promises gives what is there.
            return settings ? "Eingabe nach Dateiende: wuppika.set" : "";
        case Bad::Huge:
            return "";
        case Bad::Unreadable:
            // Root reads a file whatever its permissions say; then the game plays.
            return ::access(name.c_str(), R_OK) == 0 ? "" : readFailure(name);
        case Bad::Endless:
        case Bad::Folder:
        case Bad::Fifo:
        case Bad::LinkLoop:
            return readFailure(name);
    }
    return "?";
}

const char* kindName(Bad kind) {
    constexpr const char* names[] = {"missing", "empty",  "short",        "huge",        "endless",
                                     "folder",  "FIFO",   "link loop",    "dangling link", "unreadable"};
    return names[static_cast<int>(kind)];
}

constexpr Bad kKinds[] = {Bad::Missing, Bad::Empty,    Bad::Short,        Bad::Huge,       Bad::Endless,
                          Bad::Folder,  Bad::Fifo,     Bad::LinkLoop,     Bad::DanglingLink, Bad::Unreadable};

// The files each read at its own moment: start-up, the game screen, the first icon.
const std::vector<std::vector<std::string>> kFileGroups = [] {
    std::vector<std::vector<std::string>> groups = {{"wuppika.set"}, {"wuppika.fnt"}, {"hgb24.bld"}, {"stop.ega"}, {}};
    for (int n = 1; n <= 20; ++n) groups.back().push_back("wuppi" + std::to_string(n) + ".ico");
    return groups;
}();

TEST(BadFiles, EveryKindInEveryPlaceEndsWithItsMessageOrPlays) {
    for (const auto& group : kFileGroups) {
        for (const Bad kind : kKinds) {
            SCOPED_TRACE(group.front() + " " + kindName(kind));
            headless::reset();
            ScratchDir dir;
            dir.copyAllRunFiles();
            for (const auto& name : group) spoil(dir, name, kind);
            const std::string message = expectedMessage(group.front(), kind);
            // Past the introduction and long enough for the first icon (pause 2000 passes).
            headless::typeKey(300, " ");
            headless::closeWindow(6000);
            const auto [status, err] = runProgramCapturingStderr();
            EXPECT_FALSE(headless::timedOut());
            if (message.empty()) {
                EXPECT_EQ(status, 0);
                EXPECT_EQ(err, "");
                EXPECT_GE(headless::nowMs(), 6000) << "plays until the window is closed";
            } else {
                EXPECT_EQ(status, 1);
                // Which icon comes first is the random draw's: any one names its file.
                const std::string named = std::regex_replace(err, std::regex("wuppi[0-9]+\\.ico"), "wuppi1.ico");
                EXPECT_EQ(named, "wuppika: " + message + "\n");
            }
        }
    }
}

// Peak resident memory of this process in KiB.
long peakKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST(BadFiles, AHugeFileIsReadOnlyUpToItsBound) {
    ScratchDir dir;
    dir.writeFile("wuppika.set", "1\r\n2\r\n3\r\n4\r\n");
    ASSERT_EQ(::truncate("wuppika.set", kHugeBytes), 0);
    const long before = peakKiB();
    EXPECT_EQ(readFileStart("wuppika.set", kSettingsFileMaxBytes).size(), kSettingsFileMaxBytes);
    EXPECT_EQ(formatSettings(readSettingsFile()), "1\r\n2\r\n3\r\n4\r\n");
    EXPECT_LT(peakKiB() - before, 16 * 1024) << "the 2 GB file is not held in memory";
}

}  // namespace
