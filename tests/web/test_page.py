#!/usr/bin/env python3
"""The web page in Debian's chromium, headless, served on 127.0.0.1: a game with a fixed seed is
played with the mouse, with touch and the digit row, and through the settings dialog and a reload;
every picture the canvas shows is compared pixel for pixel with the headless host's surface for the
same input, replayed from the page's own log by wuppika_web_expected."""
import argparse
import base64
import functools
import http.server
import math
import os
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Browser  # noqa: E402

SEED = 36000
PALETTE = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
           0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF]
SETTINGS_BUTTON = (187, 463)
PLUS_MARK = (65, 128)
PLAYFIELD_BOTTOM = 410  # the icons come above the control panel
# What some browsers lack or refuse, taken away before the page loads.
NO_AUDIO = "delete window.AudioContext; delete window.webkitAudioContext;"
NO_STORAGE = ("Object.defineProperty(window, 'localStorage', "
              "{get() { throw new DOMException('denied', 'SecurityError'); }});")
NO_WEBASSEMBLY = "delete window.WebAssembly;"

# The canvas as palette indices (255 for a colour outside the palette), with the game time of
# the surface it shows, read in one go so that both belong together.
SHOT = """(() => {
  const d = Module.screenContext.getImageData(0, 0, 640, 480).data;
  const palette = new Map(%s.map((rgb, i) => [rgb, i]));
  const out = new Uint8Array(640 * 480);
  for (let i = 0; i < out.length; ++i) {
    const v = palette.get((d[4 * i] << 16) | (d[4 * i + 1] << 8) | d[4 * i + 2]);
    out[i] = v === undefined ? 255 : v;
  }
  let s = "";
  for (let i = 0; i < out.length; i += 8192) s += String.fromCharCode.apply(null, out.subarray(i, i + 8192));
  return {t: Module.shownAt, frames: Module.framesShown, pixels: btoa(s)};
})()""" % PALETTE

KEYS = {"\r": ("Enter", "Enter", 13)}


class Server:
    """The built site on a free port of 127.0.0.1."""

    def __init__(self, site):
        handler = functools.partial(QuietHandler, directory=site)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}/"
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

    def log_message(self, *args):
        pass


class Shot:
    def __init__(self, name, value):
        self.name = name
        self.t = int(value["t"])
        self.pixels = base64.b64decode(value["pixels"])


