#!/usr/bin/env python3
"""The page's sound delay: real key events in headless Chromium (Down and Up
on the main menu, whose highlight moves with tones), from each key event to
the first sound after it as the page schedules it on the audio clock, with
the audio context awake (keys 0.4 s apart) and resting (2 s apart: the page
lets it rest after a second without a tone). The device's own delay, as the
context reports it, comes on top.
Usage: sound_delay.py BROWSER PAGE_URL WORK [KEYS]"""
import os
import random
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
from browser import Browser  # noqa: E402

browser_path, url, work = sys.argv[1:4]
count = int(sys.argv[4]) if len(sys.argv) > 4 else 20


def series(tab, gap):
    tab.evaluate("Module.page.sound.delays.length = 0")
    for i in range(count):
        tab.key("Down" if i % 2 == 0 else "Up")
        time.sleep(gap + random.random() * 0.03)
    return tab.evaluate("Module.page.sound.delays")


def describe(name, delays):
    ms = sorted(d["ms"] for d in delays)
    if not ms:
        return name + ": no sound"
    return "%s: median %.1f ms, max %.1f ms (%d keys; the device's own %.1f ms on top)" % (
        name, ms[len(ms) // 2], ms[-1], len(ms), delays[0]["device"])


with open(os.path.join(work, "sound-delay.log"), "w") as log:
    browser = Browser(browser_path, os.path.join(work, "profile-sound-delay"), log)
    try:
        tab = browser.new_tab(url)
        tab.wait_for("document.getElementById('loading').hidden === true", what="the page to load")
        tab.key("a")  # a letter: the browser lets the page sound from here on
        time.sleep(9)  # the intro runs to the main menu
        print(describe("awake", series(tab, 0.4)))
        print(describe("resting", series(tab, 2.0)))
        print("audio context: %d Hz" % tab.evaluate("Module.page.sound.rate"))
    finally:
        browser.close()
