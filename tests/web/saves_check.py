#!/usr/bin/env python3
"""The page's saves in headless Chromium: two tabs saving into different slots
keep both; a stale tab opening the slot screens changes nothing stored and sees
the other tab's save; full or missing storage is the game's disk-full answer
(as the native game gives it on a full disk) and a message on the page, and
the slots stored before survive; a damaged stored value costs only its slots;
the whole file that earlier pages stored still loads, as the native game loads
that file; the kept SOUND.CFG follows every change of the game's file.
Usage: saves_check.py BROWSER URL WORK NATIVE_DIR
(URL: the page's address; NATIVE_DIR holds native.events, the events of the
native run of load_slot.play on the file old.sav, and full.events, those of
save_slot2.play with a full disk.)"""
import base64
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser  # noqa: E402

browser_path, page, work, native = sys.argv[1:5]
failures = []
SAVE_KEY = "frostopia2/MIRDU.SAV"


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL: " + message)
    return condition


def events(trace, kinds=("frame", "print", "game")):
    return [line for line in trace.splitlines() if any('"ev":"%s"' % k in line for k in kinds)]


def slot_line(number, name):
    return '"text":" %d: %-10s"' % (number, name)


class Session:
    """One browser profile."""

    def __init__(self, name):
        self.browser = Browser(browser_path, os.path.join(work, "profile-" + name),
                               open(os.path.join(work, "browser-%s.log" % name), "w"))
        self.tab = self.browser.new_tab()

    def close(self):
        self.browser.close()

    def put(self, values):
        """Sets keys of the page's storage before the page runs."""
        self.tab.open(page.split("?")[0].rsplit("/", 1)[0] + "/")  # a page of the same origin
        for key, value in values.items():
            self.tab.evaluate("localStorage.setItem(%s, %s)" % (json.dumps(key), json.dumps(value)))

    def stored(self):
        return json.loads(self.tab.stored())

    def play(self, script, before_page=None):
        """Runs a play script fast in a tab of its own (the script
        `before_page` run before the page's own); returns its exit status and
        trace. The tab stays open for a look at the page."""
        self.tab = self.browser.new_tab()
        if before_page:
            self.tab.send("Page.addScriptToEvaluateOnNewDocument", {"source": before_page})
        self.tab.open("%s?play=%s&sound=3&headless=1&trace=1" % (page, script))
        status = self.tab.wait_for("document.getElementById('trace').dataset.status", timeout=120,
                                   what=script + " to end")
        return int(status), self.tab.evaluate("document.getElementById('trace').textContent")


def record(name, values):
    """A slot record of MIRDU.SAV: the name and the rest from `values`."""
    return name.encode().ljust(10, b" ") + values[10:]


# The native game's own save of level 1 (slot 1 of the native MIRDU.SAV),
# copied into slots 1 to 3 as ONE, TWO and THREE: a file as the earlier page
# stored it, whole, in base64.
native_file = open(os.path.join(native, "old.sav"), "rb").read()
values = native_file[1:47]
old_file = bytearray(1 + 64 * 2 + 46)
for slot, name in ((1, "ONE"), (2, "TWO"), (3, "THREE")):
    old_file[1 + 64 * (slot - 1):47 + 64 * (slot - 1)] = record(name, values)
old_value = base64.b64encode(bytes(old_file)).decode()

# 1. Old saves load: the page plays slot 3 of the old file as the native game
# plays it from that file, and the old value stays as it was.
old = Session("old")
old.put({SAVE_KEY: old_value})
status, trace = old.play("load_slot.play")
native_events = open(os.path.join(native, "native.events")).read().splitlines()
if check(status == 0, "loading an old save ended with status %d" % status):
    check(events(trace) == native_events, "the old save plays otherwise than in the native game")
check(old.stored() == {SAVE_KEY: old_value}, "loading changed what is stored")
print("an old save loads as in the native game")

