#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "app/file_places.h"
#include "support/harness.h"

namespace fs = std::filesystem;

namespace {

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
        PlaceFacts facts;
        facts.programFolder = "/opt/w";
        facts.filesBesideProgram = c.beside;
        facts.programFolderWritable = c.writable;
        facts.installedDataFolder = "/usr/share/games/wuppika";
        facts.startFolder = "/home/lehrer";
        facts.configHome = c.configHome;
        facts.home = std::string(c.name).starts_with("no home") ? "" : "/home/kim";
        facts.settingsOption = c.option;
        const FilePlaces places = findPlaces(facts);
        EXPECT_EQ(places.dataFolder, fs::path(c.data));
        EXPECT_EQ(places.settingsFile, fs::path(c.settings));
        EXPECT_EQ(places.defaultSettings, fs::path(c.fromDefault));
    }
}

TEST(FilePlaces, ThisRunsFactsComeFromTheSystemAndTheEnvironment) {
    ScratchDir dir;
    const char* before = std::getenv("XDG_CONFIG_HOME");
    const std::string kept = before ? before : "";
    ::setenv("XDG_CONFIG_HOME", "/tmp/wuppika-config", 1);
    const PlaceFacts facts = factsOfThisRun("k.set");
    if (before) {
        ::setenv("XDG_CONFIG_HOME", kept.c_str(), 1);
    } else {
        ::unsetenv("XDG_CONFIG_HOME");
    }
    EXPECT_TRUE(fs::exists(facts.programFolder / "wuppika_tests")) << facts.programFolder;
    EXPECT_FALSE(facts.filesBesideProgram) << "the tests lie beside no font";
    EXPECT_EQ(facts.installedDataFolder, fs::path(WUPPIKA_DATA_DIR));
    EXPECT_EQ(facts.startFolder, dir.path());
    EXPECT_EQ(facts.configHome, "/tmp/wuppika-config");
    EXPECT_FALSE(facts.home.empty());
    EXPECT_EQ(facts.settingsOption, "k.set");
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
