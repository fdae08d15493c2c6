#!/usr/bin/env python3
"""The web page in the other engines a school meets: Firefox ESR (Gecko) and WebKitGTK's
MiniBrowser (WebKit, Safari's engine), each driven through WebDriver in a window on a private X
server, served on 127.0.0.1. In each, the introduction, a catch with the mouse and an answer typed
on the keyboard are compared pixel for pixel with the headless host's surfaces for the same input."""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from page import Check, Page, Server, delivered_settings  # noqa: E402
from services import Pulse, on_a_private_x_server  # noqa: E402
from webdriver import Browser  # noqa: E402


def play(check, kind, url, args):
    pulse = Pulse()
    try:
        with Page(Browser(kind, pulse.env()), url) as page:
            play_one_game(check, kind, page, args)
    finally:
        pulse.close()


def play_one_game(check, kind, page, args):
    first, game = page.past_intro(shoot_intro=True)
    print(f"{kind}: first frame {first:.0f} ms after the page's start")
    # A canvas may lose what it was given (WebKit's did on a busy machine): the page must show the
    # whole surface again with its next picture, which the shots below compare.
    page.browser.evaluate("(Module.screenContext.fillRect(0, 0, 640, 480), true)")
    icon, problem = page.catch_icon(game)
    check.expect(problem.pixels != icon.pixels, f"{kind}: catching the icon shows a problem")
    page.act(page.type, "7\r")
    answer = page.shot("answer")
    check.expect(answer.pixels != problem.pixels, f"{kind}: the answer is judged on the screen")
    state = page.browser.evaluate("Module.audio ? Module.audio.state : 'none'")
    stats = page.browser.evaluate("Module.audioStats || null")
    # How the sound comes out is the recording's test (test_sound.py); here the pixel reads that
    # compare the pictures take the page's thread for long enough to make a piece late.
    check.expect(state == "running" and stats and stats["pieces"] > 0,
                 f"{kind}: the page sounds through Web Audio (context {state}, {stats})")
    check.compare(page, delivered_settings(args), kind)


def firefox(check, url, args):
    play(check, "firefox", url, args)


def webkit(check, url, args):
    play(check, "webkit", url, args)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--site", required=True, help="the built site folder")
    parser.add_argument("--expected", required=True, help="the wuppika_web_expected program")
    parser.add_argument("--run", required=True, help="the native run folder with the delivered files")
    parser.add_argument("--engines", default="firefox,webkit", help="which of firefox, webkit to play in")
    args = parser.parse_args()
    on_a_private_x_server()
    scenarios = [{"firefox": firefox, "webkit": webkit}[name] for name in args.engines.split(",")]
    server = Server(args.site)
    try:
        return Check(args).run(scenarios, server.url, args)
    finally:
        server.close()


if __name__ == "__main__":
    sys.exit(main())
