/*
 * Runs the whole program on the headless host in a scratch folder and checks how it ends: its
 * status, its standard error, the failure box and the settings file. Since runMainProgram returns
 * only when the game is over, each test scripts the closing of the window, a key or an exception
 * beforehand, and samples anything that matters in between with a callback at a given millisecond.
 * The last test stands apart and checks the three standard descriptors with real system calls.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>
#include <system_error>

#include "app/main_program.h"
#include "hosts/headless/headless.h"
#include "machine/standard_streams.h"
#include "support/harness.h"

namespace {

// The scratch folder is a member, so it exists before SetUp copies the run files and outlives the
// whole test body.
class MainProgram : public ::testing::Test {
protected:
    void SetUp() override {
        headless::reset();
        dir.copyAllRunFiles();
    }
    // Runs the program; returns its status and what it wrote to stderr.
    std::pair<int, std::string> run() {
        // GoogleTest allows one stderr capture at a time, so each capture must be fetched before
        // the next begins.
        testing::internal::CaptureStderr();
        const int status = runMainProgram();
        return {status, testing::internal::GetCapturedStderr()};
    }
    ScratchDir dir;
};

TEST_F(MainProgram, ClosingTheWindowEndsCleanly) {
    const std::string settings = dir.readFile("wuppika.set");
    // This has to be scripted before the run, which would otherwise go on to the time limit that
    // timedOut reports.
    headless::closeWindow(3000);
    const auto [status, err] = run();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(err, "");
    EXPECT_EQ(dir.readFile("wuppika.set"), settings) << "nothing is written on closing";
    EXPECT_FALSE(headless::windowOpen());
    EXPECT_FALSE(headless::timedOut());
}

TEST_F(MainProgram, TheHostIsToldHowTheWindowOpens) {
    for (const host::WindowMode mode : {host::WindowMode::Windowed, host::WindowMode::Fullscreen}) {
        SCOPED_TRACE(static_cast<int>(mode));
        headless::reset();
        headless::closeWindow(3000);
        // run() passes no arguments, so this test captures stderr itself to hand over the window
        // mode.
        testing::internal::CaptureStderr();
        EXPECT_EQ(runMainProgram("wuppika.set", mode), 0);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(headless::firstWindowMode(), mode);
    }
}

TEST_F(MainProgram, FailuresNameTheFileAndEndWithStatusOne) {
    struct Case {
        const char* name;
        const char* removed;
        const char* settings;
        const char* message;
    };
    const Case cases[] = {
        {"font missing", "wuppika.fnt", nullptr, "Datei nicht gefunden: wuppika.fnt"},
        {"settings missing", "wuppika.set", nullptr, "Datei nicht gefunden: wuppika.set"},
        {"three settings lines", nullptr, "2000\r\n3000\r\n+-*:\r\n", "Eingabe nach Dateiende: wuppika.set"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        headless::reset();
        // Copying again brings back what the case before removed or overwrote; a font still
        // missing would hide the missing settings file.
        dir.copyAllRunFiles();
        // The bare name is resolved against the working directory, so the scratch folder has to be
        // the current one.
        if (c.removed) std::filesystem::remove(c.removed);
        if (c.settings) dir.writeFile("wuppika.set", c.settings);
        headless::closeWindow(3000);
        const auto [status, err] = run();
        EXPECT_EQ(status, 1);
        // Standard error gets the program name and a line end around the message; the failure box
        // gets the message alone.
        EXPECT_EQ(err, std::string("wuppika: ") + c.message + "\n");
        ASSERT_EQ(headless::failures().size(), 1u);
        EXPECT_EQ(headless::failures()[0], c.message);
        EXPECT_FALSE(headless::windowOpen());
    }
}

TEST_F(MainProgram, DisplayWarningOnlyForUnsuitableAdapters) {
    struct Case {
        uint16_t port, cell;
        bool warned;
    };
    // With port 0x3D4 only cell height 8 brings the warning, with 0x3B4 both heights do, and with
    // 0x3C0 height 8 does not.
    const Case cases[] = {{0x3D4, 16, false}, {0x3D4, 14, false}, {0x3D4, 8, true},
                          {0x3B4, 16, true},  {0x3B4, 8, true},   {0x3C0, 8, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.port << " cell " << std::dec << c.cell);
        headless::reset();
        headless::setAdapter(c.port, c.cell);
        bool windowAt900 = false;
        // 900 ms falls within the second the warning stays, so the window must still be closed
        // then if there was a warning, and open if not.
        headless::at(900, [&] { windowAt900 = headless::windowOpen(); });
        headless::closeWindow(3000);
        EXPECT_EQ(run().first, 0);
        const auto& lines = headless::consoleLines();
        if (c.warned) {
            ASSERT_EQ(lines.size(), 4u);
            EXPECT_EQ(lines[2], "Lauff\xC3\xA4hig nur unter EGA/VGA-Farbgraphikkarten.");
            EXPECT_FALSE(windowAt900) << "the warning stays for one second";
        } else {
            EXPECT_TRUE(lines.empty());
            EXPECT_TRUE(windowAt900);
        }
    }
}

TEST_F(MainProgram, KeyDuringTheWarningEndsTheWaitEarly) {
    headless::setAdapter(0x3B4, 16);
    headless::typeKey(200, "x");
    bool windowAt300 = false;
    // Without the key the window would still be closed at 300 ms, as the test above shows for 900
    // ms.
    headless::at(300, [&] { windowAt300 = headless::windowOpen(); });
    headless::closeWindow(3000);
    EXPECT_EQ(run().first, 0);
    EXPECT_TRUE(windowAt300);
}

// Names from the system are UTF-8: on standard error they come out as they came in, on the game's
// own screen and in the failure box in its code page.
TEST_F(MainProgram, StandardErrorShowsUmlautsInNamesFromTheSystem) {
    // The exception leaves a scripted callback in the middle of the run and ends it, so no window
    // closing is needed.
    headless::at(200, [] { throw std::filesystem::filesystem_error("kaputt", "Sch\xC3\xBCler.set", std::error_code()); });
    const auto [status, err] = run();
    EXPECT_EQ(status, 1);
    EXPECT_EQ(err.find("wuppika: Interner Fehler: "), 0u) << err;
    EXPECT_NE(err.find("Sch\xC3\xBCler.set"), std::string::npos) << err;
    ASSERT_EQ(headless::failures().size(), 1u);
    // In the code page ü is the single byte 0x81, where UTF-8 has the two bytes C3 BC.
    EXPECT_NE(headless::failures()[0].find("Sch\x81ler.set"), std::string::npos) << headless::failures()[0];
}

// Started with its standard streams closed (">&- 2>&-"), the program gives each the null device, so
// that no file or connection it opens later becomes standard error and gets its messages.
TEST(StandardStreams, ClosedOnesAreTheNullDeviceAndNothingElseTakesTheirPlace) {
    struct stat null {};
    ASSERT_EQ(::stat("/dev/null", &null), 0);
    // The empty list is the control case, in which nothing is closed.
    for (const std::vector<int>& closed : {std::vector<int>{0, 1, 2}, {1, 2}, {2}, {0}, {}}) {
        SCOPED_TRACE(closed.size());
        const int status = runAs(::geteuid(), ::getegid(), {}, [&] {
            // Standard error is saved first, as the loop may close it; dup2 puts it back once the
            // checks are done.
            const int kept = ::dup(STDERR_FILENO);
            for (const int fd : closed) ::close(fd);
            openClosedStandardStreams();
            // Bits 0 to 2 mark a closed descriptor that did not become the null device, and 8
            // marks a later file landing below 3. Descriptor 1 alone would give 2.
            int wrong = 0;
            for (int fd = 0; fd < 3; ++fd) {
                struct stat info {};
                // The device number identifies the null device whatever path it was opened by.
                const bool isNull = ::fstat(fd, &info) == 0 && info.st_rdev == null.st_rdev && S_ISCHR(info.st_mode);
                const bool wasClosed = std::find(closed.begin(), closed.end(), fd) != closed.end();
                if (wasClosed && !isNull) wrong |= 1 << fd;
            }
            // A file opened now gets a descriptor above them.
            const int file = ::open("/dev/null", O_RDONLY);
            // open takes the lowest free descriptor, so a value below 3 reveals a gap; a failed
            // open (-1) sets the bit as well.
            if (file < 3) wrong |= 8;
            ::dup2(kept, STDERR_FILENO);
            return wrong;
        });
        EXPECT_EQ(status, 0);
    }
}

}  // namespace
