#!/usr/bin/env python3
"""The web page's costs in Debian's chromium, headless: the first pixels of the game's picture on
the browser's own frames (its screencast, not the page's stamp), the CPU of all chromium's
processes over the resting introduction as the excess over about:blank in the same browser, the
bytes the page really fetches from its server, and how late the page's sound comes."""
import argparse
import base64
import functools
import gzip
import http.server
import os
import statistics
import struct
import sys
import threading
import time
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from cdp import Browser  # noqa: E402
from page import Page  # noqa: E402


class CountingHandler(http.server.SimpleHTTPRequestHandler):
    """Serves the site and counts every byte it sends, headers included, per path."""
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}
    sent = {}
    lock = threading.Lock()

    def log_message(self, *args):
        pass

    def setup(self):
        super().setup()
        handler, write = self, self.wfile.write

        def counted(data):
            with CountingHandler.lock:
                CountingHandler.sent[handler.path] = CountingHandler.sent.get(handler.path, 0) + len(data)
            return write(data)
        self.wfile.write = counted


def process_tree_cpu_seconds(root):
    """User and system CPU seconds of a process and all its descendants."""
    stats = {}
    for name in os.listdir("/proc"):
        if name.isdigit():
            try:
                with open(f"/proc/{name}/stat") as f:
                    stats[int(name)] = f.read().rsplit(")", 1)[1].split()
            except OSError:
                pass
    children = {}
    for pid, fields in stats.items():
        children.setdefault(int(fields[1]), []).append(pid)
    total, stack = 0, [root]
    while stack:
        pid = stack.pop()
        stack += children.get(pid, [])
        if pid in stats:
            total += int(stats[pid][11]) + int(stats[pid][12])
    return total / os.sysconf("SC_CLK_TCK")


def sound_lateness(url):
    """A catch and a wrong answer (additions within 100, answered 999): how many of the pieces of
    sound the page handed over had to be moved because their place had passed, and the longest gap
    such a move left inside a sound."""
    with Page(Browser(), url) as page:
        page.open()
        page.browser.evaluate("localStorage.setItem('wuppika.set', '2000\\r\\n3000\\r\\n+\\r\\n100\\r\\n')")
        page.reload()
        page.settle()
        _, game = page.past_intro()
        icon, problem = page.catch_icon(game)
        if problem.pixels == icon.pixels:
            raise RuntimeError("the catch showed no problem")
        page.act(page.type, "999\r")
        time.sleep(1.5)
        stats = page.browser.evaluate("Module.audioStats")
    print(f"sound of a catch and a wrong answer: {stats['pieces']} pieces, {stats['late']} late, "
          f"longest gap {stats['longestGapMs']:.1f} ms")


def png_rows(data):
    """The rows of an 8-bit RGB or RGBA PNG as bytes of pixels, and the bytes of one pixel."""
    pos, chunks, width, height, kind = 8, [], 0, 0, 2
    while pos < len(data):
        length, tag = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if tag == b"IHDR":
            width, height, _, kind = struct.unpack(">IIBB", body[:10])
        elif tag == b"IDAT":
            chunks.append(body)
        pos += 12 + length
    step = 4 if kind == 6 else 3
    raw, stride, rows, previous = zlib.decompress(b"".join(chunks)), width * step, [], bytearray(width * step)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind_of_filter, row = line[0], bytearray(line[1:])
        for i in range(stride):
            a = row[i - step] if i >= step else 0
            b = previous[i]
            c = previous[i - step] if i >= step else 0
            if kind_of_filter == 1:
                row[i] = (row[i] + a) & 255
            elif kind_of_filter == 2:
                row[i] = (row[i] + b) & 255
            elif kind_of_filter == 3:
                row[i] = (row[i] + (a + b) // 2) & 255
            elif kind_of_filter == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(row))
        previous = row
    return rows, step


