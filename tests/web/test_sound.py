#!/usr/bin/env python3
"""What the web page really sounds like: a private pulseaudio server whose only sink is a null
sink, recorded with parec while the page plays in a window on a private X server, in chromium, in
chromium on a device with 100 ms of output latency, and in Firefox ESR. A catch and a wrong answer
are played; wuppika_sound_check then looks for every run of tones the page was given in the
recording: each must be there whole, in order and in time, without a gap of more than 2 ms, and the
wrong answer must fall from about 350 Hz to about 100 Hz. No piece may have started late.

A case whose recording fails is played again, up to three times in all, every attempt printed: on a
loaded machine Chromium's audio service is starved and drops or shifts sound after the page has
handed it over whole (seen with a record of every piece the page started: each joined to the one
before and well ahead of the context's clock), which no page can prevent. A fault that damages the
sound every time still fails the case."""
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


# How often a case is played before its last attempt's failures count.
ATTEMPTS = 3
# Each case: its name, the browser, and what its sound server's clients are told.
CASES = [
    ("chromium", chromium, {}),
    ("chromium with 100 ms output latency", chromium, {"PULSE_LATENCY_MSEC": "100"}),
    ("firefox", firefox, {}),
]


def record(name, make_browser, extra_env, url, args):
    """Plays and records the case once: each check's outcome and what it says."""
    outcomes = []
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
        outcomes.append((stats["pieces"] > 0 and stats["late"] == 0,
                         f"{name}: no piece of sound came too late to join the one before ({stats})"))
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
        outcomes.append((result.returncode == 0 and sweeps is not None and sweeps.group(1) == sweeps.group(2) != "0",
                         f"{name}: the recording holds every sound whole and in time, the wrong answer falling "
                         f"({sweeps.group(0) if sweeps else 'no wrong answer'}, longest gap "
                         f"{gap.group(1) if gap else '?'} ms)"))
        return outcomes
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
            for attempt in range(1, ATTEMPTS + 1):
                print(f"--- {name}" + (f", attempt {attempt} of {ATTEMPTS}" if attempt > 1 else ""))
                try:
                    outcomes = record(name, make_browser, extra_env, server.url, args)
                except (TimeoutError, RuntimeError, OSError, subprocess.SubprocessError) as e:
                    outcomes = [(False, f"{name}: {e}")]
                failed = [what for ok, what in outcomes if not ok]
                if not failed or attempt == ATTEMPTS:
                    break
                print(f"{name}: attempt {attempt} failed ({'; '.join(failed)}): played again")
            for ok, what in outcomes:
                check.expect(ok, what)
    finally:
        server.close()
    print(f"{check.passed} passed, {len(check.failures)} failed")
    return 1 if check.failures else 0


if __name__ == "__main__":
    sys.exit(main())
