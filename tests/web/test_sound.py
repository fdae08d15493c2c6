#!/usr/bin/env python3
"""What the web page really sounds like: a private pulseaudio server whose only sink is a null
sink, recorded with parec while the page plays in a window on a private X server, in chromium, in
chromium on a device with 100 ms of output latency, and in Firefox ESR. A catch and a wrong answer
are played; wuppika_sound_check then looks for every run of tones the page was given in the
recording: each must be there whole, in order and in time, without a gap of more than 2 ms, and the
wrong answer must fall from about 350 Hz to about 100 Hz. No piece may have started late."""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
import webdriver  # noqa: E402
from page import Check, Page, Server  # noqa: E402
from services import Pulse, on_a_private_x_server  # noqa: E402

# Additions only, within 100: the answer 999 is always wrong.
SETTINGS = "2000\r\n3000\r\n+\r\n100\r\n"
# What the page's audio context reports.
CONTEXT = "[Module.audio.sampleRate, Module.audio.baseLatency || 0, Module.audio.outputLatency || 0]"


def chromium(env):
    return cdp.Browser(headed=True, env=env)


def firefox(env):
    return webdriver.Browser("firefox", env)


# Each case: its name, the browser, and what its sound server's clients are told.
CASES = [
    ("chromium", chromium, {}),
    ("chromium with 100 ms output latency", chromium, {"PULSE_LATENCY_MSEC": "100"}),
    ("firefox", firefox, {}),
]


def record(check, name, make_browser, extra_env, url, args):
    pulse = Pulse()
    scratch = os.path.join(args.keep, name.replace(" ", "-")) if args.keep else tempfile.mkdtemp(prefix="wuppika-web-sound-")
    os.makedirs(scratch, exist_ok=True)
    try:
        env = pulse.env(dict(os.environ, **extra_env))
        with Page(make_browser(env), url) as page:
            page.open()
            page.browser.evaluate("localStorage.setItem('wuppika.set', %r)" % SETTINGS)
            page.reload()
            page.settle()
            recording = os.path.join(scratch, "sound.f32")
            pulse.record(recording)
            _, game = page.past_intro()
            _, problem = page.catch_icon(game)
            page.act(page.type, "999\r")
            # The wrong answer's sound lasts 0.7 s; then the ring of the filters and the sink's latency.
            time.sleep(2.5)
            pulse.stop_recording()
            rate, buffer, output = page.browser.evaluate(CONTEXT)
            stats = page.browser.evaluate("Module.audioStats")
            tones = page.browser.evaluate("Module.toneLog")
        print(f"{name}: context at {rate} Hz, buffer {buffer * 1000:.1f} ms, output latency {output * 1000:.1f} ms, "
              f"{stats['pieces']} pieces, {len(tones)} tones")
        check.expect(stats["pieces"] > 0 and stats["late"] == 0,
                     f"{name}: no piece of sound came too late to join the one before ({stats})")
        trace = os.path.join(scratch, "trace.log")
        with open(trace, "w") as f:
            f.writelines(f"tone {start:.0f} {length:.0f} {frequency}\n" for start, length, frequency in tones)
        result = subprocess.run([args.sound_check, recording, trace, str(Pulse.RATE)], capture_output=True,
                                text=True, timeout=120)
        print(result.stdout.rstrip())
        with open(os.path.join(scratch, "report.txt"), "w") as f:
            f.write(result.stdout)
        sweeps = re.search(r"wrong answers: (\d+), falling (\d+)", result.stdout)
        gap = re.search(r"longest gap inside a run: (\d+) ms", result.stdout)
        check.expect(result.returncode == 0 and sweeps is not None and sweeps.group(1) == sweeps.group(2) != "0",
                     f"{name}: the recording holds every sound whole and in time, the wrong answer falling "
                     f"({sweeps.group(0) if sweeps else 'no wrong answer'}, longest gap "
                     f"{gap.group(1) if gap else '?'} ms)")
    finally:
        pulse.close()
        if not args.keep:
            shutil.rmtree(scratch, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--site", required=True, help="the built site folder")
    parser.add_argument("--sound-check", required=True, help="the wuppika_sound_check program")
    parser.add_argument("--cases", default=",".join(name for name, _, _ in CASES),
                        help="which of the cases to play, by name, comma-separated")
    parser.add_argument("--keep", help="a folder to keep each case's recording, trace and report in")
    args = parser.parse_args()
    on_a_private_x_server()
    wanted = args.cases.split(",")
    server = Server(args.site)
    check = Check(args)
    try:
        for name, make_browser, extra_env in CASES:
            if name not in wanted:
                continue
            print(f"--- {name}")
            try:
                record(check, name, make_browser, extra_env, server.url, args)
            except (TimeoutError, RuntimeError, OSError, subprocess.SubprocessError) as e:
                check.expect(False, f"{name}: {e}")
    finally:
        server.close()
    print(f"{check.passed} passed, {len(check.failures)} failed")
    return 1 if check.failures else 0


if __name__ == "__main__":
    sys.exit(main())
