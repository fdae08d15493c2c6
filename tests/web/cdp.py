"""A small Chrome DevTools Protocol client over a pipe: Debian's chromium, headless (or in a window
on the display the environment names), no network."""
import json
import os
import subprocess
import tempfile
import time

from services import poll


# Keys the page's tests type, as the protocol wants them: key, code and Windows key code.
KEYS = {"\r": ("Enter", "Enter", 13)}


class Browser:
    """One chromium with a fresh profile, driven over --remote-debugging-pipe: headless and muted,
    or with headed=True in a window that sounds (through whatever PULSE_SERVER the environment
    names)."""

    def __init__(self, binary="chromium", width=1280, height=1024, touch=False, headed=False, env=None):
        self.profile = tempfile.TemporaryDirectory(prefix="wuppika-chromium-")
        to_child_r, self._to_child = os.pipe()
        self._from_child, from_child_w = os.pipe()

        def wire():
            # chromium reads the protocol on fd 3 and answers on fd 4; moved out of the way first,
            # in case a pipe end already sits on 3 or 4
            high_r, high_w = os.dup(to_child_r), os.dup(from_child_w)
            os.dup2(high_r, 3)
            os.dup2(high_w, 4)

        args = [binary, "--remote-debugging-pipe", "--no-first-run", "--no-default-browser-check",
                "--disable-gpu", "--password-store=basic", f"--user-data-dir={self.profile.name}",
                f"--window-size={width},{height}", "about:blank"]
        if not headed:
            args[1:1] = ["--headless=new", "--mute-audio"]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")  # chromium refuses to start its sandbox as root
        self.proc = subprocess.Popen(args, close_fds=False, preexec_fn=wire, env=env,
                                     stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        os.close(to_child_r)
        os.close(from_child_w)
        self._buffer = b""
        self._next_id = 0
        self.events = []
        self.session = None
        self.target = self.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        self.session = self.call("Target.attachToTarget", {"targetId": self.target, "flatten": True})["sessionId"]
        self.call("Page.enable")
        self.call("Runtime.enable")
        if touch:
            self.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
            self.call("Emulation.setEmitTouchEventsForMouse", {"enabled": True, "configuration": "mobile"})

    def _read_message(self):
        while b"\0" not in self._buffer:
            chunk = os.read(self._from_child, 1 << 20)
            if not chunk:
                raise RuntimeError("chromium closed its protocol pipe")
            self._buffer += chunk
        message, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(message)

    def call(self, method, params=None, session=True):
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params or {}}
        if session and self.session:
            message["sessionId"] = self.session
        os.write(self._to_child, json.dumps(message).encode() + b"\0")
        while True:
            reply = self._read_message()
            if reply.get("id") == self._next_id:
                if "error" in reply:
                    raise RuntimeError(f"{method}: {reply['error']}")
                return reply.get("result", {})
            self.events.append(reply)

    def evaluate(self, expression, await_promise=False):
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": await_promise})
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def wait_for(self, expression, timeout=20.0, what=None):
        """Polls a page expression until it is truthy; returns its value."""
        return poll(self.evaluate, expression, timeout, what)

    def before_each_load(self, script):
        """Runs the script in every page before the page's own scripts."""
        self.call("Page.addScriptToEvaluateOnNewDocument", {"source": script})

    def hide_for(self, seconds):
        """Another tab in front for a while, as when the player looks elsewhere."""
        other = self.call("Target.createTarget", {"url": "about:blank"}, session=False)["targetId"]
        time.sleep(seconds)
        self.call("Target.activateTarget", {"targetId": self.target}, session=False)
        self.call("Target.closeTarget", {"targetId": other}, session=False)

    def navigate(self, url):
        self.call("Page.navigate", {"url": url})

    def click_at(self, x, y):
        """A left click at a page point (CSS pixels)."""
        self.call("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": x, "y": y})
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent",
                      {"type": kind, "x": x, "y": y, "button": "left", "buttons": 1, "clickCount": 1})
            time.sleep(0.03)

    def touch(self, kind, points):
        """A touch event: kind touchStart, touchMove or touchEnd, with the fingers then down, each
        (x, y, id)."""
        self.call("Input.dispatchTouchEvent",
                  {"type": kind, "touchPoints": [{"x": x, "y": y, "id": i} for x, y, i in points]})

    def tap_at(self, x, y):
        """A finger down and up at a page point."""
        self.touch("touchStart", [(x, y, 0)])
        time.sleep(0.03)
        self.touch("touchEnd", [])
        time.sleep(0.03)

    def press_key(self, ch):
        key, code, vk = KEYS.get(ch, (ch, "Digit" + ch if ch.isdigit() else "", ord(ch.upper())))
        for kind in ("keyDown", "keyUp"):
            params = {"type": kind, "key": key, "code": code, "windowsVirtualKeyCode": vk}
            if kind == "keyDown":
                params["text"] = ch
            self.call("Input.dispatchKeyEvent", params)

    def close(self):
        try:
            self.call("Browser.close", session=False)
        except (RuntimeError, OSError):
            pass
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        os.close(self._to_child)
        os.close(self._from_child)
        self.profile.cleanup()