class Page:
    """One browser with a fresh profile, playing the page."""

    def __init__(self, url, touch=False, before_load=None):
        self.browser = Browser(touch=touch)
        if before_load:
            self.browser.before_each_load(before_load)
        self.url = url
        self.shots = []

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def past_intro(self, tap=False, shoot_intro=False):
        """Opens the page, clicks or taps through the introduction and shoots the game screen."""
        first = self.open()
        self.settle()
        if shoot_intro:
            self.shot("intro")
        self.act(self.tap if tap else self.click, 320, 240)
        return first, self.shot("game screen")

    def open(self, wait=True):
        self.browser.navigate(self.url + f"index.html?seed={SEED}&log=1")
        if not wait:
            return None
        self.browser.wait_for("window.Module && Module.firstFrameAt", 20, "the first frame")
        return self.browser.evaluate("Module.firstFrameAt")

    def reload(self):
        self.browser.call("Page.reload")
        time.sleep(0.3)
        self.browser.wait_for("window.Module && Module.firstFrameAt", 20, "the first frame after the reload")

    def point(self, x, y):
        """The page point (CSS pixels) at the middle of a surface pixel."""
        r = self.browser.evaluate("(() => { const r = Module.canvas.getBoundingClientRect();"
                                  " return [r.left, r.top, r.width, r.height]; })()")
        return r[0] + (x + 0.5) * r[2] / 640, r[1] + (y + 0.5) * r[3] / 480

    def click(self, x, y):
        px, py = self.point(x, y)
        self.browser.call("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": px, "y": py})
        for kind in ("mousePressed", "mouseReleased"):
            self.browser.call("Input.dispatchMouseEvent",
                              {"type": kind, "x": px, "y": py, "button": "left", "buttons": 1, "clickCount": 1})
            time.sleep(0.03)

    def tap_at(self, px, py):
        self.browser.call("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": px, "y": py}]})
        time.sleep(0.03)
        self.browser.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        time.sleep(0.03)

    def tap(self, x, y):
        self.tap_at(*self.point(x, y))

    def tap_digit(self, label):
        r = self.browser.evaluate(
            "(() => { const b = [...document.querySelectorAll('#digits button')].find(b => b.textContent === %r);"
            " const r = b.getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2]; })()" % label)
        self.tap_at(*r)

    def type(self, text):
        for ch in text:
            key, code, vk = KEYS.get(ch, (ch, "Digit" + ch if ch.isdigit() else "", ord(ch.upper())))
            for kind in ("keyDown", "keyUp"):
                params = {"type": kind, "key": key, "code": code, "windowsVirtualKeyCode": vk}
                if kind == "keyDown":
                    params["text"] = ch
                self.browser.call("Input.dispatchKeyEvent", params)
            time.sleep(0.03)

    def frames(self):
        return self.browser.evaluate("Module.framesShown")

    def settle(self, changed_from=None, quiet=0.4, timeout=15):
        """Waits until the canvas has not changed for a while; with changed_from (a count of
        frames shown), first until it has changed at all, as the game may play a tune first."""
        end = time.monotonic() + timeout
        if changed_from is not None:
            self.browser.wait_for(f"Module.framesShown !== {changed_from}", timeout, "a change on the canvas")
        last = self.frames()
        since = time.monotonic()
        while time.monotonic() < end:
            time.sleep(0.05)
            now = self.frames()
            if now != last:
                last, since = now, time.monotonic()
            elif time.monotonic() - since >= quiet:
                return
        raise TimeoutError("the canvas never came to rest")

    def act(self, action, *args):
        """Does something that changes the picture and waits until the picture rests again."""
        before = self.frames()
        action(*args)
        self.settle(changed_from=before)

    def shot(self, name):
        s = Shot(name, self.browser.evaluate(SHOT))
        self.shots.append(s)
        return s

    def wait_for_icon(self, before, timeout=15):
        """The first shot whose playfield differs from `before`, the box of the difference, and
        the monotonic time at which it was seen."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            s = Shot("icon", self.browser.evaluate(SHOT))
            if difference_box(before.pixels, s.pixels, PLAYFIELD_BOTTOM):
                seen = time.monotonic()
                self.settle(quiet=0.2)
                s = self.shot("icon")
                return s, difference_box(before.pixels, s.pixels, PLAYFIELD_BOTTOM), seen
            time.sleep(0.05)
        raise TimeoutError("no icon came")

    def catch_icon(self, before, tap=False):
        """Waits for the icon, catches it in its middle and returns the shots of both."""
        icon, box, _ = self.wait_for_icon(before)
        self.act(self.tap if tap else self.click, *middle(box))
        return icon, self.shot_unlike(icon, "problem")

    def shot_unlike(self, old, name, timeout=15):
        """The picture once it differs from `old` and has come to rest. The canvas may rest for
        a while before the change waited for: during the catch sound (0.44 s) nothing is drawn,
        and a slow machine can make that stretch look like the end."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if Shot(name, self.browser.evaluate(SHOT)).pixels != old.pixels:
                self.settle()
                break
            time.sleep(0.05)
        return self.shot(name)

    def open_settings(self, name):
        self.act(self.click, *SETTINGS_BUTTON)
        return self.shot(name)

    def log_lines(self):
        entries = self.browser.evaluate("Module.inputLog")
        return ["%d %d %d %d %s" % (t, kind, x, y, bytes(key).hex() or "-") for t, kind, x, y, key in entries]

    def stored_settings(self):
        return self.browser.evaluate("localStorage.getItem('wuppika.set')")

    def close(self):
        self.browser.close()


def difference_box(a, b, rows):
    xs, ys = [], []
    for y in range(rows):
        row = y * 640
        if a[row:row + 640] == b[row:row + 640]:
            continue
        cols = [x for x in range(640) if a[row + x] != b[row + x]]
        xs += [cols[0], cols[-1]]
        ys.append(y)
    return (min(xs), min(ys), max(xs), max(ys)) if ys else None


class Check:
    def __init__(self, args):
        self.args = args
        self.failures = []
        self.passed = 0

    def expect(self, ok, what):
        if ok:
            self.passed += 1
            print("ok:", what)
        else:
            self.failures.append(what)
            print("FAILED:", what)

    def compare(self, page, settings_bytes, what):
        """Every shot of the page against the headless host's surface at the same game time."""
        with tempfile.TemporaryDirectory(prefix="wuppika-web-test-") as scratch:
            log = os.path.join(scratch, "input.log")
            with open(log, "w") as f:
                f.write("\n".join(page.log_lines()) + "\n")
            settings = os.path.join(scratch, "start.set")
            with open(settings, "wb") as f:
                f.write(settings_bytes)
            out = os.path.join(scratch, "expected")
            subprocess.run([self.args.expected, self.args.run, settings, str(SEED), log, out]
                           + [str(s.t) for s in page.shots], check=True, timeout=120)
            for s in page.shots:
                with open(os.path.join(out, f"{s.t}.raw"), "rb") as f:
                    want = f.read()
                wrong = sum(1 for a, b in zip(want, s.pixels) if a != b) if len(want) == len(s.pixels) else -1
                self.expect(wrong == 0, f"{what}: the canvas shows the headless surface at {s.name} "
                                        f"(game time {s.t} us, {wrong} pixels differ)")


