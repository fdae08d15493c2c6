#!/usr/bin/env python3
"""The web page in Debian's chromium, headless, served on 127.0.0.1: a game with a fixed seed is
played with the mouse, with touch (several fingers), the digit row and the page's own controls for
fingers, and through the settings dialog and a reload; stored settings of every kind, settings per
class, the texts around the game, the installable app and a reload with the server gone. Every
picture the canvas shows is compared pixel for pixel with the headless host's surface for the same
input, replayed from the page's own log by wuppika_web_expected."""
import argparse
import datetime
import json
import math
import os
import struct
import sys
import tempfile
import time
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Browser  # noqa: E402
from page import PLUS_MARK, Check, Page, Server, delivered_settings, middle  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "record"))
from check_report import Figures, check_page  # noqa: E402

# What some browsers lack or refuse, taken away before the page loads.
NO_AUDIO = "delete window.AudioContext; delete window.webkitAudioContext;"
NO_STORAGE = ("Object.defineProperty(window, 'localStorage', "
              "{get() { throw new DOMException('denied', 'SecurityError'); }});")
NO_WEBASSEMBLY = "delete window.WebAssembly;"
# The smallest a control may be that a child's finger must hit, CSS pixels.
FINGER = 44


def chromium_page(url, touch=False, before_load=None, query="", **options):
    browser = Browser(touch=touch, **options)
    if before_load:
        browser.before_each_load(before_load)
    return Page(browser, url, query)


def shown(page, selector):
    """True when the element takes room on the page."""
    return page.browser.evaluate("(() => { const e = document.querySelector(%r);"
                                 " return !!e && e.getClientRects().length > 0 &&"
                                 " getComputedStyle(e).visibility !== 'hidden'; })()" % selector)


def play_with_the_mouse(check, url, args):
    with chromium_page(url) as page:
        first, game = page.past_intro(shoot_intro=True)
        print(f"first frame {first:.0f} ms after the page's start")
        icon, problem = page.catch_icon(game)
        check.expect(problem.pixels != icon.pixels, "catching the icon shows a problem")
        stats = page.browser.evaluate("Module.audioStats")
        state = page.browser.evaluate("Module.audio && Module.audio.state")
        check.expect(stats["pieces"] > 0 and stats["late"] == 0 and state == "running",
                     f"the clicks sound through Web Audio, each piece in time ({stats}, context {state})")
        page.act(page.type, "7\r")
        answer = page.shot("answer")
        check.expect(answer.pixels != problem.pixels, "the answer is judged on the screen")
        check.compare(page, delivered_settings(args), "mouse")


def play_with_touch(check, url, args):
    with chromium_page(url, touch=True) as page:
        _, game = page.past_intro(tap=True)
        check.expect(shown(page, "#digits"), "a touch shows the digit row")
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
        check.expect(not shown(page, "#digits"), "a key typed on a keyboard hides the digit row")
        page.tap(320, 100)
        check.expect(shown(page, "#digits"), "the next touch shows the digit row again")


def switch_plus_off(page):
    """In the settings dialog: the addition switched off, then Enter closes it (and saves)."""
    page.open_settings("dialog")
    page.act(page.click, *PLUS_MARK)
    page.shot("plus switched off")
    page.act(page.type, "\r")


def settings_survive_a_reload(check, url, args):
    with chromium_page(url) as page:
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
    with chromium_page(url, before_load=NO_AUDIO) as page:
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
    """A browser that refuses its storage: the page says so, and the settings and the learning
    record hold for this visit."""
    with chromium_page(url, before_load=NO_STORAGE) as page:
        _, game = page.past_intro()
        text = page.browser.evaluate("document.getElementById('storage').offsetHeight > 0 && "
                                     "document.getElementById('storage').textContent")
        check.expect(bool(text) and "nicht gespeichert" in text, f"the page says the settings are not kept ({text!r})")
        answer_next(page, game, "7")
        _, report = report_in_tab(page)
        still = page.browser.evaluate("document.getElementById('storage').textContent")
        check.expect("Zeitraum" in report and "Noch keine Aufgaben" not in report and still == text,
                     "the record holds for the visit, and the message stays the same")
        switch_plus_off(page)
        page.open_settings("dialog opened again")
        check.compare(page, delivered_settings(args), "without storage")


