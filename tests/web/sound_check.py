#!/usr/bin/env python3
"""The page's sound as a player meets it, with real key events in headless
Chromium at the page's own pace: Esc (which a browser does not count as the
player's gesture) leaves the hint, a letter takes it away and the audio
context plays the menu's tones; with the sound off the page makes no audio
context at all.
Usage: sound_check.py BROWSER URL WORK   (URL: the page, without parameters)"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, BrowserError  # noqa: E402

browser_path, page, work = sys.argv[1:4]
LOADED = "document.getElementById('loading').hidden === true"
HINT_SHOWN = "document.getElementById('hint').hidden === false"


def run(profile, query, check):
    with open(os.path.join(work, profile + ".log"), "w") as log:
        browser = Browser(browser_path, os.path.join(work, profile), log)
        try:
            tab = browser.new_tab(page + query)
            tab.wait_for(LOADED, what="the page to load")
            check(tab)
        finally:
            browser.close()


def unlocking(tab):
    tab.key("Esc")  # also skips the intro
    time.sleep(0.3)
    if not tab.evaluate(HINT_SHOWN):
        sys.exit("FAIL: Esc took the hint away")
    tab.key("a")
    tab.wait_for("!(%s)" % HINT_SHOWN, what="a letter to take the hint away")
    # On the main menu Down moves the highlight with tones: pressed until the
    # menu is up.
    for _ in range(60):
        tab.key("Down")
        if tab.evaluate("Module.page.sound.played > 0"):
            break
        time.sleep(1)
    tab.wait_for("Module.page.sound.rate > 0 && Module.page.sound.played > 0", what="the menu's tones")
    print("Esc leaves the hint, a letter unlocks the sound (%d Hz)" % tab.evaluate("Module.page.sound.rate"))


def silent(tab):
    tab.key("a")
    time.sleep(9)  # the intro and the menu, which would sound
    tab.key("Down")
    time.sleep(0.5)
    if tab.evaluate("Module.page.sound.rate !== 0"):
        sys.exit("FAIL: with the sound off the page made an audio context")
    print("with the sound off there is no audio context")


try:
    run("profile-sound-on", "?sound=3", unlocking)
    run("profile-sound-off", "?sound=1", silent)
except BrowserError as e:
    sys.exit("FAIL: %s" % e)