def delivered_settings(args):
    with open(os.path.join(args.run, "wuppika.set"), "rb") as f:
        return f.read()


def play_with_the_mouse(check, url, args):
    with Page(url) as page:
        first, game = page.past_intro(shoot_intro=True)
        print(f"first frame {first:.0f} ms after the page's start")
        icon, problem = page.catch_icon(game)
        check.expect(problem.pixels != icon.pixels, "catching the icon shows a problem")
        pieces = page.browser.evaluate("Module.audioPieces || 0")
        state = page.browser.evaluate("Module.audio && Module.audio.state")
        check.expect(pieces > 0 and state == "running",
                     f"the clicks sound through Web Audio ({pieces} pieces scheduled, context {state})")
        page.act(page.type, "7\r")
        answer = page.shot("answer")
        check.expect(answer.pixels != problem.pixels, "the answer is judged on the screen")
        check.compare(page, delivered_settings(args), "mouse")


def play_with_touch(check, url, args):
    with Page(url, touch=True) as page:
        _, game = page.past_intro(tap=True)
        digits = page.browser.evaluate("getComputedStyle(document.getElementById('digits')).display")
        check.expect(digits != "none", "a touch shows the digit row")
        icon, problem = page.catch_icon(game, tap=True)
        check.expect(problem.pixels != icon.pixels, "tapping the icon shows a problem")
        page.tap_digit("1")
        page.tap_digit("2")
        page.tap_digit("\u2190")
        page.act(page.tap_digit, "7")
        typed = page.shot("digits typed")
        page.act(page.tap_digit, "OK")
        answer = page.shot("answer")
        check.expect(answer.pixels != typed.pixels, "OK on the digit row ends the answer")
        keys = [line.split()[4] for line in page.log_lines() if line.split()[1] == "2"]
        check.expect(keys == ["31", "32", "08", "37", "0d"], f"the digit row typed 1, 2, back, 7, OK ({keys})")
        check.compare(page, delivered_settings(args), "touch")
        page.type("5")
        digits = page.browser.evaluate("getComputedStyle(document.getElementById('digits')).display")
        check.expect(digits == "none", "a key typed on a keyboard hides the digit row")


def switch_plus_off(page):
    """In the settings dialog: the addition switched off, then Enter closes it (and saves)."""
    page.open_settings("dialog")
    page.act(page.click, *PLUS_MARK)
    page.shot("plus switched off")
    page.act(page.type, "\r")


def middle(box):
    return (box[0] + box[2]) // 2, (box[1] + box[3]) // 2


def settings_survive_a_reload(check, url, args):
    with Page(url) as page:
        page.past_intro()
        switch_plus_off(page)
        stored = page.stored_settings()
        delivered = delivered_settings(args)
        expected = delivered.replace(b"+-*:", b"-*:")
        check.expect(stored is not None and stored.encode("latin-1") == expected,
                     f"closing the dialog stores the settings ({stored!r})")
        check.compare(page, delivered, "settings dialog")

        page.shots = []
        page.browser.evaluate("Module.inputLog.length = 0")
        page.reload()
        page.settle()
        page.act(page.click, 320, 240)
        page.open_settings("dialog after the reload")
        check.compare(page, expected, "after the reload")


def silent_and_hidden(check, url, args):
    """Without Web Audio the game plays silent on the same timing; a hidden page's game time
    stands still and goes on where it was when the page is shown again."""
    with Page(url, before_load=NO_AUDIO) as page:
        _, game = page.past_intro()
        page.browser.hide_for(3)
        shown = time.monotonic()
        _, box, seen = page.wait_for_icon(game)
        # The icon comes two seconds of game time after the game screen; most of them were still
        # to come when the page was hidden.
        check.expect(seen - shown >= 1.0, f"a hidden page's game resumes where it was "
                                          f"(the icon came {seen - shown:.1f} s after the page was shown again)")
        page.act(page.click, *middle(box))
        page.shot("problem")
        check.expect(page.browser.evaluate("!Module.audio"), "the page has no sound")
        check.compare(page, delivered_settings(args), "silent and hidden")