# 2. One damaged character of the old value costs slot 2 alone.
at = (1 + 64 + 4) * 4 // 3  # a character inside slot 2's name
damaged = old_value[:at] + "!" + old_value[at + 1:]
old.put({SAVE_KEY: damaged})
status, trace = old.play("load.play")
check(slot_line(1, "ONE") in trace and slot_line(3, "THREE") in trace,
      "a damaged character of the old value lost slots 1 and 3")
check(slot_line(2, "TWO") not in trace and slot_line(2, "") in trace,
      "slot 2 of a damaged old value is not shown blank")
check(old.stored() == {SAVE_KEY: damaged}, "opening the load screen stored over a damaged value")
old.close()
print("a damaged old value costs only its slot")

# 3. Two tabs at the page's own pace, each at its save screen; the second
# saves slot 2, then the first (opened before that save) slot 1: both are
# kept. A third tab, opened at the menu before either save, then opens the
# load screen and the save screen and leaves both: nothing stored changes,
# and its load screen shows both saves.
def to_save_screen(tab):
    tab.run(500)
    tab.key("Esc")
    tab.run(7500)
    tab.key("Enter")
    tab.run(6000)
    tab.key("Enter")
    tab.run(3000)
    tab.type("MOJOON")
    tab.run(500)
    tab.type("QXKEEP")
    tab.run(3000)


def save_here(tab, name):
    tab.key("Enter")
    tab.run(1500)
    tab.type(name)
    tab.key("Enter")
    tab.run(3000)


tabs = Session("tabs")
url = page + "?sound=3&trace=1"
first = tabs.tab
first.start(url)
stale = tabs.browser.new_tab()
stale.start(url)
stale.run(500)
stale.key("Esc")
stale.run(7500)  # at the main menu
second = tabs.browser.new_tab()
second.start(url)
to_save_screen(first)
to_save_screen(second)
second.key("Down")
save_here(second, "SECOND")
save_here(first, "FIRST")
kept = tabs.stored()
check(sorted(kept) == [SAVE_KEY + "/1", SAVE_KEY + "/2"], "two tabs' saves left %s" % sorted(kept))
for slot, name in ((1, "FIRST"), (2, "SECOND")):
    value = kept.get("%s/%d" % (SAVE_KEY, slot), "")
    check(base64.b64decode(value.split(":")[0] + "==")[:10] == name.encode().ljust(10),
          "slot %d is not %s: %s" % (slot, name, value))
def steps(tab, keys):
    """Each key, then the page's time to answer it (ms)."""
    for key, wait in keys:
        tab.type(key[1:]) if key.startswith("=") else tab.key(key)
        tab.run(wait)


steps(stale, [("Down", 2000), ("Enter", 4000)])  # the load screen
steps(stale, [("Esc", 3000), ("Up", 2000), ("Enter", 6000), ("Enter", 3000),  # a new game
              ("=MOJOON", 500), ("=QXKEEP", 3000),  # the save screen
              ("Esc", 3000), ("Esc", 6000),  # the save screen and the level left
              ("Down", 2000), ("Down", 2000), ("Enter", 30000)])  # the credits, and the end
trace = stale.evaluate("document.getElementById('trace').textContent")
check(tabs.stored() == kept, "a stale tab's slot screens changed what is stored")
check(slot_line(1, "FIRST") in trace and slot_line(2, "SECOND") in trace,
      "the stale tab's load screen does not show the other tabs' saves")
check(trace.count('"text":"SAVE GAME"') >= 1, "the stale tab never opened the save screen")
print("two tabs keep both slots; a stale tab stores nothing")

# 4. A damaged slot value costs that slot alone.
tabs.put({SAVE_KEY + "/1": kept[SAVE_KEY + "/1"].replace(":", ";")})
status, trace = tabs.play("load.play")
check(slot_line(2, "SECOND") in trace, "a damaged slot 1 lost slot 2")
check(slot_line(1, "FIRST") not in trace and slot_line(1, "") in trace, "a damaged slot 1 is not blank")
tabs.close()
print("a damaged slot costs only itself")

