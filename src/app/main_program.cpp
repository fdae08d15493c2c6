#include "app/main_program.h"

#include <cstdio>
#include <memory>
#include <string>

#include "app/game_loop.h"
#include "machine/clock.h"
#include "machine/console.h"
#include "machine/font_table.h"
#include "machine/display.h"
#include "machine/failure.h"
#include "machine/keyboard.h"
#include "machine/mouse.h"
#include "machine/random.h"
#include "platform/host.h"
#include "record/learning_record.h"
#include "settings/save_failure.h"
#include "settings/settings.h"
#include "ui/game_screen.h"
#include "ui/info_screens.h"
#include "ui/text.h"

namespace {

constexpr const char* kWarning[] = {
    "Leider besitzen Sie eine CGA-, EGA, Hercules- oder eine andere",
    "nicht ganz 100% kompatible Karten-Bildschirm-Kombinaton",
    "Lauff\x84hig nur unter EGA/VGA-Farbgraphikkarten.",
    "Mathe-WUPPIKA startet in 1 Sekunde einen Versuch...",
};

// 0 suitable, 1 monochrome adapter, -1 colour adapter with an unsuitable character cell.
int16_t displayCheck() {
    const AdapterInfo info = adapterInfo();
    if (info.crtPort == 0x3B4) return 1;
    if (info.crtPort == 0x3D4) return (info.cellHeight == 16 || info.cellHeight == 14) ? 0 : -1;
    return 0;
}

// The program-wide state the main program owns for the whole run.
struct ProgramState {
    FontTable font;
    GameSettings settings;
    int16_t numberRange = 0;
    int16_t score = 0;
    int16_t wrongInARow = 0;
    Display display;
    SettingsStart start;
};

void startUp(ProgramState& p) {
    loadFontTable("wuppika.fnt", p.font);
    setFontReference(p.font);
    flushKeyboard();
    if (displayCheck() != 0) {
        clearScreen();
        for (const char* line : kWarning) printLine(line);
        sleepSeconds(1);
        flushKeyboard();
    }
    p.settings = p.start.values ? *p.start.values : readSettingsFile(p.start.file);
    p.numberRange = integerOfText(p.settings.numberRange);
    clearScreen();
    seedRandom(timerSeconds());
    p.score = 0;
    p.wrongInARow = 0;
    flushKeyboard();
}

void play(ProgramState& p, LearningRecord& record) {
    setGraphicsMode(p.display);
    resetMouse();
    showMouse();
    showIntroScreen(p.display);
    drawGameScreen(p.display, p.score);
    if (!p.start.notice.empty()) showSettingsNotKept(p.display, p.start.notice);
    runGameLoop(p.display, p.settings, p.start.file, p.numberRange, p.score, p.wrongInARow, record);
}

void exitToText() {
    hideMouse();
    flushKeyboard();
    setTextMode();
}

// Ends the run with the message on stderr and, where a window was open, in a box: status 1.
int reportAndFail(const std::string& message) {
    exitToText();
    writeErrorLine(message);
    host::reportFailure(message);
    return 1;
}

}  // namespace

int runMainProgram(const std::string& settingsFile, host::WindowMode window, const std::string& recordFile) {
    SettingsStart start;
    start.file.name = settingsFile;
    return runMainProgram(start, window, recordFile);
}

int runMainProgram(const SettingsStart& settings, host::WindowMode window, const std::string& recordFile,
                   uint64_t recordLimit) {
    host::start(window);
    resetClock(host::secondsSinceMidnight());
    // Outside the program's state, so that it is put on the disk however the game ends.
    LearningRecord record;
    try {
        record = openLearningRecord(recordFile, recordLimit);
        const auto p = std::make_unique<ProgramState>();
        p->start = settings;
        startUp(*p);
        play(*p, record);
    } catch (const QuitRequest&) {
        // Closing the window or a signal ends the game as the quit button does.
    } catch (...) {
        // Every failure ends with a message and status 1, also running out of memory (whatever ran
        // out has let go of it by now, so the report can be made) or an exception nobody expected.
        // The record is on the disk before a message box waits for the player.
        closeLearningRecord(record);
        return reportAndFail(messageOfCurrentException());
    }
    // The window closes first: the disk may take a moment.
    exitToText();
    closeLearningRecord(record);
    return 0;
}
