// Every data file the game reads, replaced by each kind of bad file a player's disk can hold.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "app/file_places.h"
#include "machine/console.h"
#include "machine/display.h"
#include "machine/failure.h"
#include "machine/files.h"
#include "machine/font_table.h"
#include "hosts/headless/headless.h"
#include "settings/settings.h"
#include "support/harness.h"

namespace fs = std::filesystem;

namespace {

enum class Bad { Missing, Empty, Short, Truncated, Huge, Endless, Folder, Fifo, LinkLoop, DanglingLink, Unreadable };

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
        case Bad::Truncated:
            // Cut in the middle, as a copy that broke off: the settings then hold two values.
            dir.writeFile(name, good.substr(0, good.size() / 2));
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

// The bytes a whole file holds, by the container format: its header, then the 256 glyphs of a
// font or the block of a picture, as the block's width and height words say.
size_t wholeBytes(const std::string& name, const std::string& good) {
    if (name == kFontFileName) return 7 + kFontGlyphBytes;
    const auto word = [&](size_t at) { return static_cast<uint8_t>(good[at]) | static_cast<uint8_t>(good[at + 1]) << 8; };
    return 7 + static_cast<size_t>(blockBytes(word(7), word(9)));
}

// What the game does with the bad file: plays normally, or ends with status 1 and the message.
std::string expectedMessage(const std::string& name, const std::string& good, Bad kind) {
    const bool settings = name == kSettingsFileName;
    const auto tooShort = [&](size_t got, size_t whole) {
        return readFailure(name, "zu kurz: " + std::to_string(got) + " von " + std::to_string(whole) + " Bytes");
    };
    // Without its header a picture's size is unknown: it needs the header and the size words.
    const size_t whole = settings ? 0 : wholeBytes(name, good);
    const size_t headed = name == kFontFileName ? whole : 7 + 4;
    switch (kind) {
        case Bad::Missing:
            return fileNotFound(name);
        case Bad::Empty:
            return settings ? "Eingabe nach Dateiende: wuppika.set" : tooShort(0, headed);
        case Bad::Short:
            return settings ? "Eingabe nach Dateiende: wuppika.set" : tooShort(10, headed);
        case Bad::Truncated:
            return settings ? "Eingabe nach Dateiende: wuppika.set" : tooShort(good.size() / 2, whole);
        case Bad::Huge:
            return "";
        case Bad::Unreadable:
            // Root reads a file whatever its permissions say; then the game plays.
            return ::access(name.c_str(), R_OK) == 0 ? "" : readFailure(name, "Zugriff verweigert");
        case Bad::Endless:
        case Bad::Fifo:
            return readFailure(name, "Keine gew\x94hnliche Datei");
        case Bad::Folder:
            return readFailure(name, "Ordner statt Datei");
        case Bad::LinkLoop:
            return readFailure(name, "Verweise im Kreis");
        case Bad::DanglingLink:
            return readFailure(name, "Verweis ins Leere");
    }
    return "?";
}

const char* kindName(Bad kind) {
    constexpr const char* names[] = {"missing", "empty",     "short",         "truncated",  "huge",   "endless",
                                     "folder",  "FIFO",      "link loop",     "dangling link", "unreadable"};
    return names[static_cast<int>(kind)];
}

constexpr Bad kKinds[] = {Bad::Missing, Bad::Empty, Bad::Short,    Bad::Truncated,    Bad::Huge,      Bad::Endless,
                          Bad::Folder,  Bad::Fifo,  Bad::LinkLoop, Bad::DanglingLink, Bad::Unreadable};

// The files each read at its own moment: start-up, the game screen, the first icon.
const std::vector<std::vector<std::string>> kFileGroups = [] {
    std::vector<std::vector<std::string>> groups = {{"wuppika.set"}, {"wuppika.fnt"}, {"hgb24.bld"}, {"stop.ega"}, {}};
    for (int n = 1; n <= 20; ++n) groups.back().push_back("wuppi" + std::to_string(n) + ".ico");
    return groups;
}();

// The first file of the group that the message names; which icon comes first is the random draw's.
std::string namedFile(const std::vector<std::string>& group, const std::string& err) {
    std::smatch m;
    if (std::regex_search(err, m, std::regex("wuppi[0-9]+\\.ico"))) return m.str();
    return group.front();
}

TEST(BadFiles, EveryKindInEveryPlaceEndsWithItsMessageOrPlays) {
    for (const auto& group : kFileGroups) {
        for (const Bad kind : kKinds) {
            SCOPED_TRACE(group.front() + " " + kindName(kind));
            headless::reset();
            ScratchDir dir;
            dir.copyAllRunFiles();
            std::map<std::string, std::string> good;
            for (const auto& name : group) good[name] = dir.readFile(name);
            for (const auto& name : group) spoil(dir, name, kind);
            // Past the introduction and long enough for the first icon (pause 2000 passes).
            headless::typeKey(300, " ");
            headless::closeWindow(6000);
            const auto [status, err] = runProgramCapturingStderr();
            const std::string name = namedFile(group, err);
            const std::string message = expectedMessage(name, good[name], kind);
            EXPECT_FALSE(headless::timedOut());
            if (message.empty()) {
                EXPECT_EQ(status, 0);
                EXPECT_EQ(err, "");
                EXPECT_GE(headless::nowMs(), 6000) << "plays until the window is closed";
            } else {
                EXPECT_EQ(status, 1);
                EXPECT_EQ(err, "wuppika: " + cp437ToUtf8(message) + "\n");
            }
        }
    }
}

#ifdef WUPPIKA_GAME_PROGRAM

// A copy of the program beside its files, as unpacked from an archive: a font there that cannot be
// read is named, instead of the game looking for its files in the installed folder.
TEST(BadFiles, ABadFontBesideTheProgramIsNamedThere) {
    ScratchDir dir;
    dir.copyAllRunFiles();
    fs::copy_file(WUPPIKA_GAME_PROGRAM, dir.path() / "wuppika");
    const std::string good = dir.readFile(kFontFileName);
    for (const Bad kind : {Bad::Empty, Bad::Short, Bad::Truncated, Bad::Endless, Bad::Folder, Bad::Fifo,
                           Bad::LinkLoop, Bad::DanglingLink}) {
        SCOPED_TRACE(kindName(kind));
        spoil(dir, kFontFileName, kind);
        const std::string command = "cd '" + dir.path().string() +
                                    "' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "
                                    "XDG_RUNTIME_DIR=\"$PWD\" HOME=\"$PWD\" timeout 20 ./wuppika 2>err.txt";
        const int raw = std::system(command.c_str());
        EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1);
        EXPECT_EQ(dir.readFile("err.txt"), "wuppika: " + cp437ToUtf8(expectedMessage(kFontFileName, good, kind)) + "\n");
        fs::remove_all(dir.path() / kFontFileName);
        fs::remove(dir.path() / (std::string(kFontFileName) + ".loop"));
        dir.writeFile(kFontFileName, good);
    }
}

#endif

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
