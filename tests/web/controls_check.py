#!/usr/bin/env python3
"""The page's other inputs in headless Chromium: an emulated phone with touch
events only goes from the sound choice through the menu into level 1 and
jumps by the data-key controls alone, and a sideways swipe leaves the page
where it was; a scripted gamepad plays as the window's mapping says; the
Pause key and losing the focus stop the clock, with PAUSED over the picture
and the game's screen untouched.
Usage: controls_check.py BROWSER URL WORK SHOTS
(SHOTS: a directory for the phone's screenshots.)"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser  # noqa: E402

browser_path, page, work, shots = sys.argv[1:5]
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL: " + message)
    return condition


def trace_events(tab, kind):
    text = tab.evaluate("document.getElementById('trace').textContent")
    return [json.loads(line) for line in text.splitlines() if '"ev":"%s"' % kind in line]


# The canvas as the browser shows it: the page puts a new picture on it at the
# browser's next frame, which runs on the wall clock, not the page's.
def picture(tab):
    return tab.evaluate("new Promise((shown) => requestAnimationFrame("
                        "() => shown(document.getElementById('screen').toDataURL())))")


def overlay_shown(tab):
    return tab.evaluate("!document.getElementById('paused').hidden")


# The menu's way out: from the main menu to the credits and the end.
def quit_from_menu(press):
    for key, wait in (("Down", 2000), ("Down", 2000), ("Enter", 30000)):
        press(key, wait)


# ---- 1. A phone, touch only --------------------------------------------------------

browser = Browser(browser_path, os.path.join(work, "profile-phone"), open(os.path.join(work, "phone.log"), "w"))
phone = browser.new_tab()


def orient(width, height):
    phone.send("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": 2, "mobile": True,
        "screenOrientation": {"type": "portraitPrimary" if height > width else "landscapePrimary",
                              "angle": 0 if height > width else 90}})


def touch(kind, x, y):
    points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1}]
    phone.send("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})


def centre(selector):
    box = phone.evaluate("(() => { const r = document.querySelector(%s).getBoundingClientRect();"
                         " return [r.left + r.width / 2, r.top + r.height / 2]; })()" % json.dumps(selector))
    return box[0], box[1]


def tap(key, wait, hold=100, selector=None):
    x, y = centre(selector or '#touch [data-key="%s"]' % key)
    touch("touchStart", x, y)
    phone.run(hold)
    touch("touchEnd", x, y)
    phone.run(wait)


orient(390, 844)
phone.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
phone.start(page + "?trace=1")
for _ in range(20):
    if phone.evaluate("!document.getElementById('choice').hidden"):
        break
    phone.run(500)
else:
    check(False, "the phone is not asked for the sound")
keys = phone.evaluate("Array.from(document.querySelectorAll('#touch [data-key]'), e => e.dataset.key).sort()")
check(keys == sorted(["Left", "Right", "Up", "Down", "Enter", "Esc"]), "the touch controls are %s" % keys)
check(phone.evaluate("getComputedStyle(document.getElementById('touch')).display") != "none",
      "the touch controls are not shown")
tap("Down", 300)
tap("Enter", 1000)  # no sound
check(phone.evaluate("document.getElementById('choice').hidden"), "the touch controls did not choose the sound")
phone.screenshot(os.path.join(shots, "web_phone_portrait_intro.png"))
tap("Esc", 7500)
phone.screenshot(os.path.join(shots, "web_phone_portrait.png"))
tap("Enter", 6000)  # a new game
tap("Enter", 3000)  # the first episode
orient(844, 390)
phone.run(500)
width = phone.evaluate("document.getElementById('screen').getBoundingClientRect().height")
check(abs(width - 390) <= 1, "sideways the screen is %s pixels high, not the page's 390" % width)
phone.run(1500)
tap("Up", 1200, hold=150)  # a jump
phone.screenshot(os.path.join(shots, "web_phone_landscape.png"))

# The keyboard control brings up the device's keyboard, whose letters the
# game takes as typed: here the cheat code that switches the cheats on.
tap(None, 300, selector="#keyboard")
check(phone.evaluate("document.activeElement.id") == "typing", "the keyboard control takes no typing")
for c in "mojoon":
    phone.send("Input.insertText", {"text": c})
    phone.run(60)
phone.run(1000)
tap(None, 300, selector="#keyboard")
check(phone.evaluate("document.activeElement.id") != "typing", "the keyboard control does not put it away")

# A sideways swipe over the screen, and one over the controls: the page
# stays where it was.
where = phone.evaluate("[location.href, history.length, scrollX, scrollY]")
for start in (centre("#screen"), centre('#touch [data-key="Right"]')):
    x, y = start
    touch("touchStart", x, y)
    for step in range(1, 11):
        touch("touchMove", x - 30 * step, y + 2 * step)
        phone.run(16)
    touch("touchEnd", x, y)
    phone.run(300)
check(phone.evaluate("[location.href, history.length, scrollX, scrollY]") == where,
      "a sideways swipe moved the page")
styles = phone.evaluate("[getComputedStyle(document.body).touchAction,"
                        " getComputedStyle(document.documentElement).overscrollBehaviorX]")
check(styles == ["none", "none"], "the page lets the browser take swipes: %s" % styles)
orient(390, 844)
phone.run(500)
phone.screenshot(os.path.join(shots, "web_phone_portrait_level.png"))
tap("Esc", 9000)  # the level left
quit_from_menu(lambda key, wait: tap(key, wait))
frames = trace_events(phone, "frame")
games = trace_events(phone, "game")
check([g["what"] for g in games] == ["enter", "exit"], "the phone's game went %s" % games)
check(any(f["speedY"] < 0 for f in frames), "the hero never jumped")
check(any("MOJOON ENABLED" in p["text"] for p in trace_events(phone, "print")),
      "the device's keyboard typed no cheat code")
check(phone.evaluate("localStorage.getItem('frostopia2/SOUND.CFG')") is not None,
      "the phone's sound choice is not kept")
browser.close()
print("a phone plays by touch alone; a swipe leaves the page where it was")

# ---- 2. A gamepad, and the pause -----------------------------------------------------

browser = Browser(browser_path, os.path.join(work, "profile-pad"), open(os.path.join(work, "pad.log"), "w"))
tab = browser.new_tab()
tab.send("Page.addScriptToEvaluateOnNewDocument", {"source": """
  window.testPad = { index: 0, id: 'test pad', connected: true, mapping: 'standard', timestamp: 0,
    axes: [0, 0, 0, 0], buttons: Array.from({ length: 17 }, () => ({ pressed: false, value: 0 })) };
  navigator.getGamepads = () => [window.testPad];"""})
tab.start(page + "?sound=3&trace=1")
tab.evaluate("window.dispatchEvent(new Event('gamepadconnected'))")


def button(number, pressed):
    tab.evaluate("testPad.buttons[%d].pressed = %s" % (number, "true" if pressed else "false"))


def push(number, wait):
    button(number, True)
    tab.run(100)
    button(number, False)
    tab.run(wait)


SOUTH, EAST, BACK, START, DOWN, RIGHT = 0, 1, 8, 9, 13, 15
tab.run(500)
push(EAST, 7500)  # the intro skipped
push(SOUTH, 6000)  # a new game
push(SOUTH, 3000)  # the first episode
button(RIGHT, True)
tab.run(1500)

# Back pauses: PAUSED over the picture, the picture itself as it was, and the
# clock still while the hero would run; Back again and it goes on.
push(BACK, 300)
check(overlay_shown(tab), "Back shows no PAUSED")
tab.screenshot(os.path.join(shots, "web_paused.png"))
before = picture(tab)
tab.run(2000)
check(picture(tab) == before, "the game moved on while paused")
push(BACK, 500)
check(not overlay_shown(tab), "PAUSED stays after the second Back")
check(picture(tab) != before, "the game did not go on after the pause")

# The Pause key the same; a key pressed while paused is not the game's.
tab.key("Pause", up=False)
tab.run(300)
check(overlay_shown(tab), "the Pause key shows no PAUSED")
before = picture(tab)
tab.key("Left")
tab.run(2000)
check(picture(tab) == before, "the game moved on while paused by the Pause key")
tab.key("Pause", down=False)
tab.key("Pause", up=False)
tab.run(500)
check(not overlay_shown(tab), "PAUSED stays after the second Pause")

# The page losing the focus it had stops the clock too.
tab.evaluate("window.dispatchEvent(new Event('focus')); window.dispatchEvent(new Event('blur'))")
tab.run(300)
check(overlay_shown(tab), "losing the focus shows no PAUSED")
before = picture(tab)
tab.run(2000)
check(picture(tab) == before, "the game moved on without the focus")
tab.evaluate("window.dispatchEvent(new Event('focus'))")
tab.run(500)
check(not overlay_shown(tab), "PAUSED stays when the focus is back")
check(picture(tab) != before, "the game did not go on with the focus back")

button(RIGHT, False)
tab.run(500)
push(START, 9000)  # the level left
quit_from_menu(lambda key, wait: push({"Down": DOWN, "Enter": SOUTH}[key], wait))
frames = trace_events(tab, "frame")
games = trace_events(tab, "game")
check([g["what"] for g in games] == ["enter", "exit"], "the gamepad's game went %s" % games)
check(frames and max(f["playerX"] for f in frames) > frames[0]["playerX"] + 20,
      "the d-pad never ran the hero right")
check(trace_events(tab, "exit") and trace_events(tab, "exit")[0]["status"] == 0,
      "the gamepad did not reach the credits")
browser.close()
print("a gamepad plays as in the window; Pause, Back and losing the focus stop the clock")

print("%d failed" % len(failures) if failures else "the controls work")
sys.exit(1 if failures else 0)
