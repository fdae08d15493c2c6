#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/file_places.h"
#include "support/harness.h"

namespace fs = std::filesystem;

namespace {

// The facts of a program in /opt/w, installed below /usr, started from /home/lehrer.
PlaceFacts factsOfProgram(bool filesBeside, bool writable) {
    PlaceFacts facts;
    facts.programFolder = "/opt/w";
    facts.filesBesideProgram = filesBeside;
    facts.programFolderWritable = writable;
    facts.installedDataFolder = "/usr/share/games/wuppika";
    facts.startFolder = "/home/lehrer";
    return facts;
}

TEST(FilePlaces, DataBesideTheProgramOrInstalledAndSettingsWhereTheUserMayWrite) {
    struct Case {
        const char* name;
        bool beside, writable;
        const char* configHome;
        const char* home;
        const char* option;
        const char* data;
        const char* settings;
        const char* fromDefault;
    };
    const char* kim = "/home/kim";
    const char* installed = "/usr/share/games/wuppika";
    const Case cases[] = {
        {"run folder", true, true, "", kim, "", "/opt/w", "/opt/w/wuppika.set", ""},
        {"portable copy in a read-only folder", true, false, "/home/kim/.cfg", kim, "", "/opt/w",
         "/home/kim/.cfg/wuppika/wuppika.set", "/opt/w/wuppika.set"},
        {"installed", false, true, "/home/kim/.cfg", kim, "", installed, "/home/kim/.cfg/wuppika/wuppika.set",
         "/usr/share/games/wuppika/wuppika.set"},
        {"installed, no XDG_CONFIG_HOME", false, false, "", kim, "", installed,
         "/home/kim/.config/wuppika/wuppika.set", "/usr/share/games/wuppika/wuppika.set"},
        {"relative XDG_CONFIG_HOME is ignored", false, false, "cfg", kim, "", installed,
         "/home/kim/.config/wuppika/wuppika.set", "/usr/share/games/wuppika/wuppika.set"},
        {"no home folder", false, false, "", "", "", installed, "", ""},
        {"no home folder, but XDG_CONFIG_HOME", false, false, "/cfg", "", "", installed, "/cfg/wuppika/wuppika.set",
         "/usr/share/games/wuppika/wuppika.set"},
        {"--settings beside the start folder", true, true, "", kim, "kind1.set", "/opt/w", "/home/lehrer/kind1.set", ""},
        {"--settings with a path", false, false, "", kim, "../klasse/./4b.set", installed, "/home/klasse/4b.set", ""},
        {"--settings absolute", false, false, "/home/kim/.cfg", "", "/srv/k.set", installed, "/srv/k.set", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaceFacts facts = factsOfProgram(c.beside, c.writable);
        facts.configHome = c.configHome;
        facts.home = std::string(c.name).starts_with("no home") ? "" : "/home/kim";
        facts.settingsOption = c.option;
        const FilePlaces places = findPlaces(facts);
        EXPECT_EQ(places.dataFolder, fs::path(c.data));
        EXPECT_EQ(places.settingsFile, fs::path(c.settings));
        EXPECT_EQ(places.defaultSettings, fs::path(c.fromDefault));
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

TEST(FilePlaces, TheAdministratorsSwitchFileTurnsTheRecordOffUnlessItSaysAn) {
    struct Case {
        const char* text;
        bool off;
    };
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
    EXPECT_FALSE(recordingSwitchedOffIn(dir.path() / "lernverlauf.conf")) << "no file: recorded";
    dir.writeFile("lernverlauf.conf", "an\n");
    EXPECT_FALSE(recordingSwitchedOffIn(dir.path() / "lernverlauf.conf"));
    dir.writeFile("lernverlauf.conf", "aus\n");
    EXPECT_TRUE(recordingSwitchedOffIn(dir.path() / "lernverlauf.conf"));
    fs::create_directory("ordner.conf");
    EXPECT_TRUE(recordingSwitchedOffIn(dir.path() / "ordner.conf")) << "there but unreadable: off";
}

TEST(FilePlaces, ThisRunsFactsComeFromTheSystemAndTheEnvironment) {
    ScratchDir dir;
    const std::pair<const char*, const char*> variables[] = {{"XDG_CONFIG_HOME", "/tmp/wuppika-config"},
                                                             {"XDG_STATE_HOME", "/tmp/wuppika-state"}};
    std::vector<std::optional<std::string>> kept;
    for (const auto& [name, value] : variables) {
        const char* before = std::getenv(name);
        kept.push_back(before ? std::optional<std::string>(before) : std::nullopt);
        ::setenv(name, value, 1);
    }
    const PlaceFacts facts = factsOfThisRun("k.set", "anna.csv", true);
    for (size_t i = 0; i < kept.size(); ++i) {
        if (kept[i]) {
            ::setenv(variables[i].first, kept[i]->c_str(), 1);
        } else {
            ::unsetenv(variables[i].first);
        }
    }
    EXPECT_TRUE(fs::exists(facts.programFolder / "wuppika_tests")) << facts.programFolder;
    EXPECT_FALSE(facts.filesBesideProgram) << "the tests lie beside no font";
    EXPECT_EQ(facts.installedDataFolder, fs::path(WUPPIKA_DATA_DIR));
    EXPECT_EQ(facts.startFolder, dir.path());
    EXPECT_EQ(facts.configHome, "/tmp/wuppika-config");
    EXPECT_FALSE(facts.home.empty());
    EXPECT_EQ(facts.settingsOption, "k.set");
    EXPECT_EQ(facts.stateHome, "/tmp/wuppika-state");
    EXPECT_EQ(facts.recordOption, "anna.csv");
    EXPECT_TRUE(facts.noRecordOption);
    EXPECT_EQ(facts.recordingSwitchedOff, recordingSwitchedOffIn(fs::path(WUPPIKA_CONFIG_DIR) / kRecordSwitchFileName));
}

TEST(FilePlaces, AnInstalledCopyFindsTheDataItsInstallationPutBesideIt) {
    ScratchDir dir;
    const fs::path program = dir.path() / "stage/usr/games";
    fs::create_directories(program);
    EXPECT_EQ(installedDataFolderOf(program), fs::path(WUPPIKA_DATA_DIR)) << "nothing installed beside it";
    EXPECT_EQ(installedDataFolderOf({}), fs::path(WUPPIKA_DATA_DIR)) << "the program's folder unknown";
    const fs::path data = (program / WUPPIKA_DATA_FROM_PROGRAM).lexically_normal();
    fs::create_directories(data);
    dir.writeFile(fs::relative(data / "wuppika.fnt", dir.path()).string(), "font");
    EXPECT_EQ(installedDataFolderOf(program), data);
    EXPECT_EQ(data, dir.path() / "stage/usr/share/games/wuppika");
}

TEST(FilePlaces, TheUsersSettingsAreMadeOnceFromTheDefault) {
    ScratchDir dir;
    fs::create_directory("data");
    dir.writeFile("data/wuppika.set", "  2000\r\n3000\r\n+-*:\r\n100\r\nextra\r\n");
    const FilePlaces places{dir.path() / "data", dir.path() / "home/.config/wuppika/wuppika.set",
                            dir.path() / "data/wuppika.set"};
    makeSettingsFile(places);
    EXPECT_EQ(dir.readFile("home/.config/wuppika/wuppika.set"), "2000\r\n3000\r\n+-*:\r\n100\r\n");
    for (const char* folder : {"home", "home/.config", "home/.config/wuppika"}) {
        SCOPED_TRACE(folder);
        EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all);
    }
    dir.writeFile("home/.config/wuppika/wuppika.set", "1\r\n2\r\n3\r\n4\r\n");
    makeSettingsFile(places);
    EXPECT_EQ(dir.readFile("home/.config/wuppika/wuppika.set"), "1\r\n2\r\n3\r\n4\r\n") << "made only once";
}

TEST(FilePlaces, SettingsThatCannotBeMadeEndTheStartNamingTheFile) {
    ScratchDir dir;
    dir.writeFile("data.set", "1\r\n2\r\n3\r\n4\r\n");
    dir.writeFile("cfg", "a file where the folder should be");
    const fs::path blocked = dir.path() / "cfg/wuppika/wuppika.set";
    EXPECT_EQ(failureMessage([&] { makeSettingsFile({dir.path(), blocked, dir.path() / "data.set"}); }),
              "Ordner nicht gefunden: " + blocked.string());
    const fs::path missing = dir.path() / "none.set";
    EXPECT_EQ(failureMessage([&] { makeSettingsFile({dir.path(), dir.path() / "u.set", missing}); }),
              "Datei nicht gefunden: " + missing.string());
    EXPECT_EQ(failureMessage([&] { makeSettingsFile({dir.path(), dir.path() / "never.set", {}}); }), "")
        << "a named settings file is never made";
    EXPECT_FALSE(fs::exists("never.set"));
}

}  // namespace
