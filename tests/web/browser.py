"""Headless Chromium driven over its DevTools pipe (--remote-debugging-pipe:
JSON messages ending in a NUL byte, commands on descriptor 3, answers and
events on descriptor 4), with the standard library only."""
import base64
import json
import os
import select
import subprocess
import time


class BrowserError(Exception):
    pass


class Browser:
    def __init__(self, executable, profile, log):
        to_browser_r, self._to_browser = os.pipe()
        self._from_browser, from_browser_w = os.pipe()
        # The browser reads descriptor 3 and writes descriptor 4 (the pipes'
        # own descriptors close on exec).
        def child_fds():
            os.dup2(to_browser_r, 3)
            os.dup2(from_browser_w, 4)
        self._process = subprocess.Popen(
            [executable, "--headless", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
             "--no-first-run", "--no-default-browser-check", "--remote-debugging-pipe",
             "--user-data-dir=" + profile, "about:blank"],
            stdin=subprocess.DEVNULL, stdout=log, stderr=log, preexec_fn=child_fds, close_fds=False)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self._next_id = 0
        self._buffer = b""
        self._events = []

    def close(self):
        try:
            self.send("Browser.close", timeout=5)
        except (BrowserError, OSError):
            pass
        try:
            self._process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self._process.kill()
            self._process.wait()
        os.close(self._to_browser)
        os.close(self._from_browser)

    def _read_message(self, deadline):
        while b"\0" not in self._buffer:
            if time.monotonic() > deadline:
                raise BrowserError("the browser did not answer in time")
            ready, _, _ = select.select([self._from_browser], [], [], 0.5)
            if ready:
                chunk = os.read(self._from_browser, 1 << 20)
                if not chunk:
                    raise BrowserError("the browser has gone")
                self._buffer += chunk
        message, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(message)

    def send(self, method, params=None, session=None, timeout=180):
        self._next_id += 1
        command = {"id": self._next_id, "method": method, "params": params or {}}
        if session:
            command["sessionId"] = session
        os.write(self._to_browser, json.dumps(command).encode() + b"\0")
        deadline = time.monotonic() + timeout
        while True:
            message = self._read_message(deadline)
            if message.get("id") == self._next_id:
                if "error" in message:
                    raise BrowserError("%s: %s" % (method, message["error"]))
                return message.get("result", {})
            self._events.append(message)

    def wait_event(self, method, session=None, timeout=180):
        deadline = time.monotonic() + timeout
        while True:
            for i, message in enumerate(self._events):
                if message.get("method") == method and (session is None or message.get("sessionId") == session):
                    del self._events[i]
                    return message.get("params", {})
            self._events.append(self._read_message(deadline))

    def new_tab(self, url="about:blank"):
        target = self.send("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.send("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        tab = Tab(self, target, session)
        tab.send("Page.enable")
        tab.send("Runtime.enable")
        if url != "about:blank":
            tab.open(url)
        return tab


class Tab:
    def __init__(self, browser, target, session):
        self.browser = browser
        self.target = target
        self.session = session
        self.virtual = False  # the page's clock is virtual time (start())

    def send(self, method, params=None, timeout=180):
        return self.browser.send(method, params, self.session, timeout)

    def open(self, url, timeout=180):
        self.send("Page.navigate", {"url": url})
        self.browser.wait_event("Page.loadEventFired", self.session, timeout)

    def close(self):
        self.browser.send("Target.closeTarget", {"targetId": self.target})

    def evaluate(self, expression, timeout=180):
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": True}, timeout)
        if "exceptionDetails" in result:
            raise BrowserError("%s: %s" % (expression, result["exceptionDetails"]))
        return result["result"].get("value")

    def wait_for(self, expression, timeout=180, what=None):
        """Waits until the expression is true in the page; returns its value."""
        deadline = time.monotonic() + timeout
        while True:
            value = self.evaluate(expression)
            if value:
                return value
            if time.monotonic() > deadline:
                raise BrowserError("waited in vain for " + (what or expression))
            time.sleep(0.05)

    # ---- The game's page ----------------------------------------------------

    def start(self, url):
        """Opens the page with its clock (virtual time) standing still: it
        moves only in run()."""
        self.send("Emulation.setFocusEmulationEnabled", {"enabled": True})
        self.send("Emulation.setVirtualTimePolicy", {"policy": "pause"})
        self.virtual = True
        self.send("Page.navigate", {"url": url})
        self.run(500)
        self.wait_for("typeof Module === 'object' && Module.calledRun === true", what="the game to start")

    def run(self, milliseconds):
        """Lets the page's clock run on by `milliseconds`."""
        self.send("Emulation.setVirtualTimePolicy",
                  {"policy": "pauseIfNetworkFetchesPending", "budget": milliseconds})
        self.browser.wait_event("Emulation.virtualTimeBudgetExpired", self.session, timeout=300)

    def key(self, name, down=True, up=True, hold=50):
        """Presses and lets go a key: a game key name (Esc, Enter, Up, ...) or a
        character, held `hold` milliseconds of the page's clock once the game
        has taken the press."""
        named = {"Esc": ("Escape", "Escape", 27), "Enter": ("Enter", "Enter", 13),
                 "Up": ("ArrowUp", "ArrowUp", 38), "Down": ("ArrowDown", "ArrowDown", 40),
                 "Left": ("ArrowLeft", "ArrowLeft", 37), "Right": ("ArrowRight", "ArrowRight", 39),
                 "Pause": ("Pause", "Pause", 19)}
        if name in named:
            key, code, number = named[name]
            text = "\r" if name == "Enter" else None
        else:
            key, code, number, text = name, "Key" + name.upper(), ord(name.upper()), name
        event = {"key": key, "code": code, "windowsVirtualKeyCode": number}
        wait = self.run if self.virtual else lambda ms: time.sleep(ms / 1000)
        if down:
            self.send("Input.dispatchKeyEvent", dict(event, type="keyDown", **({"text": text} if text else {})))
            self.until_keys_taken()
            wait(hold)
        if up:
            self.send("Input.dispatchKeyEvent", dict(event, type="keyUp"))
            self.until_keys_taken()
            wait(hold)

    def until_keys_taken(self, most=1000):
        """With the page's clock, runs it until the game has taken the keys
        typed (`most` milliseconds at most: a game standing still takes none).
        A busy machine can starve the page's timers, and a press taken
        together with its release is a key the game never sees."""
        if not self.virtual:
            return
        for _ in range(most // 10):
            if self.evaluate("!(window.Module && Module.page) || Module.page.keys.length === 0"):
                return
            self.run(10)

    def type(self, text):
        for c in text:
            self.key(c)

    def stored(self):
        """The page's local storage."""
        return self.evaluate("JSON.stringify(Object.assign({}, localStorage))")

    def screenshot(self, path):
        data = self.send("Page.captureScreenshot", {"format": "png"})["data"]
        with open(path, "wb") as out:
            out.write(base64.b64decode(data))