def without_storage(check, url, args):
    """A browser that refuses its storage: the page says so, and the settings hold for this visit."""
    with Page(url, before_load=NO_STORAGE) as page:
        page.past_intro()
        text = page.browser.evaluate("document.getElementById('storage').offsetHeight > 0 && "
                                     "document.getElementById('storage').textContent")
        check.expect(bool(text) and "nicht gespeichert" in text, f"the page says the settings are not kept ({text!r})")
        switch_plus_off(page)
        page.open_settings("dialog opened again")
        check.compare(page, delivered_settings(args), "without storage")


def without_webassembly(check, url, args):
    with Page(url, before_load=NO_WEBASSEMBLY) as page:
        page.open(wait=False)
        text = page.browser.wait_for("document.getElementById('notice').offsetHeight > 0 && "
                                     "document.getElementById('noticeText').textContent", 10, "the notice")
        check.expect("WebAssembly" in text, f"without WebAssembly the page says why it cannot play ({text!r})")


def from_a_local_copy(check, url, args):
    """The folder opened from the disk, without any server, plays the same game."""
    local = "file://" + os.path.abspath(args.site) + "/"
    with Page(local) as page:
        _, game = page.past_intro()
        icon, problem = page.catch_icon(game)
        check.expect(problem.pixels != icon.pixels, "a copy opened from the disk plays")
        check.compare(page, delivered_settings(args), "local copy")


def fitted_width(w, h):
    """The desktop's rule: whole multiples where they fill most of the stage, else the largest 4:3."""
    largest = min(w, h * 640 // 480)
    scale = min(w // 640, h // 480)
    return scale * 640 if scale >= 1 and scale * 640 >= 0.85 * largest else largest


def scaling_and_full_screen(check, url, args):
    with Page(url) as page:
        page.open()
        for width, height in ((1400, 1100), (1000, 700), (700, 500)):
            page.browser.call("Emulation.setDeviceMetricsOverride",
                              {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
            time.sleep(0.3)
            stage, screen = page.browser.evaluate(
                "[document.getElementById('stage'), Module.canvas].map(e => {"
                " const r = e.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })")
            want = fitted_width(math.floor(stage[2]), math.floor(stage[3]))
            centred = (abs(screen[0] - stage[0] - (stage[2] - screen[2]) / 2) <= 1
                       and abs(screen[1] - stage[1] - (stage[3] - screen[3]) / 2) <= 1)
            check.expect(screen[2] == want and screen[3] == want * 3 // 4 and centred,
                         f"at {width}x{height} the picture is {screen[2]}x{screen[3]}, centred: {centred} "
                         f"(wanted {want} wide)")
        page.browser.call("Input.dispatchKeyEvent", {"type": "keyDown", "key": "Enter", "code": "Enter",
                                                     "windowsVirtualKeyCode": 13, "modifiers": 1})
        page.browser.call("Input.dispatchKeyEvent", {"type": "keyUp", "key": "Enter", "code": "Enter",
                                                     "windowsVirtualKeyCode": 13, "modifiers": 1})
        full = page.browser.wait_for("document.fullscreenElement && document.fullscreenElement.id", 5,
                                     "full screen")
        check.expect(full == "game", f"Alt+Enter shows the game full screen ({full})")
        page.browser.evaluate("document.exitFullscreen()", await_promise=True)
        button = page.browser.evaluate("(() => { const r = document.getElementById('fullscreen')"
                                       ".getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2]; })()")
        for kind in ("mousePressed", "mouseReleased"):
            page.browser.call("Input.dispatchMouseEvent", {"type": kind, "x": button[0], "y": button[1],
                                                           "button": "left", "buttons": 1, "clickCount": 1})
        full = page.browser.wait_for("document.fullscreenElement && document.fullscreenElement.id", 5,
                                     "full screen by the button")
        check.expect(full == "game", f"the page's button shows the game full screen ({full})")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--site", required=True, help="the built site folder")
    parser.add_argument("--expected", required=True, help="the wuppika_web_expected program")
    parser.add_argument("--run", required=True, help="the native run folder with the delivered files")
    args = parser.parse_args()
    server = Server(args.site)
    check = Check(args)
    try:
        for scenario in (play_with_the_mouse, play_with_touch, settings_survive_a_reload, silent_and_hidden,
                         without_storage, without_webassembly, from_a_local_copy, scaling_and_full_screen):
            print(f"--- {scenario.__name__}")
            try:
                scenario(check, server.url, args)
            except (TimeoutError, RuntimeError, subprocess.SubprocessError) as e:
                check.expect(False, f"{scenario.__name__}: {e}")
    finally:
        server.close()
    print(f"{check.passed} passed, {len(check.failures)} failed")
    return 1 if check.failures else 0


if __name__ == "__main__":
    sys.exit(main())
