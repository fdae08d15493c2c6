// Input from SDL: keys and mouse stamped with their real time, held back until the game's time
// reaches them, so that every pass sees the input as it stood at its own slot.
#include <algorithm>
#include <array>
#include <chrono>
#include <optional>
#include <string>

#include "platform/host.h"
#include "hosts/common/host_input_queue.h"
#include "hosts/common/host_logic.h"
#include "hosts/sdl/sdl_internal.h"

namespace {

using namespace std::chrono_literals;

// SDL's own wait (where SDL does not run on X11) does not see a signal's pipe: it waits no longer.
constexpr Micros kLongestSdlWait = 100ms;
// Waiting on the X connection, SDL's queue is still looked at this often for its own upkeep (it
// holds the screen saver off every 30 s), and at every wake for a while after a key (an input
// method may answer it on its own channel), which wakes once a refresh meanwhile.
constexpr Micros kUpkeep = 10s;
constexpr Micros kAfterKey = 500ms;
// While the sound device runs, the game thread looks this often whether it may rest it.
constexpr Micros kAudioUpkeep = 250ms;

struct Events {
    hostinput::InputQueue input;
    char keypadDigit = 0;  // the digit a keypad key gave, whose own text then follows
    bool serverTalked = true;  // Xlib may hold events it read while it waited for an answer
    Micros lastPump{0};        // when SDL's queue was last looked at
    Micros lastKey = -kAfterKey;  // when it last had a key
};

Events events;

struct ExtendedKey {
    SDL_Scancode code;
    char scan;
};

// The PC scan codes of the keys that arrive as code 0 and the scan code.
constexpr std::array<ExtendedKey, 22> kExtendedKeys = {{
    {SDL_SCANCODE_UP, '\x48'},      {SDL_SCANCODE_DOWN, '\x50'},     {SDL_SCANCODE_LEFT, '\x4B'},
    {SDL_SCANCODE_RIGHT, '\x4D'},   {SDL_SCANCODE_HOME, '\x47'},     {SDL_SCANCODE_END, '\x4F'},
    {SDL_SCANCODE_PAGEUP, '\x49'},  {SDL_SCANCODE_PAGEDOWN, '\x51'}, {SDL_SCANCODE_INSERT, '\x52'},
    {SDL_SCANCODE_DELETE, '\x53'},  {SDL_SCANCODE_F1, '\x3B'},       {SDL_SCANCODE_F2, '\x3C'},
    {SDL_SCANCODE_F3, '\x3D'},      {SDL_SCANCODE_F4, '\x3E'},       {SDL_SCANCODE_F5, '\x3F'},
    {SDL_SCANCODE_F6, '\x40'},      {SDL_SCANCODE_F7, '\x41'},       {SDL_SCANCODE_F8, '\x42'},
    {SDL_SCANCODE_F9, '\x43'},      {SDL_SCANCODE_F10, '\x44'},      {SDL_SCANCODE_F11, '\x85'},
    {SDL_SCANCODE_F12, '\x86'},
}};

struct KeypadDigit {
    SDL_Scancode code;
    char digit;
};

constexpr std::array<KeypadDigit, 10> kKeypadDigits = {{
    {SDL_SCANCODE_KP_0, '0'}, {SDL_SCANCODE_KP_1, '1'}, {SDL_SCANCODE_KP_2, '2'}, {SDL_SCANCODE_KP_3, '3'},
    {SDL_SCANCODE_KP_4, '4'}, {SDL_SCANCODE_KP_5, '5'}, {SDL_SCANCODE_KP_6, '6'}, {SDL_SCANCODE_KP_7, '7'},
    {SDL_SCANCODE_KP_8, '8'}, {SDL_SCANCODE_KP_9, '9'},
}};

void queueKey(uint32_t stamp, std::string key) {
    hostinput::pushKey(events.input, sdlhost::realMicrosOfStamp(stamp), std::move(key));
}

void queueMove(uint32_t stamp, int windowX, int windowY) {
    int x = 0, y = 0;
    sdlhost::surfacePointOf(windowX, windowY, x, y);
    hostinput::pushMove(events.input, sdlhost::realMicrosOfStamp(stamp), x, y);
}

void queueButton(const SDL_MouseButtonEvent& e) {
    const int bit = e.button == SDL_BUTTON_LEFT ? 1 : e.button == SDL_BUTTON_RIGHT ? 2 : e.button == SDL_BUTTON_MIDDLE ? 4 : 0;
    if (bit == 0) return;
    queueMove(e.timestamp, e.x, e.y);
    const int held = events.input.buttons;
    hostinput::pushButtons(events.input, sdlhost::realMicrosOfStamp(e.timestamp), e.state == SDL_PRESSED ? held | bit : held & ~bit);
}

// Keys that type no text; printable ones come as text (keypad digits excepted, which give no
// text with Num Lock off).
void keyDown(const SDL_KeyboardEvent& e) {
    events.keypadDigit = 0;
    events.lastKey = events.lastPump;
    const SDL_Keycode sym = e.keysym.sym;
    const bool enter = sym == SDLK_RETURN || sym == SDLK_KP_ENTER;
    if (enter && (e.keysym.mod & KMOD_ALT)) {
        if (!e.repeat) sdlhost::toggleFullscreen();
        return;
    }
    if (enter) return queueKey(e.timestamp, "\r");
    if (sym == SDLK_ESCAPE) return queueKey(e.timestamp, "\x1B");
    if (sym == SDLK_BACKSPACE) return queueKey(e.timestamp, "\b");
    if (sym == SDLK_TAB) return queueKey(e.timestamp, "\t");
    for (const ExtendedKey& k : kExtendedKeys) {
        if (k.code == e.keysym.scancode) return queueKey(e.timestamp, std::string{'\0', k.scan});
    }
    for (const KeypadDigit& k : kKeypadDigits) {
        if (k.code == e.keysym.scancode) {
            events.keypadDigit = k.digit;
            return queueKey(e.timestamp, std::string(1, k.digit));
        }
    }
}

void textInput(const SDL_TextInputEvent& e) {
    std::string keys = hostlogic::textKeys(e.text);
    // With Num Lock on a keypad digit also types its text: the key is already queued.
    if (events.keypadDigit != 0 && keys.size() == 1 && keys[0] == events.keypadDigit) keys.clear();
    events.keypadDigit = 0;
    for (char key : keys) queueKey(e.timestamp, std::string(1, key));
}

void translate(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            hostinput::push(events.input, sdlhost::realMicrosOfStamp(e.quit.timestamp), hostinput::Input{Micros(0), hostinput::Kind::Quit, 0, 0, {}});
            break;
        case SDL_WINDOWEVENT:
            sdlhost::handleWindowEvent(e.window);
            break;
        case SDL_KEYDOWN:
            keyDown(e.key);
            break;
        case SDL_TEXTINPUT:
            textInput(e.text);
            break;
        case SDL_MOUSEMOTION:
            queueMove(e.motion.timestamp, e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            queueButton(e.button);
            break;
        default:
            break;
    }
}

// The pointer the window draws follows what the game is given.
void apply(const hostinput::Input& in) {
    hostinput::applyToMachine(in);
    if (in.kind == hostinput::Kind::Move) sdlhost::setPointer(in.x, in.y);
}

}  // namespace

