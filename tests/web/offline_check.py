#!/usr/bin/env python3
"""The page on a slow line and then with none, in headless Chromium at the
page's own pace: a loading bar that fills while the files arrive (with
screenshots of it and of the page once loaded); then, after a visit, the
page and its play script served by its service worker with the server gone:
the same trace as online.
Usage: offline_check.py BROWSER URL WORK SHOTS SERVER_PID
(URL: the page with a play script, sound=3, headless=1 and trace=1; SHOTS:
the screenshots' path without "_loading.png" and "_loaded.png".)"""
import os
import signal
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, BrowserError  # noqa: E402

browser_path, url, work, shots, server = sys.argv[1:6]
LOADING = """(() => { const l = document.getElementById('loading');
  return l ? (l.hidden ? 'done' : l.getAttribute('aria-valuenow')) : 'none'; })()"""
TRACE = r"""(() => { const t = document.getElementById('trace');
  return t.dataset.status + '\n' + t.textContent.split('\n')
    .filter((l) => /"ev":"(frame|print|game|sound)"/.test(l)).join('\n'); })()"""


def fail(message):
    sys.exit("FAIL: " + message)


def loading_bar(tab):
    tab.send("Network.enable")
    tab.send("Network.emulateNetworkConditions",
             {"offline": False, "latency": 50, "downloadThroughput": 400 * 1024, "uploadThroughput": 100 * 1024})
    tab.send("Page.navigate", {"url": url.replace("headless=1&", "")})
    seen, shot = set(), False
    deadline = time.monotonic() + 180
    while time.monotonic() < deadline:
        try:
            state = tab.evaluate(LOADING)
        except BrowserError:
            state = "none"  # between pages
        if state == "done":
            break
        if state not in ("none", None):
            seen.add(int(state))
            if not shot and int(state) >= 30:
                tab.screenshot(shots + "_loading.png")
                shot = True
        time.sleep(0.025)
    steps = sorted(p for p in seen if 0 < p < 100)
    if len(steps) < 2:
        fail("the loading bar did not fill step by step: %s" % sorted(seen))
    tab.wait_for("document.getElementById('loading').hidden === true", what="the page to load")
    time.sleep(1.5)
    tab.screenshot(shots + "_loaded.png")
    print("the loading bar filled (%d steps seen between 0 and 100%%)" % len(steps))
    tab.send("Network.emulateNetworkConditions",
             {"offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})


def run(tab, name):
    tab.send("Page.navigate", {"url": url})
    tab.wait_for("document.getElementById('trace') && document.getElementById('trace').dataset.status !== undefined",
                 timeout=300, what=name + ": the run's end")
    return tab.evaluate(TRACE)


with open(os.path.join(work, "offline.log"), "w") as log:
    browser = Browser(browser_path, os.path.join(work, "profile-offline"), log)
    try:
        tab = browser.new_tab()
        tab.send("Emulation.setDeviceMetricsOverride",
                 {"width": 960, "height": 720, "deviceScaleFactor": 1, "mobile": False})
        loading_bar(tab)
        tab.wait_for("navigator.serviceWorker.ready.then(() => true)", what="the service worker")
        run(tab, "the first visit")
        online = run(tab, "online")  # the service worker's, with the server there
        if not online.startswith("0\n") or '"ev":"sound"' not in online:
            fail("the online run failed: " + online[:200])
        os.kill(int(server), signal.SIGTERM)
        time.sleep(0.3)
        offline = run(tab, "offline")
        if offline != online:
            fail("offline the page ran otherwise: " + offline[:300])
        if not tab.evaluate("navigator.serviceWorker.controller !== null"):
            fail("the offline page is not the service worker's")
        print("offline the page runs from its service worker: the same %d events" % (len(online.splitlines()) - 1))
    except BrowserError as e:
        fail(str(e))
    finally:
        browser.close()
