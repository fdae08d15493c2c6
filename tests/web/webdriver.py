"""A small W3C WebDriver client for the browsers that are not chromium: Firefox ESR through its own
Marionette protocol (no geckodriver is needed) and WebKitGTK through WebKitWebDriver, each with a
fresh profile, in a window on the display the environment names. Same methods as cdp.Browser,
so the page's tests drive either."""
import http.client
import json
import os
import shutil
import socket
import subprocess
import tempfile
import time

from services import poll, stop

# W3C key values for the keys the tests type.
KEYS = {"\r": "\ue007"}

# Each operation: the HTTP method and path below /session/{id}, and Marionette's command name.
OPERATIONS = {
    "navigate": ("POST", "/url", "WebDriver:Navigate"),
    "execute": ("POST", "/execute/sync", "WebDriver:ExecuteScript"),
    "execute_async": ("POST", "/execute/async", "WebDriver:ExecuteAsyncScript"),
    "actions": ("POST", "/actions", "WebDriver:PerformActions"),
    "release": ("DELETE", "/actions", "WebDriver:ReleaseActions"),
    "end": ("DELETE", "", "WebDriver:DeleteSession"),
}

# Firefox asks no network for anything: every address but this machine's goes to a port where
# nothing listens, and the services that would call home are off.
FIREFOX_PREFS = {
    "marionette.port": 0,
    "network.proxy.type": 1,
    "network.proxy.http": "127.0.0.1",
    "network.proxy.http_port": 9,
    "network.proxy.ssl": "127.0.0.1",
    "network.proxy.ssl_port": 9,
    "network.proxy.no_proxies_on": "127.0.0.1, localhost",
    "network.proxy.allow_hijacking_localhost": False,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "app.update.disabledForTesting": True,
    "app.normandy.enabled": False,
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "browser.aboutwelcome.enabled": False,
    "browser.safebrowsing.malware.enabled": False,
    "browser.safebrowsing.phishing.enabled": False,
    "browser.safebrowsing.downloads.enabled": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "datareporting.healthreport.uploadEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "extensions.update.enabled": False,
    "dom.push.enabled": False,
}

MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"


def free_port():
    """A port the system has just handed out and let go again, for a driver that must be told one."""
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Marionette:
    """Firefox's remote protocol: length-prefixed JSON over TCP."""

    def __init__(self, port):
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=60)
        self.buffer = b""
        self.next_id = 0
        self.read()  # the server's greeting

    def read(self):
        while b":" not in self.buffer:
            self.buffer += self.receive()
        length, rest = self.buffer.split(b":", 1)
        while len(rest) < int(length):
            rest += self.receive()
        self.buffer = rest[int(length):]
        return json.loads(rest[:int(length)])

    def receive(self):
        chunk = self.sock.recv(1 << 20)
        if not chunk:
            raise RuntimeError("Firefox closed its Marionette connection")
        return chunk

    def send(self, name, params):
        self.next_id += 1
        data = json.dumps([0, self.next_id, name, params]).encode()
        self.sock.sendall(str(len(data)).encode() + b":" + data)
        while True:
            reply = self.read()
            if reply[0] == 1 and reply[1] == self.next_id:
                if reply[2]:
                    raise RuntimeError(f"{name}: {reply[2].get('message', reply[2])}")
                result = reply[3]
                return result.get("value", result) if isinstance(result, dict) else result

    def close(self):
        self.sock.close()


class Http:
    """WebKitWebDriver's HTTP protocol."""

    def __init__(self, port):
        self.port = port

    def send(self, method, path, params=None):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=120)
        body = json.dumps(params if params is not None else {}) if method == "POST" else None
        connection.request(method, path, body, {"Content-Type": "application/json"})
        reply = json.loads(connection.getresponse().read() or b"{}")
        connection.close()
        value = reply.get("value")
        if isinstance(value, dict) and "error" in value:
            raise RuntimeError(f"{path}: {value['error']}: {value.get('message')}")
        return value


