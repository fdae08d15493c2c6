// The headless host: a virtual clock that jumps, scripted input, recorded tones and console.
#include "hosts/headless/headless.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "machine/calendar.h"
#include "machine/clock.h"
#include "machine/console.h"
#include "machine/display.h"
#include "machine/font_table.h"
#include "machine/keyboard.h"
#include "machine/mouse.h"
#include "machine/random.h"
#include "machine/speaker.h"
#include "platform/host_input.h"
#include "hosts/common/quit_signals.h"

namespace {

struct HostState {
    std::multimap<Micros, std::function<void()>> script;  // by game time; equal times keep their order
    std::vector<host::ToneEvent> tones;
    std::vector<Micros> tonesGivenAt;  // game time of each playTone call
    std::vector<std::string> console;
    std::vector<std::string> failures;
    const pc::Display* surface = nullptr;
    bool window = false;
    host::WindowMode firstWindow = host::WindowMode::Fullscreen;
    AdapterInfo adapter;
    double startSeconds = 36000;
    host::WallTime startDate{2026, 3, 2, 0, 0, 0, 60};  // the midnight before game time 0
    Micros limit = std::chrono::minutes(30);
    bool timedOut = false;
    bool skipIdle = true;  // the clock jumps over passes that only look for input
    int64_t waits = 0;     // waitFor calls: one for each pass run
};

HostState& hs() {
    static HostState s;
    return s;
}

}  // namespace

namespace host {

void start(WindowMode firstWindow) {
    hs().firstWindow = firstWindow;
    quitsignals::install();
}
double secondsSinceMidnight() { return hs().startSeconds; }
// The start date's midnight, the start seconds and the game time since: a scripted calendar.
WallTime wallTime() {
    const double seconds = hs().startSeconds + std::chrono::duration<double>(gameMicros()).count();
    return wallTimeAfter(hs().startDate, static_cast<int64_t>(std::floor(seconds)));
}
void openWindow(pc::Display& d) {
    hs().surface = &d;
    hs().window = true;
}
void closeWindow() { hs().window = false; }
bool windowOpen() { return hs().window; }

void waitFor(Micros t) {
    HostState& s = hs();
    ++s.waits;
    // A scripted action may add more script; run everything due, oldest first.
    while (!s.script.empty() && s.script.begin()->first <= t) {
        auto fn = std::move(s.script.begin()->second);
        s.script.erase(s.script.begin());
        fn();
    }
    if (quitsignals::arrived()) requestQuit();
    if (t > s.limit && !s.timedOut) {
        s.timedOut = true;
        requestQuit();
    }
}

// Scripted actions are the input: the rest ends at the next one, whatever it does, and at the time limit.
Micros restUntilInput(Micros from, Micros deadline) {
    const HostState& s = hs();
    if (!s.skipIdle || quitsignals::arrived()) return from;
    Micros due = std::min(deadline, s.limit + Micros(1));
    if (!s.script.empty()) due = std::min(due, s.script.begin()->first);
    return due;
}

void playTone(const ToneEvent& t) {
    hs().tones.push_back(t);
    hs().tonesGivenAt.push_back(gameMicros());
}
void writeConsole(std::string_view line) { hs().console.emplace_back(line); }
AdapterInfo adapterInfo() { return hs().adapter; }
void reportFailure(std::string_view message) { hs().failures.emplace_back(message); }

}  // namespace host

namespace headless {

void reset() {
    hs() = HostState{};
    quitsignals::reset();
    resetClock(hs().startSeconds);
    flushKeyboard();
    resetMouseDriver();
    resetRandom();
    resetSpeaker();
    resetConsole();
    resetFontReference();
}

void at(int64_t atMs, std::function<void()> fn) { atMicros(std::chrono::milliseconds(atMs), std::move(fn)); }

void atMicros(Micros t, std::function<void()> fn) { hs().script.emplace(t, std::move(fn)); }

void moveMouse(int64_t atMs, int x, int y) {
    at(atMs, [x, y] { mouseMoved(x, y); });
}

void setButtons(int64_t atMs, int buttons) {
    at(atMs, [buttons] { mouseButtonsChanged(buttons); });
}

void click(int64_t atMs, int x, int y, int buttons, int64_t holdMs) {
    moveMouse(atMs, x, y);
    setButtons(atMs, buttons);
    setButtons(atMs + holdMs, 0);
}

void typeKey(int64_t atMs, const std::string& key) {
    at(atMs, [key] { pushKey(key); });
}

void typeText(int64_t atMs, const std::string& text, int64_t gapMs) {
    for (size_t i = 0; i < text.size(); ++i) typeKey(atMs + static_cast<int64_t>(i) * gapMs, std::string(1, text[i]));
}

void closeWindow(int64_t atMs) { at(atMs, [] { requestQuit(); }); }

void setAdapter(uint16_t port, uint16_t cellHeight) { hs().adapter = AdapterInfo{port, cellHeight}; }

void setStartSeconds(double seconds) {
    hs().startSeconds = seconds;
    resetClock(seconds);
}

void setStartDate(int year, int month, int day, int utcOffsetMinutes) {
    hs().startDate = host::WallTime{year, month, day, 0, 0, 0, utcOffsetMinutes};
}

void sleepThroughIdlePasses(bool skip) { hs().skipIdle = skip; }
int64_t passesRun() { return hs().waits; }

void setTimeLimit(int64_t ms) { hs().limit = std::chrono::milliseconds(ms); }
bool timedOut() { return hs().timedOut; }
int64_t nowMs() { return std::chrono::duration_cast<std::chrono::milliseconds>(gameMicros()).count(); }
const std::vector<host::ToneEvent>& tones() { return hs().tones; }

const std::vector<Micros>& tonesGivenAt() { return hs().tonesGivenAt; }
const pc::Display* surface() { return hs().surface; }
bool windowOpen() { return hs().window; }
host::WindowMode firstWindowMode() { return hs().firstWindow; }
bool pointerShown() { return mousePointerShown(); }
const std::vector<std::string>& consoleLines() { return hs().console; }
const std::vector<std::string>& failures() { return hs().failures; }

}  // namespace headless