def without_webassembly(check, url, args):
    with chromium_page(url, before_load=NO_WEBASSEMBLY) as page:
        page.open(wait=False)
        text = page.browser.wait_for("document.getElementById('notice').offsetHeight > 0 && "
                                     "document.getElementById('noticeText').textContent", 10, "the notice")
        check.expect("WebAssembly" in text, f"without WebAssembly the page says why it cannot play ({text!r})")


def from_a_local_copy(check, url, args):
    """The folder opened from the disk, without any server, plays the same game."""
    local = "file://" + os.path.abspath(args.site) + "/"
    with chromium_page(local) as page:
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
    with chromium_page(url) as page:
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


def on_a_tablet(page, width=1024, height=768):
    """The page as a 1024x768 tablet shows it, touch only."""
    page.browser.call("Emulation.setDeviceMetricsOverride",
                      {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": True})
    time.sleep(0.3)


def tap_icon_while_resting(page, before, resting, name):
    """Waits for the icon, puts a thumb down at `resting` (a page point), taps the icon with another
    finger while the thumb stays, and lifts the thumb: the shots of the icon and what followed."""
    icon, box, _ = page.wait_for_icon(before)
    target = page.point(*middle(box))
    frames = page.frames()
    thumb = (resting[0], resting[1], 1)
    page.browser.touch("touchStart", [thumb])
    time.sleep(0.1)
    page.browser.touch("touchStart", [thumb, (target[0], target[1], 2)])
    time.sleep(0.05)
    page.browser.touch("touchMove", [thumb])
    page.settle(changed_from=frames)
    after = page.shot_unlike(icon, name)
    page.browser.touch("touchEnd", [])
    return icon, after


def a_resting_thumb(check, url, args):
    """A thumb rests on the bar beside the picture, or on the picture itself, while another finger
    taps the icon: the tap catches. A tap on the bar alone does nothing."""
    with chromium_page(url, touch=True) as page:
        # Wider than 4:3, so that bars stand left and right of the picture.
        on_a_tablet(page, 1280, 600)
        _, game = page.past_intro(tap=True)
        left, top, _, height = page.element_box("#screen")
        bar = (left / 2, top + height / 2)
        check.expect(left >= 40, f"the picture has a bar beside it ({left:.0f} px)")
        before = len(page.log_lines())
        page.browser.tap_at(*bar)
        time.sleep(0.3)
        buttons = [line for line in page.log_lines()[before:] if line.split()[1] == "1"]
        check.expect(buttons == [], f"a tap on the bar presses nothing ({buttons})")

        icon, problem = tap_icon_while_resting(page, game, bar, "problem")
        check.expect(problem.pixels != icon.pixels, "with a thumb on the bar, a tap on the icon shows a problem")
        page.act(page.type, "7\r")
        answered = page.shot("answered")

        # A thumb on the picture holds the button; a second finger's tap takes it over and catches.
        icon, problem = tap_icon_while_resting(page, answered, page.point(600, 380), "second problem")
        check.expect(problem.pixels != icon.pixels, "with a thumb on the picture, a tap on the icon shows a problem")
        check.compare(page, delivered_settings(args), "resting thumb")


def controls_for_fingers(check, url, args):
    """On a tablet the page's own controls stand beside the picture, each big enough for a finger:
    they pause, open the settings dialog (whose steps, marks and OK get controls of their own) and
    end the game only after asking; after the end, "Nochmal spielen" starts a new game."""
    with chromium_page(url, touch=True) as page:
        on_a_tablet(page)
        _, game = page.past_intro(tap=True)
        small = []
        for selector in ("#controls button", "#digits button"):
            for i, (w, h) in enumerate(page.browser.evaluate(
                    "[...document.querySelectorAll(%r)].filter(b => b.getClientRects().length)"
                    ".map(b => [b.getBoundingClientRect().width, b.getBoundingClientRect().height])" % selector)):
                if w < FINGER or h < FINGER:
                    small.append(f"{selector} {i}: {w:.0f}x{h:.0f}")
        count = page.browser.evaluate("document.querySelectorAll('#controls button').length")
        check.expect(shown(page, "#controls") and not small,
                     f"on a tablet the control column shows, every control at least {FINGER} px ({small})")

        page.act(page.tap_element, "#controls button[data-y='455']")
        paused = page.shot("paused")
        page.act(page.tap_element, "#controls button[data-y='455']")
        page.shot("pause over")
        check.expect(paused.pixels != game.pixels, "the Pause control pauses the game")

        page.act(page.tap_element, "#controls button[data-x='187']")
        page.shot("dialog")
        check.expect(shown(page, "#dialogControls") and not shown(page, "#controls"),
                     "the settings dialog brings its own finger controls")
        small = [f"{w:.0f}x{h:.0f}" for w, h in page.browser.evaluate(
            "[...document.querySelectorAll('#dialogControls button')]"
            ".map(b => [b.getBoundingClientRect().width, b.getBoundingClientRect().height])")
            if w < FINGER or h < FINGER]
        check.expect(not small, f"every step, mark and OK of the dialog is at least {FINGER} px ({small})")
        page.act(page.tap_element, "#dialogControls button[data-y='128']")
        page.shot("plus switched off")
        page.act(page.tap_element, "#dialogControls button[data-x='359'][data-y='140']")
        page.shot("range stepped up")
        page.act(page.tap_element, "#dialogControls .ok")
        page.shot("dialog closed")
        stored = page.stored_settings()
        check.expect(stored == "2000\r\n3000\r\n-*:\r\n200\r\n",
                     f"the dialog's controls switched + off and stepped the range by 100 ({stored!r})")
        check.expect(shown(page, "#controls") and not shown(page, "#dialogControls"),
                     "with the dialog closed the control column is back")

        page.tap_element("#quit")
        time.sleep(0.3)
        check.expect(shown(page, "#quitYes") and page.browser.evaluate("!!Module.hostStarted")
                     and page.browser.evaluate("getComputedStyle(document.getElementById('screen')).visibility")
                     == "visible", "Beenden asks first and the game goes on")
        page.tap_element("#quitNo")
        time.sleep(0.3)
        check.expect(shown(page, "#quit") and not shown(page, "#quitYes"), "Nein keeps the game")
        check.compare(page, delivered_settings(args), "finger controls")

        page.tap_element("#quit")
        time.sleep(0.2)
        page.tap_element("#quitYes")
        text = page.browser.wait_for("document.getElementById('notice').offsetHeight > 0 && "
                                     "document.getElementById('noticeText').textContent", 10, "the end")
        w, h = page.element_box("#again")[2:]
        check.expect("beendet" in text and shown(page, "#again") and w >= FINGER and h >= FINGER,
                     f"after Beenden the page says so and offers Nochmal spielen ({text!r}, {w:.0f}x{h:.0f})")
        page.browser.evaluate("window.beforeReload = true")
        page.tap_element("#again")
        page.browser.wait_for("!window.beforeReload && window.Module && Module.firstFrameAt", 20, "a new game")
        check.expect(count == 6, f"the column holds Einstellen, Autor, Pause, and Beenden with Ja and Nein ({count})")
        page.shots = []
        page.settle()
        page.act(page.tap, 320, 240)
        again = page.shot("game screen of the new game")
        check.expect(again.pixels == game.pixels, "Nochmal spielen starts a new game")


def small_or_cut(page, selector):
    """The controls the selector finds that are smaller than a finger or reach out of the window."""
    return [f"{i}: {w:.0f}x{h:.0f} at {x:.0f},{y:.0f}" for i, (x, y, w, h) in enumerate(page.browser.evaluate(
        "[...document.querySelectorAll(%r)].filter(b => b.getClientRects().length).map(b => {"
        " const r = b.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })" % selector))
        if w < FINGER or h < FINGER or x < 0 or y < 0 or x + w > 800 or y + h > 360]


def controls_fit_a_phone(check, url, args):
    """On a phone held sideways (800x360) every finger control is at least 44 px and inside the
    window, on the game screen, with Beenden's question, and in the settings dialog."""
    with chromium_page(url, touch=True) as page:
        on_a_tablet(page, 800, 360)
        page.past_intro(tap=True)
        page.tap_element("#quit")
        time.sleep(0.3)
        wrong = small_or_cut(page, "#controls button") + small_or_cut(page, "#digits button")
        page.tap_element("#quitNo")
        page.act(page.tap_element, "#controls button[data-x='187']")
        wrong += small_or_cut(page, "#dialogControls button")
        dialog = page.browser.evaluate("document.querySelectorAll('#dialogControls button').length")
        check.expect(dialog == 17 and not wrong, f"on a phone every control fits a finger and the window ({wrong})")


STORED = [
    # what a browser's storage may hold, the settings the game must play with (None: the default)
    ("line feeds alone", "1500\n2500\n+-\n20\n", b"1500\r\n2500\r\n+-\r\n20\r\n"),
    ("a byte-order mark", "\u00ef\u00bb\u00bf1500\r\n2500\r\n*\r\n30\r\n", b"1500\r\n2500\r\n*\r\n30\r\n"),
    ("blank lines after", "1500\n2500\n:\n40\n\n\n", b"1500\r\n2500\r\n:\r\n40\r\n"),
    ("empty", "", None),
    ("two lines", "2000\n3000\n", None),
    ("binary", "\u0000\u00ff\u0001\u0080", None),
]


def stored_settings_never_stop_the_page(check, url, args):
    """Whatever the storage holds, the page plays: the game's own form and hand-written lines are
    read as meant, anything else gives way to the default with a message and Zurücksetzen."""
    delivered = delivered_settings(args)
    for name, stored, plays in STORED:
        with chromium_page(url) as page:
            page.open()
            page.browser.evaluate("localStorage.setItem('wuppika.set', %s)" % json.dumps(stored))
            page.reload()
            page.settle()
            message = shown(page, "#settingsBar")
            playing = page.browser.evaluate("getComputedStyle(document.getElementById('screen')).visibility")
            check.expect(playing == "visible" and message == (plays is None),
                         f"stored settings, {name}: the game plays, {'with' if message else 'without'} a message")
            page.browser.evaluate("Module.inputLog.length = 0")
            page.act(page.click, 320, 240)
            page.open_settings("dialog")
            check.compare(page, plays or delivered, f"stored settings, {name}")
            if plays is not None:
                kept = page.stored_settings()
                check.expect(kept is not None and kept.encode("latin-1") == plays,
                             f"stored settings, {name}: kept in the game's own form ({kept!r})")
                continue
            page.browser.evaluate("window.beforeReload = true")
            page.browser.click_at(*centre(page.element_box("#settingsBar .reset")))
            page.browser.wait_for("!window.beforeReload && window.Module && Module.firstFrameAt", 20,
                                  "the page after Zurücksetzen")
            check.expect(page.stored_settings() is None and not shown(page, "#settingsBar"),
                         f"stored settings, {name}: Zurücksetzen takes them away, and the message")


def centre(box):
    return box[0] + box[2] / 2, box[1] + box[3] / 2


def settings_per_class(check, url, args):
    """?klasse=3a keeps settings of its own beside the page's without a class; the page names the
    class and the teacher's note tells how."""
    delivered = delivered_settings(args)
    with chromium_page(url, query="&klasse=3a") as page:
        page.past_intro()
        page.open_settings("dialog")
        page.act(page.click, *PLUS_MARK)
        page.act(page.type, "\r")
        label = page.browser.evaluate("document.getElementById('class').textContent")
        check.expect(label == "Klasse 3a", f"the page names the class ({label!r})")
        kept = page.stored_settings("wuppika.set:3a")
        check.expect(kept == "2000\r\n3000\r\n-*:\r\n100\r\n" and page.stored_settings() is None,
                     f"the class's settings are kept apart ({kept!r})")
        page.browser.click_at(*centre(page.element_box("#teacherButton")))
        note = page.browser.evaluate("document.getElementById('teacher').offsetHeight > 0 && "
                                     "document.getElementById('teacher').textContent")
        check.expect(bool(note) and all(w in note for w in ("?klasse=", "Zurücksetzen", "Installieren", "Browser",
                                                            "Lernverlauf", "Bericht")),
                     "the teacher's note tells where settings and the record live, classes, the report, resetting "
                     "and installing")
        page.browser.click_at(*centre(page.element_box("#teacherClose")))

        for query, settings, what in (("", delivered, "without a class"),
                                      ("&klasse=3a", delivered.replace(b"+-*:", b"-*:"), "class 3a again")):
            page.query = query
            page.shots = []
            page.open()
            page.settle()
            page.act(page.click, 320, 240)
            page.open_settings(f"dialog, {what}")
            check.compare(page, settings, what)


def texts_around_the_game(check, url, args):
    """Without JavaScript the page says what it needs; the keyboard hint shows with a mouse and
    keyboard, not on a touch-only tablet; the page has a favicon and may be zoomed."""
    with chromium_page(url) as page:
        page.browser.call("Emulation.setScriptExecutionDisabled", {"value": True})
        page.open(wait=False)
        time.sleep(1)
        text = page.browser.evaluate("document.body.innerText")
        check.expect("braucht JavaScript" in text and "wird geladen" not in text,
                     "without JavaScript the page says that it needs it")
    with chromium_page(url) as page:
        page.open()
        page.settle()
        page.click(320, 240)
        check.expect(shown(page, "#hintKeys"), "with a mouse the keyboard hint shows")
        viewport = page.browser.evaluate("document.querySelector('meta[name=viewport]').content")
        check.expect("user-scalable" not in viewport, f"the page may be zoomed ({viewport})")
        icon = page.browser.evaluate("document.querySelector('link[rel=icon]').href")
        with urllib.request.urlopen(icon) as r:
            png = r.read()
        size = png_size(png)
        check.expect(size == (32, 32), f"the favicon is a 32 px PNG ({icon}, {size})")
    with chromium_page(url, touch=True) as page:
        page.browser.call("Emulation.setEmitTouchEventsForMouse", {"enabled": True, "configuration": "mobile"})
        on_a_tablet(page)
        page.browser.call("Emulation.setDeviceMetricsOverride",
                          {"width": 1024, "height": 768, "deviceScaleFactor": 1, "mobile": True})
        page.open()
        fine = page.browser.evaluate("matchMedia('(any-pointer: fine)').matches")
        check.expect(fine or not shown(page, "#hintKeys"),
                     f"on a touch-only device the keyboard hint is hidden (a fine pointer: {fine})")


def png_size(data):
    return struct.unpack(">II", data[16:24]) if data[:8] == b"\x89PNG\r\n\x1a\n" else None


def installable_and_offline(check, url, args):
    """The page is an app Chromium can install: its manifest and icons, a service worker that
    keeps this build; with the server gone, a reload still plays."""
    server = Server(args.site)
    with chromium_page(server.url) as page:
        page.open()
        page.browser.evaluate("navigator.serviceWorker.ready.then(() => true)", await_promise=True)
        errors = page.browser.call("Page.getInstallabilityErrors").get("installabilityErrors")
        check.expect(errors == [], f"chromium finds the page installable ({errors})")
        manifest = page.browser.evaluate("fetch('manifest.webmanifest').then(r => r.json())", await_promise=True)
        want = {"name": "Mathe-WUPPIKA", "lang": "de", "display": "fullscreen", "orientation": "landscape"}
        check.expect(all(manifest.get(k) == v for k, v in want.items())
                     and all(manifest.get(k) for k in ("short_name", "start_url", "scope", "background_color",
                                                       "theme_color")),
                     f"the manifest names the app, its language, start, scope, display and colours")
        sizes = {}
        for icon in manifest["icons"] + [{"src": "apple-touch-icon.png", "sizes": "180x180", "purpose": "apple"}]:
            with urllib.request.urlopen(server.url + icon["src"]) as r:
                sizes[(icon["sizes"], icon.get("purpose", "any"))] = png_size(r.read())
        wanted = {("192x192", "any"): (192, 192), ("512x512", "any"): (512, 512),
                  ("192x192", "maskable"): (192, 192), ("512x512", "maskable"): (512, 512),
                  ("180x180", "apple"): (180, 180)}
        check.expect(sizes == wanted, f"the icons are there in their sizes ({sizes})")
        cache = page.browser.evaluate("caches.keys()", await_promise=True)
        check.expect(len(cache) == 1 and cache[0].startswith("wuppika-"), f"the build is cached by its version ({cache})")

        page.reload()
        controlled = page.browser.evaluate("!!navigator.serviceWorker.controller")
        server.close()
        page.shots = []
        page.browser.evaluate("Module.inputLog.length = 0")
        page.reload()
        page.settle()
        page.act(page.click, 320, 240)
        game = page.shot("game screen offline")
        icon, problem = page.catch_icon(game)
        check.expect(controlled and problem.pixels != icon.pixels, "with the server gone a reload plays")
        check.compare(page, delivered_settings(args), "offline")


# Multiplication up to 1 alone: every problem is 1*1=, so a test knows the right answer.
ONE_PROBLEM = "2000\r\n3000\r\n*\r\n1\r\n"
# A zone whose offset no test machine's clock is likely to have.
ZONE, OFFSET = "Asia/Kathmandu", "+05:45"
RECORD_FIELDS = ("zeit,spiel,aufgabe,rechenart,ergebnis,zahlenbereich,antworten,versuch,richtig,sekunden,"
                 "punkte_vorher,punkte_nachher,bonus").split(",")
WEEKDAYS = ("Mo", "Di", "Mi", "Do", "Fr", "Sa", "So")
# The browser's local date, as a record's stamps begin.
TODAY = "new Date().toLocaleDateString('sv')"


def record_page(url, **options):
    page = chromium_page(url, **options)
    page.browser.call("Emulation.setTimezoneOverride", {"timezoneId": ZONE})
    return page


def start_with(page, stored, query=""):
    """Opens the page (with the query), puts the stored items into the browser's storage and
    starts it again, past the introduction: the game screen's shot."""
    page.query = query
    page.open()
    for key, value in stored.items():
        page.browser.evaluate("localStorage.setItem(%s, %s)" % (json.dumps(key), json.dumps(value)))
    page.reload()
    page.settle()
    page.browser.evaluate("Module.inputLog.length = 0")
    page.act(page.click, 320, 240)
    return page.shot("game screen")


def answer_next(page, game, answer):
    """Catches the icon on the playfield (the next to come, or the one already there: `game` is the
    game screen without one), types the answer and a key past the teacher's word."""
    page.catch_icon(game)
    page.act(page.type, answer + "\r")
    page.shot("answered")
    page.act(page.type, "\r")


def record_lines(page, key, count, timeout=10):
    """The stored record's lines once it holds the header and `count` more, each as a dict."""
    text = page.browser.wait_for("(() => { const t = localStorage.getItem(%s);"
                                 " return t && t.split('\\n').length === %d + 2 && t; })()" % (json.dumps(key), count),
                                 timeout, f"{count} lines in {key}")
    lines = text.split("\n")
    return lines[0], [dict(zip(RECORD_FIELDS, line.split(","))) for line in lines[1:-1]]


def press_report(page):
    """Presses Bericht in the teacher's note, and closes the note again."""
    page.browser.click_at(*centre(page.element_box("#teacherButton")))
    page.browser.click_at(*centre(page.element_box("#reportButton")))
    page.browser.click_at(*centre(page.element_box("#teacherClose")))


def new_tab(page):
    """Presses Bericht: the tab it opens, with its address and title, once it has loaded."""
    before = {t["targetId"] for t in page.browser.call("Target.getTargets", session=False)["targetInfos"]}
    press_report(page)
    end = time.monotonic() + 10
    while time.monotonic() < end:
        new = [t for t in page.browser.call("Target.getTargets", session=False)["targetInfos"]
               if t["targetId"] not in before and t["type"] == "page"]
        if new and new[0]["url"] and new[0]["title"] not in ("", new[0]["url"]):
            return new[0]
        time.sleep(0.1)
    return None


def report_in_tab(page):
    """Presses Bericht: the tab it opened (None: none) and the page in it, and closes the tab (the
    game's page is in front again)."""
    tab = new_tab(page)
    if tab is None:
        return None, ""
    text = page.browser.evaluate("fetch(%s).then(r => r.text())" % json.dumps(tab["url"]), await_promise=True)
    page.browser.call("Target.closeTarget", {"targetId": tab["targetId"]}, session=False)
    return tab, text


def figures_of(lines):
    """What the report on the record's lines must show: all on one day, in one week."""
    day = lines[0]["zeit"][:10]
    year, week, weekday = datetime.date.fromisoformat(day).isocalendar()
    first = [l for l in lines if l["versuch"] == "1"]
    wrong = [l for l in lines if l["richtig"] == "0"]
    millis = sorted(round(float(l["sekunden"]) * 1000) for l in lines)
    n = len(millis)
    median = millis[n // 2] if n % 2 else (millis[n // 2 - 1] + millis[n // 2]) // 2
    shown_day = datetime.date.fromisoformat(day).strftime("%d.%m.%Y")
    return Figures(per_day={(day, "*"): len(lines)},
                   right_at_first={(day, "*"): round(100 * sum(l["richtig"] == "1" for l in first) / len(first))},
                   most_wrong=[("1*1=", len(wrong))] if wrong else [], labels=["1*1=1"] if wrong else [],
                   median_seconds=[(f"KW {week}/{year}", median / 1000)],
                   texts=[f"Zeitraum: {WEEKDAYS[weekday - 1]} {shown_day} bis {WEEKDAYS[weekday - 1]} {shown_day}",
                          f"{len(lines)} Aufgaben"])


def check_report(check, page, expected, record_name, what):
    tab, text = report_in_tab(page)
    check.expect(tab is not None and tab["url"].startswith("blob:"), f"{what}: Bericht opens the report in a new tab")
    if tab is None:
        return None
    faults = check_page(text, expected, record_name)
    check.expect(tab["title"] == "Lernverlauf \u00b7 Mathe-WUPPIKA" and not faults,
                 f"{what}: the tab shows the report with the record's figures ({tab['title']!r}, {faults})")
    return text


def the_record_and_its_report(check, url, args):
    """Every exercise leaves its line in the browser's storage, stamped with the browser's local time;
    Bericht in the teacher's note opens the report on it in a new tab (or downloads it where a new
    tab is blocked); a reload keeps the record, and another class has its own."""
    with record_page(url) as page:
        game = start_with(page, {"wuppika.set": ONE_PROBLEM})
        today = page.browser.evaluate(TODAY)
        answer_next(page, game, "1")
        answer_next(page, game, "2")
        header, lines = record_lines(page, "wuppika.verlauf", 2)
        days = {today, page.browser.evaluate(TODAY)}  # the game may have crossed midnight
        got = [tuple(l[k] for k in ("aufgabe", "rechenart", "ergebnis", "zahlenbereich", "antworten", "versuch",
                                    "richtig")) for l in lines]
        check.expect(header == ",".join(RECORD_FIELDS) and got == [("1*1=", "*", "1", "1", "1", "1", "1"),
                                                                    ("1*1=", "*", "1", "1", "1 2", "2", "0")],
                     f"each exercise is stored as a line of the record ({got})")
        stamps = [l[k] for l in lines for k in ("zeit", "spiel")]
        check.expect(all(t[:10] in days and t.endswith(OFFSET) for t in stamps) and lines[0]["spiel"] == lines[1]["spiel"]
                     and lines[0]["punkte_nachher"] == lines[1]["punkte_vorher"],
                     f"the lines carry the browser's local date and time, and one game ({stamps})")
        check.compare(page, ONE_PROBLEM.encode(), "recording")
        expected = figures_of(lines)
        first_report = check_report(check, page, expected, "verlauf.csv", "two exercises")

        page.browser.evaluate("window.open = () => null")
        downloads = tempfile.TemporaryDirectory(prefix="wuppika-downloads-")
        page.browser.call("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads.name},
                          session=False)
        press_report(page)
        saved = os.path.join(downloads.name, "bericht.html")
        page.browser.wait_for("document.getElementById('reportMessage').textContent", 10, "the download's message")
        end = time.monotonic() + 10
        while not os.path.exists(saved) and time.monotonic() < end:
            time.sleep(0.1)
        text = open(saved, encoding="utf-8").read() if os.path.exists(saved) else ""
        message = page.browser.evaluate("document.getElementById('reportMessage').textContent")
        check.expect(text == first_report and "bericht.html" in message,
                     f"where a new tab is blocked, Bericht downloads the same report ({message!r})")
        downloads.cleanup()

        page.reload()
        page.settle()
        check_report(check, page, expected, "verlauf.csv", "after a reload")
        page.browser.evaluate("Module.inputLog.length = 0")
        page.shots = []
        page.act(page.click, 320, 240)
        answer_next(page, page.shot("game screen"), "1")
        _, kept = record_lines(page, "wuppika.verlauf", 3)
        check.expect(kept[:2] == lines and (kept[2]["versuch"], kept[2]["richtig"]) == ("1", "1")
                     and kept[2]["spiel"] != lines[0]["spiel"],
                     "a reload keeps the record, and the next game adds to it")

        game = start_with(page, {"wuppika.set:3b": ONE_PROBLEM}, "&klasse=3b")
        check_report(check, page, None, "verlauf-3b.csv", "class 3b before it played")
        answer_next(page, game, "1")
        _, own = record_lines(page, "wuppika.verlauf:3b", 1)
        _, other = record_lines(page, "wuppika.verlauf", 3)
        check.expect(len(own) == 1 and other == kept, "another class keeps a record of its own")
        check_report(check, page, figures_of(own), "verlauf-3b.csv", "class 3b")


# A browser whose storage is full: the record's copy is refused.
FULL_STORAGE = ("const setItem = Storage.prototype.setItem; Storage.prototype.setItem = function (key, value) {"
                " if (String(key).startsWith('wuppika.verlauf')) throw new DOMException('full', 'QuotaExceededError');"
                " return setItem.call(this, key, value); };")


def record_year(year, count):
    """Lines of a record: `count` exercises in March of the year."""
    return "".join(f"{year}-03-{1 + i % 28:02d}T16:00:05+01:00,{year}-03-01T16:00:00+01:00,"
                   "3+4=,+,7,10,7,1,1,3.000,0,1,0\n" for i in range(count))


def console_lines(page):
    return [" ".join(str(a.get("value", "")) for a in e["params"]["args"])
            for e in page.browser.events if e.get("method") == "Runtime.consoleAPICalled"]


def stored_records_of_every_kind(check, url, args):
    """A stored record bigger than the page keeps loses its oldest year at the start, as on the
    desktop; one that is no record is never written to, the game plays, and Bericht says why there
    is no report; a full storage is told on the page, and the game goes on."""
    header = ",".join(RECORD_FIELDS) + "\n"
    with record_page(url) as page:
        # Two years of some 290 kB each: more than the half MiB a class may keep.
        start_with(page, {"wuppika.verlauf:gross": header + record_year(2024, 3500) + record_year(2025, 3500)},
                   "&klasse=gross")
        kept = page.browser.wait_for("(() => { const t = localStorage.getItem('wuppika.verlauf:gross');"
                                     " return t.length < 400000 && t; })()", 10, "the record made smaller")
        check.expect(kept == header + record_year(2025, 3500),
                     f"a record too big for the browser loses its oldest year at the start ({len(kept)} bytes kept)")

        foreign = "name,alter\r\nAnna,8\r\n"
        game = start_with(page, {"wuppika.verlauf:fremd": foreign, "wuppika.set:fremd": ONE_PROBLEM}, "&klasse=fremd")
        answer_next(page, game, "1")
        tabs = len(page.browser.call("Target.getTargets", session=False)["targetInfos"])
        press_report(page)
        message = page.browser.wait_for("document.getElementById('reportMessage').textContent", 10, "a message")
        told = [line for line in console_lines(page) if "Lernverlauf" in line]
        check.expect(page.stored_settings("wuppika.verlauf:fremd") == foreign
                     and told == ["wuppika: Kein Lernverlauf: Fremde Datei: verlauf-fremd.csv"],
                     f"a stored text that is no record is left as it is, told in one line ({told})")
        check.expect(message == "Kein Bericht: Fremde Datei: verlauf-fremd.csv"
                     and len(page.browser.call("Target.getTargets", session=False)["targetInfos"]) == tabs,
                     f"Bericht on it opens nothing and says why ({message!r})")

    with record_page(url, before_load=FULL_STORAGE) as page:
        game = start_with(page, {"wuppika.set": ONE_PROBLEM})
        answer_next(page, game, "1")
        text = page.browser.wait_for("document.getElementById('storage').offsetHeight > 0 && "
                                     "document.getElementById('storage').textContent", 10, "the storage's message")
        answer_next(page, game, "2")
        _, report = report_in_tab(page)
        check.expect("Lernverlauf" in text and "voll" in text and "2 Aufgaben" in report,
                     f"a full storage is told on the page, and the record holds for the visit ({text!r})")


SCENARIOS = (play_with_the_mouse, play_with_touch, a_resting_thumb, controls_for_fingers, controls_fit_a_phone,
             settings_survive_a_reload, stored_settings_never_stop_the_page, settings_per_class, silent_and_hidden,
             without_storage, without_webassembly, from_a_local_copy, texts_around_the_game, installable_and_offline,
             scaling_and_full_screen, the_record_and_its_report, stored_records_of_every_kind)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--site", required=True, help="the built site folder")
    parser.add_argument("--expected", required=True, help="the wuppika_web_expected program")
    parser.add_argument("--run", required=True, help="the native run folder with the delivered files")
    parser.add_argument("--only", help="the scenarios to play, by name, comma-separated (default: all)")
    args = parser.parse_args()
    wanted = args.only.split(",") if args.only else [s.__name__ for s in SCENARIOS]
    unknown = set(wanted) - {s.__name__ for s in SCENARIOS}
    if unknown:
        parser.error(f"no such scenario: {', '.join(sorted(unknown))}")
    server = Server(args.site)
    try:
        return Check(args).run([s for s in SCENARIOS if s.__name__ in wanted], server.url, args)
    finally:
        server.close()


if __name__ == "__main__":
    sys.exit(main())