# 5. Storage full: the save is the game's disk-full answer, as the native game
# gives it, and a message on the page; what was stored stays, and after a
# reload slot 1 is there and slot 2 is not.
full = Session("full")
status, trace = full.play("save.play")
check(status == 0 and SAVE_KEY + "/1" in full.stored(), "the first save failed")
before = full.stored()
full.tab.evaluate("""(() => {
  for (let size = 1 << 22, n = 0; size >= 1; size >>= 1) {
    try { for (;;) localStorage.setItem('filler/' + n++, 'x'.repeat(size)); } catch (e) {}
  }
})()""")
filled = full.stored()
status, trace = full.play("save_slot2.play")
full_events = open(os.path.join(native, "full.events")).read().splitlines()
def errors(lines):
    return [json.loads(line)["number"] for line in lines if '"ev":"error"' in line]


error_events = errors(trace.splitlines())
check(status == 1, "a save into full storage ended with status %d, not 1" % status)
check(error_events == [61] and error_events == errors(full_events),
      "full storage is not the native game's full-disk answer: %s" % error_events)
tail = events(trace[trace.find('"ev":"error"'):], ("print",))
native_tail = events("\n".join(full_events)[("\n".join(full_events)).find('"ev":"error"'):], ("print",))
check([l.split(',"row"')[1] for l in tail] == [l.split(',"row"')[1] for l in native_tail],
      "the error stop reads otherwise than the native game's")
note = full.tab.evaluate("document.getElementById('storage-note').hidden ? '' : "
                         "document.getElementById('storage-note').textContent")
check("did not keep this save" in (note or ""), "no message on the page: %r" % note)
check(full.stored() == filled, "a refused save changed what is stored")
status, trace = full.play("load.play")
check(slot_line(1, "WEB") in trace, "after a refused save slot 1 is gone")
check(slot_line(2, "TWO") not in trace, "a refused save shows after a reload")
check({k: v for k, v in full.stored().items() if not k.startswith("filler/")} == before,
      "the saves stored before changed")
full.close()
print("full storage: error 61 and a message; the saves stored before are there")

# 6. No storage at all (the browser keeps none for the page): the same answer.
bare = Session("bare")
status, trace = bare.play("save_slot2.play", before_page="""
  Object.defineProperty(window, 'localStorage', {
    get() { throw new DOMException('no storage here', 'SecurityError'); } });""")
check(status == 1 and errors(trace.splitlines()) == [61],
      "a save without storage is not error 61 (status %d)" % status)
check(not bare.tab.evaluate("document.getElementById('storage-note').hidden"),
      "no message on the page without storage")
bare.close()
print("no storage: error 61 and a message")

# 7. The kept SOUND.CFG follows every change of the game's file: one long
# after the last, and two within the same second (the file system's times
# are whole seconds), the second of the same size as the first.
CONFIG_KEY = "frostopia2/SOUND.CFG"
kept_file = Session("kept")
kept_file.put({CONFIG_KEY: base64.b64encode(bytes([3] + [0] * 9)).decode()})
kept_file.tab.start(page)
kept_file.tab.run(5000)
kept_file.tab.run(1100 - kept_file.tab.evaluate("Date.now() % 1000"))  # a second begun
for record in ([3, 1] + [0] * 8, [3, 2] + [0] * 8, [3, 3] + [0] * 9):
    kept_file.tab.evaluate("FS.writeFile('/game/SOUND.CFG', new Uint8Array(%s))" % json.dumps(record))
    value = base64.b64encode(bytes(record)).decode()
    for _ in range(50):  # the page keeps its files at its next refresh
        kept_file.tab.run(10)
        if kept_file.stored().get(CONFIG_KEY) == value:
            break
    else:
        check(False, "the kept SOUND.CFG is not the file as written: %s" % record)
kept_file.close()
print("the kept SOUND.CFG follows every change")

print("%d failed" % len(failures) if failures else "the saves hold")
sys.exit(1 if failures else 0)