class Browser:
    """Firefox ESR (kind "firefox") or WebKitGTK's MiniBrowser (kind "webkit"), driven by WebDriver."""

    def __init__(self, kind, env, width=1280, height=1000):
        self.kind = kind
        self.profile = tempfile.mkdtemp(prefix=f"wuppika-{kind}-")
        self.log = open(os.path.join(self.profile, "browser.log"), "w")
        if kind == "firefox":
            self.start_firefox(env)
        else:
            self.start_webkit(env)
        try:
            self.execute("window.resizeTo(%d, %d)" % (width, height))
        except RuntimeError:
            pass  # a window the browser will not resize keeps its size

    def start_firefox(self, env):
        with open(os.path.join(self.profile, "user.js"), "w") as f:
            for name, value in FIREFOX_PREFS.items():
                f.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
        self.proc = subprocess.Popen(["firefox-esr", "--marionette", "--no-remote", "--profile", self.profile,
                                      "about:blank"], env=env, stdin=subprocess.DEVNULL, stdout=self.log,
                                     stderr=self.log)
        port_file = os.path.join(self.profile, "MarionetteActivePort")
        end = time.monotonic() + 60
        while not os.path.exists(port_file) or not open(port_file).read().strip():
            if time.monotonic() > end or self.proc.poll() is not None:
                raise RuntimeError("Firefox did not open Marionette")
            time.sleep(0.1)
        self.wire = Marionette(int(open(port_file).read()))
        self.wire.send("WebDriver:NewSession", {"capabilities": {"alwaysMatch": {"acceptInsecureCerts": True}}})

    def start_webkit(self, env):
        for _ in range(5):
            port = free_port()
            self.proc = subprocess.Popen(["WebKitWebDriver", f"--port={port}"], env=env, stdin=subprocess.DEVNULL,
                                         stdout=self.log, stderr=self.log)
            self.wire = Http(port)
            end = time.monotonic() + 10
            while time.monotonic() < end and self.proc.poll() is None:
                try:
                    self.wire.send("GET", "/status")
                    break
                except OSError:
                    time.sleep(0.1)
            if self.proc.poll() is None:
                break
        options = {"binary": MINIBROWSER, "args": ["--automation"]}
        reply = self.wire.send("POST", "/session", {"capabilities": {"alwaysMatch": {
            "webkitgtk:browserOptions": options}}})
        self.session = reply["sessionId"]

    def command(self, operation, params=None):
        method, path, name = OPERATIONS[operation]
        if self.kind == "firefox":
            return self.wire.send(name, params or {})
        return self.wire.send(method, f"/session/{self.session}{path}", params)

    def execute(self, script):
        return self.command("execute", {"script": script, "args": []})

    def evaluate(self, expression, await_promise=False):
        if not await_promise:
            return self.execute("return (%s);" % expression)
        return self.command("execute_async", {"script": "const done = arguments[arguments.length - 1];"
                                                        " Promise.resolve(%s).then(done);" % expression, "args": []})

    def wait_for(self, expression, timeout=20.0, what=None):
        """Polls a page expression until it is truthy; returns its value."""
        return poll(self.evaluate, expression, timeout, what)

    def navigate(self, url):
        self.command("navigate", {"url": url})

    def pointer(self, kind, x, y):
        """A press and release of a mouse button or a finger at a page point (CSS pixels)."""
        steps = [{"type": "pointerMove", "x": round(x), "y": round(y), "origin": "viewport", "duration": 0},
                 {"type": "pointerDown", "button": 0}, {"type": "pause", "duration": 30},
                 {"type": "pointerUp", "button": 0}]
        self.command("actions", {"actions": [{"type": "pointer", "id": kind, "parameters": {"pointerType": kind},
                                              "actions": steps}]})
        self.command("release")

    def click_at(self, x, y):
        self.pointer("mouse", x, y)

    def tap_at(self, x, y):
        self.pointer("touch", x, y)

    def press_key(self, ch):
        key = KEYS.get(ch, ch)
        self.command("actions", {"actions": [{"type": "key", "id": "keyboard", "actions": [
            {"type": "keyDown", "value": key}, {"type": "keyUp", "value": key}]}]})

    def close(self):
        try:
            self.command("end")
        except (RuntimeError, OSError):
            pass
        if self.kind == "firefox":
            self.wire.close()
        stop(self.proc)
        self.log.close()
        shutil.rmtree(self.profile, ignore_errors=True)
