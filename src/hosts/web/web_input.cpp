// Input from the page: mouse, touch and keys through emscripten's html5 handlers, stamped with
// their real time and held back until the game's time reaches them, so that every pass sees the
// input as it stood at its own slot. A finger on the picture is the left button, pressed where it
// lands; the page's own controls for fingers press the game's controls the same way.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <string>

#include "hosts/common/host_input_queue.h"
#include "machine/display.h"
#include "hosts/web/web_internal.h"
#include "hosts/web/web_keys.h"

namespace {

struct Events {
    hostinput::InputQueue input;
    long finger = -1;  // the identifier of the finger that holds the left button, -1 none
};

Events events;

// A point of the page (client pixels) as a surface pixel, clamped to the surface; packed x * 65536 + y.
EM_JS(int, page_surface_point, (double clientX, double clientY), {
    const r = Module.canvas.getBoundingClientRect();
    if (r.width <= 0 || r.height <= 0) return (320 << 16) | 240;
    const x = Math.min(639, Math.max(0, Math.floor((clientX - r.left) * 640 / r.width)));
    const y = Math.min(479, Math.max(0, Math.floor((clientY - r.top) * 480 / r.height)));
    return (x << 16) | y;
});
// True when a point of the page (client pixels) lies on the picture.
EM_JS(int, page_on_picture, (double clientX, double clientY), {
    const r = Module.canvas.getBoundingClientRect();
    return clientX >= r.left && clientX < r.right && clientY >= r.top && clientY < r.bottom ? 1 : 0;
});
EM_JS(void, page_toggle_fullscreen, (), { Module.toggleFullscreen(); });
EM_JS(void, page_keyboard_used, (), { Module.keyboardUsed(); });
EM_JS(void, page_touch_used, (), { Module.touchUsed(); });
// With ?log=1 the page keeps every input it hands the game, for a test to replay headless.
EM_JS(void, page_log, (double t, int kind, int x, int y, const char* key, int keyLength), {
    if (!Module.inputLog) return;
    Module.inputLog.push([t, kind, x, y, Array.from(HEAPU8.subarray(key, key + keyLength))]);
});

void queueMove(double stamp, double clientX, double clientY) {
    const int packed = page_surface_point(clientX, clientY);
    hostinput::pushMove(events.input, webhost::realMicrosOfStamp(stamp), packed >> 16, packed & 0xFFFF);
}

void queueButtons(double stamp, int buttons) {
    hostinput::pushButtons(events.input, webhost::realMicrosOfStamp(stamp), buttons);
}

void queueKey(double stamp, std::string key) {
    hostinput::pushKey(events.input, webhost::realMicrosOfStamp(stamp), std::move(key));
}

int buttonBit(unsigned short button) { return button == 0 ? 1 : button == 2 ? 2 : button == 1 ? 4 : 0; }

EM_BOOL onMouseMove(int, const EmscriptenMouseEvent* e, void*) {
    queueMove(e->timestamp, e->clientX, e->clientY);
    return EM_FALSE;
}

EM_BOOL onMouseButton(int type, const EmscriptenMouseEvent* e, void*) {
    const int bit = buttonBit(e->button);
    if (bit == 0) return EM_FALSE;
    webhost::startAudio();
    queueMove(e->timestamp, e->clientX, e->clientY);
    queueButtons(e->timestamp, type == EMSCRIPTEN_EVENT_MOUSEDOWN ? events.input.buttons | bit : events.input.buttons & ~bit);
    return EM_TRUE;
}

void pressLeft(double stamp) { queueButtons(stamp, events.input.buttons | 1); }
void releaseLeft(double stamp) { queueButtons(stamp, events.input.buttons & ~1); }

// The finger that lands on the picture acts, wherever other fingers rest: a thumb resting on the
// bars beside the picture counts for nothing, and a finger that lands while another holds the
// button takes it over with a new press, so that the tap catches. A finger that lands on the bars
// does nothing.
EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void*) {
    page_touch_used();
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& p = e->touches[i];
        if (!p.isChanged) continue;
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            if (!page_on_picture(p.clientX, p.clientY)) continue;
            if (events.finger >= 0) releaseLeft(e->timestamp);
            events.finger = p.identifier;
            queueMove(e->timestamp, p.clientX, p.clientY);
            pressLeft(e->timestamp);
        } else if (p.identifier == events.finger) {
            queueMove(e->timestamp, p.clientX, p.clientY);
            if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) continue;
            events.finger = -1;
            webhost::startAudio();
            releaseLeft(e->timestamp);
        }
    }
    // Taken, so that the browser makes no mouse events, scrolling or zooming of it.
    return EM_TRUE;
}

EM_BOOL onKeyDown(int, const EmscriptenKeyboardEvent* e, void*) {
    const webhost::KeyResult r = webhost::translateKey(e->key, e->code, e->ctrlKey, e->altKey, e->metaKey);
    page_keyboard_used();
    if (r.action == webhost::KeyAction::Ignore) return EM_FALSE;
    webhost::startAudio();
    if (r.action == webhost::KeyAction::Fullscreen) {
        if (!e->repeat) page_toggle_fullscreen();
        return EM_TRUE;
    }
    queueKey(e->timestamp, r.key);
    return EM_TRUE;
}

// What the game is given, noted for a test when the page keeps a log.
void deliver(Micros t, const hostinput::Input& in) {
    page_log(static_cast<double>(t.count()), static_cast<int>(in.kind), in.x, in.y, in.key.data(), static_cast<int>(in.key.size()));
    hostinput::applyToMachine(in);
}

}  // namespace

namespace webhost {

void installInput() {
    const char* stage = "#stage";
    emscripten_set_mousedown_callback(stage, nullptr, EM_FALSE, onMouseButton);
    // Moves and releases anywhere: a button pressed on the picture may be let go outside it.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, onMouseButton);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, onMouseMove);
    emscripten_set_touchstart_callback(stage, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchmove_callback(stage, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchend_callback(stage, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchcancel_callback(stage, nullptr, EM_FALSE, onTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, onKeyDown);
}

void deliverUntil(Micros t) {
    hostinput::deliverUntil(events.input, t, [t](const hostinput::Input& in) { deliver(t, in); });
}

std::optional<Micros> firstAwaitedInputAt() { return hostinput::firstNonMoveAt(events.input); }

void deliverMovesUntil(Micros t) {
    hostinput::deliverMovesUntil(events.input, t, [t](const hostinput::Input& in) { deliver(t, in); });
}

}  // namespace webhost

// A button of the on-screen digit row (0-9, 10 the back arrow, 11 OK): the same key as typed.
extern "C" EMSCRIPTEN_KEEPALIVE void wuppika_digit_button(int button, double stampMillis) {
    webhost::startAudio();
    const std::string key = webhost::digitRowKey(button);
    if (!key.empty()) queueKey(stampMillis, key);
}

// A page control held (down 1) or let go (0) at surface point x, y: the left button there.
extern "C" EMSCRIPTEN_KEEPALIVE void wuppika_press(int x, int y, int down, double stampMillis) {
    webhost::startAudio();
    hostinput::pushMove(events.input, webhost::realMicrosOfStamp(stampMillis), std::clamp(x, 0, kScreenWidth - 1),
                        std::clamp(y, 0, kScreenHeight - 1));
    if (down != 0) {
        pressLeft(stampMillis);
    } else {
        releaseLeft(stampMillis);
    }
}
