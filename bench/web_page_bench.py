#!/usr/bin/env python3
"""The web page's costs in Debian's chromium, headless: the first frame after the page's start,
the CPU share of an idle introduction screen (all of chromium's processes), the compressed size of
the WebAssembly and its loader, and how late the page's sound comes."""
import argparse
import functools
import gzip
import http.server
import os
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from cdp import Browser  # noqa: E402
from page import Page  # noqa: E402


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

    def log_message(self, *args):
        pass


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


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--site", required=True)
    parser.add_argument("--seconds", type=float, default=20)
    args = parser.parse_args()
    for name in ("index.wasm", "index.js"):
        with open(os.path.join(args.site, name), "rb") as f:
            data = f.read()
        print(f"{name}: {len(data)} bytes, {len(gzip.compress(data, 9))} compressed")
    httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(QuietHandler, directory=args.site))
    threading.Thread(target=httpd.serve_forever, daemon=True).start()
    browser = Browser()
    try:
        browser.navigate(f"http://127.0.0.1:{httpd.server_address[1]}/index.html")
        browser.wait_for("window.Module && Module.firstFrameAt", 20, "the first frame")
        print(f"first frame: {browser.evaluate('Module.firstFrameAt'):.0f} ms after the page's start")
        time.sleep(2)
        before, start = process_tree_cpu_seconds(browser.proc.pid), time.monotonic()
        time.sleep(args.seconds)
        used, spent = process_tree_cpu_seconds(browser.proc.pid) - before, time.monotonic() - start
        print(f"idle introduction: {100 * used / spent:.2f}% of one core over {spent:.0f} s")
    finally:
        browser.close()
    try:
        sound_lateness(f"http://127.0.0.1:{httpd.server_address[1]}/")
    finally:
        httpd.shutdown()


if __name__ == "__main__":
    main()
