#!/usr/bin/env python3
"""The web page in Debian's chromium, headless, served on 127.0.0.1: a game with a fixed seed is
played with the mouse, with touch (several fingers), the digit row and the page's own controls for
fingers, and through the settings dialog and a reload; stored settings of every kind, settings per
class, the texts around the game, the installable app and a reload with the server gone. Every
picture the canvas shows is compared pixel for pixel with the headless host's surface for the same
input, replayed from the page's own log by wuppika_web_expected."""
import argparse
import json
import math
import os
import struct
import sys
import time
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Browser  # noqa: E402
from page import PLUS_MARK, Check, Page, Server, delivered_settings, middle  # noqa: E402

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
    """A browser that refuses its storage: the page says so, and the settings hold for this visit."""
    with chromium_page(url, before_load=NO_STORAGE) as page:
        page.past_intro()
        text = page.browser.evaluate("document.getElementById('storage').offsetHeight > 0 && "
                                     "document.getElementById('storage').textContent")
        check.expect(bool(text) and "nicht gespeichert" in text, f"the page says the settings are not kept ({text!r})")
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
        check.expect(bool(note) and all(w in note for w in ("?klasse=", "Zurücksetzen", "Installieren", "Browser")),
                     "the teacher's note tells where settings live, classes, resetting and installing")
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


SCENARIOS = (play_with_the_mouse, play_with_touch, a_resting_thumb, controls_for_fingers, controls_fit_a_phone,
             settings_survive_a_reload, stored_settings_never_stop_the_page, settings_per_class, silent_and_hidden,
             without_storage, without_webassembly, from_a_local_copy, texts_around_the_game, installable_and_offline,
             scaling_and_full_screen)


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