def lit_share(frame, box):
    """The share of the box (x, y, w, h in frame pixels) that is neither black nor white (the
    page's background, and an empty page's)."""
    rows, step = png_rows(frame)
    x, y, w, h = box
    lit = total = 0
    for row in rows[y:y + h]:
        for i in range(x, min(x + w, len(row) // step)):
            total += 1
            rgb = row[i * step:i * step + 3]
            lit += any(rgb) and rgb != b"\xff\xff\xff"
    return lit / total if total else 0


def first_pixels(browser, url):
    """Loads the page with the browser's screencast on; the ms from the navigation's start until a
    frame shows the game's picture (a third of the canvas lit), and the page's own stamp."""
    browser.call("Page.startScreencast", {"format": "png", "maxWidth": 320, "maxHeight": 256})
    seen = len(browser.events)
    browser.navigate(url)
    frames, stamped, end = [], None, time.monotonic() + 20
    # Frames come until a second after the page stamped its first frame.
    while time.monotonic() < end and (stamped is None or time.monotonic() < stamped + 1):
        browser.evaluate("1")  # takes the events that came meanwhile
        for event in browser.events[seen:]:
            if event.get("method") == "Page.screencastFrame":
                p = event["params"]
                frames.append((p["metadata"], base64.b64decode(p["data"])))
                browser.call("Page.screencastFrameAck", {"sessionId": p["sessionId"]})
        seen = len(browser.events)
        if stamped is None and browser.evaluate("!!(window.Module && Module.firstFrameAt)"):
            stamped = time.monotonic()
        time.sleep(0.01)
    browser.call("Page.stopScreencast")
    origin = browser.evaluate("performance.timeOrigin") / 1000
    stamp = browser.evaluate("window.Module && Module.firstFrameAt")
    rect = browser.evaluate("(() => { const r = document.getElementById('screen').getBoundingClientRect();"
                            " return [r.x, r.y, r.width, r.height]; })()")
    for meta, frame in frames:
        width = struct.unpack(">I", frame[16:20])[0]
        scale = width / meta["deviceWidth"]
        box = tuple(int(v * scale) for v in rect)
        if lit_share(frame, box) > 1 / 3:
            return (meta["timestamp"] - origin) * 1000, stamp
    return None, stamp


def idle_cpu(browser, seconds):
    """The share of one core all of chromium's processes take over a stretch."""
    before, start = process_tree_cpu_seconds(browser.proc.pid), time.monotonic()
    time.sleep(seconds)
    return 100 * (process_tree_cpu_seconds(browser.proc.pid) - before) / (time.monotonic() - start)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--site", required=True)
    parser.add_argument("--seconds", type=float, default=10)
    parser.add_argument("--rounds", type=int, default=3)
    args = parser.parse_args()
    httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(CountingHandler, directory=args.site))
    threading.Thread(target=httpd.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{httpd.server_address[1]}/index.html"
    browser = Browser()
    try:
        shown, stamp = first_pixels(browser, url)
        fetched = dict(CountingHandler.sent)
        total = sum(fetched.values())
        print(f"bytes fetched: {total} ({', '.join(f'{p} {n}' for p, n in sorted(fetched.items()))})")
        if shown is None:
            print("first pixels: none within 20 s")
        else:
            print(f"first pixels: {shown:.0f} ms after the navigation's start (the page's own stamp: {stamp:.0f} ms)")
        packed = 0
        for path in fetched:
            name = os.path.join(args.site, path.lstrip("/").split("?")[0])
            if os.path.isfile(name):
                with open(name, "rb") as f:
                    packed += len(gzip.compress(f.read(), 9))
        print(f"  (a server that compresses would send about {packed} bytes of them)")
        # Rounds in turn, the page loaded afresh each time, so that the machine's other load falls
        # on both alike; the medians are compared.
        pages, blanks = [], []
        for _ in range(args.rounds):
            time.sleep(3)
            pages.append(idle_cpu(browser, args.seconds))
            browser.navigate("about:blank")
            time.sleep(3)
            blanks.append(idle_cpu(browser, args.seconds))
            browser.navigate(url)
        page, blank = statistics.median(pages), statistics.median(blanks)
        print(f"resting introduction: {page:.2f}% of one core, about:blank {blank:.2f}%, excess {page - blank:.2f}% "
              f"(medians of {args.rounds} rounds of {args.seconds:.0f} s: {' '.join(f'{v:.2f}' for v in pages)} "
              f"against {' '.join(f'{v:.2f}' for v in blanks)})")
    finally:
        browser.close()
    try:
        sound_lateness(f"http://127.0.0.1:{httpd.server_address[1]}/")
    finally:
        httpd.shutdown()


if __name__ == "__main__":
    main()
