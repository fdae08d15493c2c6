/*
 * Checks where the program finds its data and keeps its settings, learning record and report, and
 * how a first start makes the settings file. The first tests hand invented PlaceFacts to
 * findPlaces and findRecordPlaces, one table row for each situation. The next read the real
 * environment, switch files and an installation staged on disk. The last group passes FilePlaces
 * to prepareSettings and looks at the files and messages that result. Tests on disk work in a
 * ScratchDir, which is also the current folder, so relative names land there.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/file_places.h"
#include "settings/settings.h"
#include "support/harness.h"

namespace fs = std::filesystem;

namespace {

// The facts of a program in /opt/w, installed below /usr, started from /home/lehrer.
PlaceFacts factsOfProgram(bool filesBeside, bool writable) {
    // The user's folders and options are left unset here; each test adds those it is about.
    PlaceFacts facts;
    facts.programFolder = "/opt/w";
    facts.filesBesideProgram = filesBeside;
    facts.programFolderWritable = writable;
    facts.installedDataFolder = "/usr/share/games/wuppika";
    facts.installedConfigFolder = "/etc/wuppika";
    facts.startFolder = "/home/lehrer";
    return facts;
}

// Files beside the program make its folder the data folder, writable or not. Settings go to the
// file named by --settings, else beside a portable program in a writable folder, else to the
// user's configuration folder, else nowhere.
TEST(FilePlaces, DataBesideTheProgramOrInstalledAndSettingsWhereTheUserMayWrite) {
    struct Case {
        const char* name;
        bool beside, writable;
        const char* configHome;
        const char* home;
        const char* option;
        const char* data;
        const char* settings;
        std::vector<fs::path> defaults;
        // Has a default value so that rows without such a place can leave it out.
        const char* administrator = "";  // the system's own place of the administrator's default
    };
    const char* kim = "/home/kim";
    const char* installed = "/usr/share/games/wuppika";
    // The order counts: the administrator's default is tried before the one delivered with the
    // data.
    const std::vector<fs::path> installedDefaults = {"/etc/wuppika/wuppika.set", "/usr/share/games/wuppika/wuppika.set"};
    // In "installed" the program folder is writable but holds no files, so it is not used for
    // settings. A --settings name is taken from the start folder and tidied: ../klasse/./4b.set
    // from /home/lehrer becomes /home/klasse/4b.set. It has no defaults, as a named file is not
    // filled from one. The system's own place goes before the data folder's default and is used as
    // it stands, without a wuppika folder added.
    const Case cases[] = {
        {"run folder", true, true, "", kim, "", "/opt/w", "/opt/w/wuppika.set", {}},
        {"portable copy in a read-only folder", true, false, "/home/kim/.cfg", kim, "", "/opt/w",
         "/home/kim/.cfg/wuppika/wuppika.set", {"/opt/w/wuppika.set"}},
        {"installed", false, true, "/home/kim/.cfg", kim, "", installed, "/home/kim/.cfg/wuppika/wuppika.set",
         installedDefaults},
        {"installed, no XDG_CONFIG_HOME", false, false, "", kim, "", installed,
         "/home/kim/.config/wuppika/wuppika.set", installedDefaults},
        {"relative XDG_CONFIG_HOME is ignored", false, false, "cfg", kim, "", installed,
         "/home/kim/.config/wuppika/wuppika.set", installedDefaults},
        {"no home folder", false, false, "", "", "", installed, "", installedDefaults},
        {"no home folder, but XDG_CONFIG_HOME", false, false, "/cfg", "", "", installed, "/cfg/wuppika/wuppika.set",
         installedDefaults},
        {"--settings beside the start folder", true, true, "", kim, "kind1.set", "/opt/w", "/home/lehrer/kind1.set", {}},
        {"--settings with a path", false, false, "", kim, "../klasse/./4b.set", installed, "/home/klasse/4b.set", {}},
        {"--settings absolute", false, false, "/home/kim/.cfg", "", "/srv/k.set", installed, "/srv/k.set", {}},
        {"installation beside the program, with the system's place for the default", true, false, "/home/kim/.cfg", kim,
         "", "/opt/w", "/home/kim/.cfg/wuppika/wuppika.set", {"/pd/Mathe-WUPPIKA/wuppika.set", "/opt/w/wuppika.set"},
         "/pd/Mathe-WUPPIKA"},
        {"--settings beside such an installation", true, false, "", kim, "kind1.set", "/opt/w", "/home/lehrer/kind1.set",
         {}, "/pd/Mathe-WUPPIKA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaceFacts facts = factsOfProgram(c.beside, c.writable);
        facts.administratorFolder = c.administrator;
        facts.configHome = c.configHome;
        facts.home = c.home;
        facts.settingsOption = c.option;
        const FilePlaces places = findPlaces(facts);
        EXPECT_EQ(places.dataFolder, fs::path(c.data));
        EXPECT_EQ(places.settingsFile, fs::path(c.settings));
        EXPECT_EQ(places.defaultSettings, c.defaults);
    }
}

TEST(FilePlaces, TheRecordLiesWithPortableSettingsElseInTheStateFolderWhereItsReportGoes) {
    struct Case {
        const char* name;
        bool beside, writable;
        const char* stateHome;
        const char* home;
        const char* option;
        bool noRecordOption, switchedOff;
        const char* record;
        bool recording;
        const char* report;
    };
    const char* kim = "/home/kim";
    // Switching the record off changes only `recording`; both paths are still worked out, so a
    // report can be placed without recording. Conversely, without a home folder the record has no
    // path although `recording` stays true, so a caller has to look at both. With an absolute
    // --verlauf but no home folder, only the report lacks a place.
    const Case cases[] = {
        {"run folder", true, true, "", kim, "", false, false, "/opt/w/verlauf.csv", true, "/opt/w/bericht.html"},
        {"portable copy in a read-only folder", true, false, "", kim, "", false, false,
         "/home/kim/.local/state/wuppika/verlauf.csv", true, "/home/kim/.local/state/wuppika/bericht.html"},
        {"installed, XDG_STATE_HOME", false, true, "/home/kim/.st", kim, "", false, false,
         "/home/kim/.st/wuppika/verlauf.csv", true, "/home/kim/.st/wuppika/bericht.html"},
        {"relative XDG_STATE_HOME is ignored", false, false, "st", kim, "", false, false,
         "/home/kim/.local/state/wuppika/verlauf.csv", true, "/home/kim/.local/state/wuppika/bericht.html"},
        {"no home folder", false, false, "", "", "", false, false, "", true, ""},
        {"--verlauf for a child", false, false, "", kim, "3a/anna.csv", false, false, "/home/lehrer/3a/anna.csv", true,
         "/home/kim/.local/state/wuppika/bericht-anna.html"},
        {"--verlauf absolute, no home folder", false, false, "", "", "/srv/tim.csv", false, false, "/srv/tim.csv", true,
         ""},
        {"--kein-verlauf", false, false, "", kim, "", true, false, "/home/kim/.local/state/wuppika/verlauf.csv", false,
         "/home/kim/.local/state/wuppika/bericht.html"},
        {"switched off for everyone, --verlauf too", false, false, "", kim, "anna.csv", false, true,
         "/home/lehrer/anna.csv", false, "/home/kim/.local/state/wuppika/bericht-anna.html"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaceFacts facts = factsOfProgram(c.beside, c.writable);
        facts.stateHome = c.stateHome;
        facts.home = c.home;
        facts.recordOption = c.option;
        facts.noRecordOption = c.noRecordOption;
        facts.recordingSwitchedOff = c.switchedOff;
        const RecordPlaces places = findRecordPlaces(facts);
        EXPECT_EQ(places.recordFile, fs::path(c.record));
        EXPECT_EQ(places.recording, c.recording);
        EXPECT_EQ(places.reportFile, fs::path(c.report));
    }
}

// The first line that is neither blank nor a comment decides, without regard to case or to blanks
// around it. Only "an" keeps the record on; any other word, or no such line, turns it off.
TEST(FilePlaces, TheAdministratorsSwitchFileTurnsTheRecordOffUnlessItSaysAn) {
    struct Case {
        const char* text;
        bool off;
    };
    // In the row with both "an" and "aus" the first one wins, so recording stays on. "# an" is
    // only a comment and leaves nothing to decide, which means off; "an aus" is off because the
    // whole line must match.
    const Case cases[] = {
        {"aus\n", true},
        {"", true},
        {"# Lernverlauf f\xC3\xBCr alle: an oder aus\n\naus\n", true},
        {"nein", true},
        {"an\n", false},
        {"  AN \r\n", false},
        {"# an\n", true},
        {"# Lernverlauf: an oder aus\nan\naus\n", false},
        {"an aus\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(switchTextTurnsRecordingOff(c.text), c.off);
    }
    ScratchDir dir;
    // A missing file and an empty one differ: without a file the record is kept, while an empty
    // file switches it off.
    EXPECT_FALSE(recordingSwitchedOffIn(dir.path() / "lernverlauf.conf")) << "no file: recorded";
    dir.writeFile("lernverlauf.conf", "an\n");
    EXPECT_FALSE(recordingSwitchedOffIn(dir.path() / "lernverlauf.conf"));
    dir.writeFile("lernverlauf.conf", "aus\n");
    EXPECT_TRUE(recordingSwitchedOffIn(dir.path() / "lernverlauf.conf"));
    // A folder under the file's name exists but cannot be read as text. When the administrator's
    // wish is unknown, nothing is recorded.
    fs::create_directory("ordner.conf");
    EXPECT_TRUE(recordingSwitchedOffIn(dir.path() / "ordner.conf")) << "there but unreadable: off";
}

TEST(FilePlaces, ThisRunsFactsComeFromTheSystemAndTheEnvironment) {
    ScratchDir dir;
    const std::pair<const char*, const char*> variables[] = {{"XDG_CONFIG_HOME", "/tmp/wuppika-config"},
                                                             {"XDG_STATE_HOME", "/tmp/wuppika-state"}};
    // The environment belongs to the whole test process, so the old values are kept for the tests
    // that follow. nullopt marks a variable that was not set, which is not the same as one set to
    // nothing.
    std::vector<std::optional<std::string>> kept;
    for (const auto& [name, value] : variables) {
        const char* before = std::getenv(name);
        // Copied at once, because the pointer from getenv may no longer be valid after setenv.
        kept.push_back(before ? std::optional<std::string>(before) : std::nullopt);
        ::setenv(name, value, 1);
    }
    // The facts are taken while the test's values are in place; the old ones are back before the
    // first check.
    const PlaceFacts facts = factsOfThisRun("k.set", "anna.csv", true);
    for (size_t i = 0; i < kept.size(); ++i) {
        if (kept[i]) {
            ::setenv(variables[i].first, kept[i]->c_str(), 1);
        } else {
            ::unsetenv(variables[i].first);
        }
    }
    // The running program is the test binary itself, so its own name must be found in the folder.
    EXPECT_TRUE(fs::exists(facts.programFolder / "wuppika_tests")) << facts.programFolder;
    EXPECT_FALSE(facts.filesBesideProgram) << "the tests lie beside no font";
    EXPECT_EQ(facts.installedDataFolder, fs::path(WUPPIKA_DATA_DIR));
    EXPECT_EQ(facts.installedConfigFolder, fs::path(WUPPIKA_CONFIG_DIR));
    EXPECT_TRUE(facts.administratorFolder.empty()) << "Linux has no place of the system's own for the default";
    EXPECT_EQ(facts.startFolder, dir.path());
    EXPECT_EQ(facts.configHome, "/tmp/wuppika-config");
    // HOME is left as the machine has it, so only its presence can be checked.
    EXPECT_FALSE(facts.home.empty());
    EXPECT_EQ(facts.settingsOption, "k.set");
    EXPECT_EQ(facts.stateHome, "/tmp/wuppika-state");
    EXPECT_EQ(facts.recordOption, "anna.csv");
    EXPECT_TRUE(facts.noRecordOption);
    // The machine running the tests may have a switch file, so the expected value is asked from
    // the same function instead of being fixed.
    EXPECT_EQ(facts.recordingSwitchedOff, recordingSwitchedOffIn(facts.installedConfigFolder / kRecordSwitchFileName));
}

TEST(FilePlaces, AnInstalledCopyFindsTheFoldersItsInstallationPutBesideIt) {
    ScratchDir dir;
    const fs::path program = dir.path() / "stage/usr/games";
    fs::create_directories(program);
    // The folders set at build time, which serve as fallback when nothing is found beside the
    // program.
    const InstalledFolders configured{WUPPIKA_DATA_DIR, WUPPIKA_CONFIG_DIR};
    for (const fs::path& folder : {program, fs::path()}) {
        SCOPED_TRACE(folder.empty() ? "the program's folder unknown" : "nothing installed beside it");
        EXPECT_EQ(installedFoldersOf(folder).data, configured.data);
        EXPECT_EQ(installedFoldersOf(folder).config, configured.config);
    }
    // Normalising removes the steps upwards, so that the path can be compared with the plain one
    // under stage/usr/share.
    const fs::path data = (program / WUPPIKA_DATA_FROM_PROGRAM).lexically_normal();
    fs::create_directories(data);
    // The font is the file added before the folders are recognised; the earlier calls, without
    // folder and font, gave the configured ones. writeFile takes names relative to the scratch
    // folder, hence fs::relative.
    dir.writeFile(fs::relative(data / "wuppika.fnt", dir.path()).string(), "font");
    const InstalledFolders found = installedFoldersOf(program);
    EXPECT_EQ(found.data, data);
    EXPECT_EQ(found.data, dir.path() / "stage/usr/share/games/wuppika");
    // The same prefix's configuration folder, whether or not its default is there.
    EXPECT_EQ(found.config, (program / WUPPIKA_CONFIG_FROM_PROGRAM).lexically_normal());
    // A path leaving the staged tree would need ".." to be written relative to it. The
    // configuration must come from the same tree as the program.
    EXPECT_EQ(found.config.lexically_relative(dir.path() / "stage").string().find(".."), std::string::npos)
        << found.config;
}

// An installed default in /etc and the data folder's, as the places give them to the start.
class SettingsStartTest : public ::testing::Test {
protected:
    // etc stays empty, so a test without its own administrator's default falls through to the data
    // folder's. The two defaults have different values, which shows which one was copied.
    void SetUp() override {
        fs::create_directories("etc");
        fs::create_directories("data");
        dir.writeFile("data/wuppika.set", "1\r\n2\r\n3\r\n4\r\n");
    }
    // Lists the defaults in the order findPlaces gives them for an installed program.
    FilePlaces places(const fs::path& settingsFile) const {
        return FilePlaces{dir.path() / "data", settingsFile, {dir.path() / "etc/wuppika.set", dir.path() / "data/wuppika.set"}};
    }
    // Must be declared before `own`, whose initialiser already uses its path.
    ScratchDir dir;
    const fs::path own = dir.path() / "home/.config/wuppika/wuppika.set";
};

TEST_F(SettingsStartTest, TheUsersSettingsAreMadeOnceFromTheAdministratorsDefaultInTheGamesOwnForm) {
    struct Case {
        const char* name;
        std::string written;
        std::string copy;
    };
    // The form every copy must have: four lines, each ended by carriage return and line feed.
    const std::string plain = "2000\r\n3000\r\n+-*:\r\n100\r\n";
    // The default is read as values and written anew, not copied byte by byte. A byte-order mark,
    // blanks before values and lines after the fourth are dropped: "  2000", "3000", " +:", "50",
    // "extra" become four tidy lines. The mark stands in a literal of its own, because a hex
    // escape would otherwise take in the digits of 2000.
    const Case cases[] = {
        {"the game's own form", plain, plain},
        {"line feeds alone", "2000\n3000\n+-*:\n100\n", plain},
        {"a byte-order mark", "\xEF\xBB\xBF" "2000\r\n3000\r\n+-*:\r\n100\r\n", plain},
        {"a trailing blank line", "2000\n3000\n+-*:\n100\n\n", plain},
        {"no line end after the last value", "2000\n3000\n+-*:\n100", plain},
        {"line ends mixed, blanks before values, more lines", "  2000\r\n3000\n +:\r\n50\nextra\n", "2000\r\n3000\r\n+:\r\n50\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With the user's folders gone, every case is a first start; otherwise the copy of the
        // case before would be kept.
        fs::remove_all("home");
        dir.writeFile("etc/wuppika.set", c.written);
        const SettingsStart start = prepareSettings(places(own));
        EXPECT_EQ(dir.readFile("home/.config/wuppika/wuppika.set"), c.copy);
        EXPECT_EQ(start.file.name, own.string());
        EXPECT_TRUE(start.file.ownFolders);
        // Values are handed over only when no file can hold them.
        EXPECT_FALSE(start.values) << "the run reads the copy";
        EXPECT_EQ(start.notice, "");
    }
    // Every folder made on the way, not just the last one, is open to its owner alone.
    for (const char* folder : {"home", "home/.config", "home/.config/wuppika"}) {
        SCOPED_TRACE(folder);
        EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all);
    }
    // The administrator's default still exists with other values, so an overwrite would show.
    dir.writeFile("home/.config/wuppika/wuppika.set", "5\r\n6\r\n7\r\n8\r\n");
    prepareSettings(places(own));
    EXPECT_EQ(dir.readFile("home/.config/wuppika/wuppika.set"), "5\r\n6\r\n7\r\n8\r\n") << "made only once";
}

// The etc folder exists but has no settings file, so the search goes on to the next default.
TEST_F(SettingsStartTest, WithoutTheAdministratorsDefaultTheDataFoldersIsCopied) {
    prepareSettings(places(own));
    EXPECT_EQ(dir.readFile("home/.config/wuppika/wuppika.set"), "1\r\n2\r\n3\r\n4\r\n");
}

TEST_F(SettingsStartTest, ADefaultThatCannotBeReadEndsTheStartNamingIt) {
    // Three of the four values. A default that is there but incomplete ends the start with an
    // error; it does not fall back to the data folder's, which would hide the administrator's
    // mistake.
    dir.writeFile("etc/wuppika.set", "2000\n3000\n+-*:\n");
    EXPECT_EQ(failureMessage([&] { prepareSettings(places(own)); }), "Eingabe nach Dateiende: " + (dir.path() / "etc/wuppika.set").string());
    fs::remove("etc/wuppika.set");
    fs::remove("data/wuppika.set");
    // With no default left, the message names the last one tried.
    EXPECT_EQ(failureMessage([&] { prepareSettings(places(own)); }), "Datei nicht gefunden: " + (dir.path() / "data/wuppika.set").string());
    // The default is read before any folder is made, so a failed start leaves nothing behind in
    // the home folder.
    EXPECT_FALSE(fs::exists("home"));
}

// Where no file can be kept, the run plays with the default's values and says why; every save
// then fails alike, with its own cause.
TEST_F(SettingsStartTest, WithoutAPlaceToKeepThemTheRunPlaysWithTheDefaultAndSaysWhy) {
    dir.writeFile("etc/wuppika.set", "2000\n3000\n+-*:\n100\n");
    // A plain file in this place keeps the folders below it from being created.
    dir.writeFile("cfg", "a file where the folder should be");
    const fs::path blocked = dir.path() / "cfg/wuppika/wuppika.set";
    struct Case {
        const char* name;
        fs::path settingsFile;
        std::string notice;
    };
    // The messages use the game's own character set, in which \x81 is the u with two dots. The
    // escape ends by itself before the r, which is no hex digit.
    const Case cases[] = {
        {"a file in the folder's place", blocked, "Ordner nicht gefunden: " + blocked.string()},
        {"no home folder", {}, "Kein Ordner f\x81r die Einstellungen: HOME fehlt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SettingsStart start = prepareSettings(places(c.settingsFile));
        // An assertion that ends the test, since the values are dereferenced below.
        ASSERT_TRUE(start.values);
        EXPECT_EQ(formatSettings(*start.values), "2000\r\n3000\r\n+-*:\r\n100\r\n");
        EXPECT_EQ(start.notice, c.notice);
        // saveSettings gets a copy that it may change, as `start` is const.
        SettingsFile file = start.file;
        // The file still carries the cause from the start, so a later save reports the same
        // message as the notice.
        const SaveOutcome later = saveSettings(*start.values, file);
        EXPECT_FALSE(later.saved);
        EXPECT_EQ(later.message, c.notice);
    }
    // The file in the way is neither replaced nor changed by the attempts.
    EXPECT_EQ(dir.readFile("cfg"), "a file where the folder should be");
}

TEST_F(SettingsStartTest, ANamedSettingsFileIsNeverMade) {
    // Without defaults there is nothing to copy and no error either: the start only passes on the
    // name. ownFolders is false, unlike for the user's own file, whose folders the program makes
    // itself.
    const SettingsStart start = prepareSettings(FilePlaces{dir.path() / "data", dir.path() / "never.set", {}});
    EXPECT_EQ(start.file.name, (dir.path() / "never.set").string());
    EXPECT_FALSE(start.file.ownFolders);
    EXPECT_FALSE(start.values);
    EXPECT_FALSE(fs::exists("never.set"));
}

}  // namespace
