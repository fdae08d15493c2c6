"""The web page played in a browser, whichever drives it (cdp.Browser for chromium, webdriver.Browser
for Firefox and WebKit): a game with a fixed seed, its pictures read off the canvas, and every
picture compared with the headless host's surface for the same input, replayed from the page's own
log by wuppika_web_expected."""
import base64
import functools
import http.server
import os
import subprocess
import tempfile
import threading
import time

SEED = 36000
PALETTE = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
           0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF]
SETTINGS_BUTTON = (187, 463)
PLUS_MARK = (65, 128)
PLAYFIELD_BOTTOM = 410  # the icons come above the control panel

# The canvas as palette indices (255 for a colour outside the palette), with the game time of
# the surface it shows, read in one go so that both belong together.
SHOT = """(() => {
  const d = new Uint32Array(Module.screenContext.getImageData(0, 0, 640, 480).data.buffer);
  // Pixels as little-endian RGBA words, opaque.
  const palette = new Map(%s.map((rgb, i) => [(0xFF000000 | ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | (rgb >>> 16)) >>> 0, i]));
  const out = new Uint8Array(640 * 480);
  for (let i = 0; i < out.length; ++i) {
    const v = palette.get(d[i]);
    out[i] = v === undefined ? 255 : v;
  }
  let s = "";
  for (let i = 0; i < out.length; i += 8192) s += String.fromCharCode.apply(null, out.subarray(i, i + 8192));
  return {t: Module.shownAt, frames: Module.framesShown, pixels: btoa(s)};
})()""" % PALETTE


class Server:
    """The built site on a free port of 127.0.0.1; stop() ends it, as a school's server may go."""

    def __init__(self, site):
        handler = functools.partial(QuietHandler, directory=site)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}/"
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def close(self):
        if self.httpd:
            self.httpd.shutdown()
            self.httpd.server_close()
            self.httpd = None


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".webmanifest": "application/manifest+json"}

    def log_message(self, *args):
        pass


class Shot:
    def __init__(self, name, value):
        self.name = name
        self.t = int(value["t"])
        self.frames = value["frames"]
        self.pixels = base64.b64decode(value["pixels"])


class Page:
    """One browser with a fresh profile, playing the page."""

    def __init__(self, browser, url, query=""):
        self.browser = browser
        self.url = url
        self.query = query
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
        self.browser.navigate(self.url + f"index.html?seed={SEED}&log=1{self.query}")
        if not wait:
            return None
        self.browser.wait_for("window.Module && Module.firstFrameAt", 20, "the first frame")
        return self.browser.evaluate("Module.firstFrameAt")

    def reload(self):
        self.browser.evaluate("(window.beforeReload = true, setTimeout(() => location.reload(), 0))")
        self.browser.wait_for("!window.beforeReload && window.Module && Module.firstFrameAt", 20,
                              "the first frame after the reload")

    def point(self, x, y):
        """The page point (CSS pixels) at the middle of a surface pixel."""
        r = self.browser.evaluate("(() => { const r = Module.canvas.getBoundingClientRect();"
                                  " return [r.left, r.top, r.width, r.height]; })()")
        return r[0] + (x + 0.5) * r[2] / 640, r[1] + (y + 0.5) * r[3] / 480

    def element_box(self, selector):
        """Left, top, width and height of the first element the selector finds, in CSS pixels."""
        return self.browser.evaluate("(() => { const r = document.querySelector(%r).getBoundingClientRect();"
                                     " return [r.left, r.top, r.width, r.height]; })()" % selector)

    def click(self, x, y):
        self.browser.click_at(*self.point(x, y))

    def tap(self, x, y):
        self.browser.tap_at(*self.point(x, y))

    def tap_element(self, selector):
        left, top, width, height = self.element_box(selector)
        self.browser.tap_at(left + width / 2, top + height / 2)

    def tap_digit(self, label):
        self.tap_element("#digits button[data-key='%s']" % {"\u2190": "10", "OK": "11"}.get(label, label))

    def type(self, text):
        for ch in text:
            self.browser.press_key(ch)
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

    def changed_shots(self, since, name, timeout=15):
        """Each picture the canvas shows after the shot `since`, read only when it has changed: a
        read costs the page's thread some milliseconds, which it needs for its sound."""
        end = time.monotonic() + timeout
        frames = since.frames
        while time.monotonic() < end:
            if self.frames() == frames:
                time.sleep(0.02)
                continue
            s = Shot(name, self.browser.evaluate(SHOT))
            frames = s.frames
            yield s

    def wait_for_icon(self, before, timeout=15):
        """The first shot whose playfield differs from `before`, the box of the difference, and
        the monotonic time at which it was seen."""
        for s in self.changed_shots(before, "icon", timeout):
            if difference_box(before.pixels, s.pixels, PLAYFIELD_BOTTOM):
                seen = time.monotonic()
                self.settle(quiet=0.2)
                s = self.shot("icon")
                return s, difference_box(before.pixels, s.pixels, PLAYFIELD_BOTTOM), seen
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
        for s in self.changed_shots(old, name, timeout):
            if s.pixels != old.pixels:
                self.settle()
                break
        return self.shot(name)

    def open_settings(self, name):
        self.act(self.click, *SETTINGS_BUTTON)
        return self.shot(name)

    def log_lines(self):
        entries = self.browser.evaluate("Module.inputLog")
        return ["%d %d %d %d %s" % (t, kind, x, y, bytes(key).hex() or "-") for t, kind, x, y, key in entries]

    def stored_settings(self, key="wuppika.set"):
        return self.browser.evaluate("localStorage.getItem(%r)" % key)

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


def middle(box):
    return (box[0] + box[2]) // 2, (box[1] + box[3]) // 2


def delivered_settings(args):
    with open(os.path.join(args.run, "wuppika.set"), "rb") as f:
        return f.read()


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

    def run(self, scenarios, *args):
        """Each scenario in turn; one that times out or whose browser fails counts as failed."""
        for scenario in scenarios:
            print(f"--- {scenario.__name__}")
            try:
                scenario(self, *args)
            except (TimeoutError, RuntimeError, OSError, subprocess.SubprocessError) as e:
                self.expect(False, f"{scenario.__name__}: {e}")
        print(f"{self.passed} passed, {len(self.failures)} failed")
        return 1 if self.failures else 0
