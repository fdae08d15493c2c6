#!/usr/bin/env python3
"""The web page in Debian's chromium, headless, served on 127.0.0.1: a game with a fixed seed is
played with the mouse, with touch and the digit row, and through the settings dialog and a reload;
every picture the canvas shows is compared pixel for pixel with the headless host's surface for the
same input, replayed from the page's own log by wuppika_web_expected."""
import argparse
import base64
import functools
import http.server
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

    def __init__(self, url, touch=False):
        self.browser = Browser(touch=touch)
        self.url = url
        self.shots = []

    def open(self):
        self.browser.navigate(self.url + f"index.html?seed={SEED}&log=1")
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

    def settle(self, quiet=0.4, timeout=15):
        """Waits until the canvas has not changed for a while."""
        end = time.monotonic() + timeout
        last = self.browser.evaluate("Module.framesShown")
        since = time.monotonic()
        while time.monotonic() < end:
            time.sleep(0.05)
            now = self.browser.evaluate("Module.framesShown")
            if now != last:
                last, since = now, time.monotonic()
            elif time.monotonic() - since >= quiet:
                return
        raise TimeoutError("the canvas never came to rest")

    def shot(self, name):
        s = Shot(name, self.browser.evaluate(SHOT))
        self.shots.append(s)
        return s

    def wait_for_icon(self, before, timeout=15):
        """The first shot whose playfield differs from `before`, and the box of the difference."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            s = Shot("icon", self.browser.evaluate(SHOT))
            box = difference_box(before.pixels, s.pixels, PLAYFIELD_BOTTOM)
            if box:
                self.settle(quiet=0.2)
                s = self.shot("icon")
                return s, difference_box(before.pixels, s.pixels, PLAYFIELD_BOTTOM)
            time.sleep(0.05)
        raise TimeoutError("no icon came")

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
    page = Page(url)
    try:
        first = page.open()
        print(f"first frame {first:.0f} ms after the page's start")
        page.settle()
        page.shot("intro")
        page.click(320, 240)
        page.settle()
        game = page.shot("game screen")
        icon, box = page.wait_for_icon(game)
        check.expect(box is not None, f"an icon came at {box}")
        page.click((box[0] + box[2]) // 2, (box[1] + box[3]) // 2)
        page.settle()
        problem = page.shot("problem")
        check.expect(problem.pixels != icon.pixels, "catching the icon shows a problem")
        page.type("7\r")
        # The verdict comes with a tune, during which the canvas rests too.
        page.settle(quiet=1.5)
        answer = page.shot("answer")
        check.expect(answer.pixels != problem.pixels, "the answer is judged on the screen")
        check.compare(page, delivered_settings(args), "mouse")
    finally:
        page.close()


def play_with_touch(check, url, args):
    page = Page(url, touch=True)
    try:
        page.open()
        page.settle()
        page.tap(320, 240)
        page.settle()
        game = page.shot("game screen")
        digits = page.browser.evaluate("getComputedStyle(document.getElementById('digits')).display")
        check.expect(digits != "none", "a touch shows the digit row")
        icon, box = page.wait_for_icon(game)
        page.tap((box[0] + box[2]) // 2, (box[1] + box[3]) // 2)
        page.settle()
        problem = page.shot("problem")
        check.expect(problem.pixels != icon.pixels, "tapping the icon shows a problem")
        page.tap_digit("1")
        page.tap_digit("2")
        page.tap_digit("\u2190")
        page.tap_digit("7")
        page.settle()
        typed = page.shot("digits typed")
        page.tap_digit("OK")
        page.settle(quiet=1.5)
        answer = page.shot("answer")
        check.expect(answer.pixels != typed.pixels, "OK on the digit row ends the answer")
        keys = [line.split()[4] for line in page.log_lines() if line.split()[1] == "2"]
        check.expect(keys == ["31", "32", "08", "37", "0d"], f"the digit row typed 1, 2, back, 7, OK ({keys})")
        check.compare(page, delivered_settings(args), "touch")
    finally:
        page.close()


def settings_survive_a_reload(check, url, args):
    page = Page(url)
    try:
        page.open()
        page.settle()
        page.click(320, 240)
        page.settle()
        page.click(*SETTINGS_BUTTON)
        page.settle()
        page.shot("dialog")
        page.click(*PLUS_MARK)
        page.settle()
        page.shot("plus switched off")
        page.type("\r")
        page.settle()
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
        page.click(320, 240)
        page.settle()
        page.click(*SETTINGS_BUTTON)
        page.settle()
        page.shot("dialog after the reload")
        check.compare(page, expected, "after the reload")
    finally:
        page.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--site", required=True, help="the built site folder")
    parser.add_argument("--expected", required=True, help="the wuppika_web_expected program")
    parser.add_argument("--run", required=True, help="the native run folder with the delivered files")
    args = parser.parse_args()
    server = Server(args.site)
    check = Check(args)
    try:
        for scenario in (play_with_the_mouse, play_with_touch, settings_survive_a_reload):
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