namespace sdlhost {

bool pumpEvents() {
    events.serverTalked = false;
    events.lastPump = realMicros();
    bool any = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        translate(e);
        any = true;
    }
    if (repaintPending()) present();
    return any;
}

void serverTalked() { events.serverTalked = true; }

}  // namespace sdlhost

namespace {

// The sleep of sleepUntil and sleepUntilInput, which with `inputEnds` also ends at a key, a button
// or a quit. On X11 the host waits on the connection itself and asks SDL only when something came.
// Xlib reads the connection by itself while it waits for an answer and keeps the events that came
// meanwhile: those are taken before the next wait. Once the connection had something, and after a
// present, it is left alone until the next refresh begins: a moving pointer's events are then taken
// together and shown at the start of a refresh, one wakeup and one present a refresh. Elsewhere SDL
// waits on its event source; without a window its wait would poll every millisecond, so the host
// sleeps plainly (nothing but a signal can arrive then).
Micros sleepFor(Micros deadline, Micros t, bool inputEnds) {
    using namespace sdlhost;
    bool woken = false;  // the connection just had something
    for (;;) {
        const Micros now = realMicros();
        if (quitSignalled()) return now;
        if (inputEnds) {
            if (const std::optional<Micros> at = hostinput::firstNonMoveAt(events.input)) return *at;
        }
        if (now >= deadline) return deadline;
        hostinput::deliverMovesUntil(events.input, std::min(now, t), apply);
        if (!woken) presentIfDue(now);
        restQuietAudio();
        const Micros period(static_cast<int64_t>(refreshPeriodMicros()));
        const bool afterKey = now - events.lastKey < kAfterKey;
        Micros wake = std::min(deadline, events.lastPump + kUpkeep);
        if (afterKey) wake = std::min(wake, now + period);
        if (audioAwake()) wake = std::min(wake, now + kAudioUpkeep);
        const Micros quietUntil = woken ? hostlogic::refreshBoundaryAtOrAfter(now + 1us, refreshPeriodMicros())
                                         : refreshAfterLastPresent();
        woken = false;
        if (xConnectionWatched()) {
            const bool pump = events.serverTalked || now - events.lastPump >= kUpkeep || afterKey;
            // What was kept is handed on before the wait.
            if (pump && pumpEvents()) continue;
            if (now < quietUntil) {
                sleepOn(-1, std::min(wake, quietUntil) - now);
                pumpEvents();
            } else if (waitOnXConnection(std::max(wake - now, 1us), pump)) {
                // Only after talking to the server may Xlib hold requests back unsent.
                pumpEvents();
                woken = true;
            }
            continue;
        }
        const Micros wait = std::max(std::min(wake, nextPresentAt(now)) - now, Micros(1us));
        if (host::windowOpen()) {
            const auto ms = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(std::min(wait, kLongestSdlWait)).count());
            SDL_Event e;
            if (SDL_WaitEventTimeout(&e, ms)) {
                translate(e);
                pumpEvents();
            }
        } else {
            sleepOn(-1, wait);
            pumpEvents();
        }
    }
}

}  // namespace

namespace sdlhost {

void sleepUntil(Micros deadline, Micros t) { sleepFor(deadline, t, false); }

Micros sleepUntilInput(Micros deadline) { return sleepFor(deadline, Micros::max(), true); }

void deliverUntil(Micros t) { hostinput::deliverUntil(events.input, t, apply); }

}  // namespace sdlhost
