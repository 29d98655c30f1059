#!/usr/bin/env python3
"""Searches a play script that takes an episode from the main menu to its goal.

    find_episode_play.py --program build/frostopia2 --dir GAMEDIR --episode N \
        --out SCRIPT.play [--seed LEVELSCRIPT ...]

GAMEDIR must hold a SOUND.CFG (byte 1 = 3, so no set-up program runs). The
search runs the game headless again and again: wherever the hero dies or gets
stuck, it tries a jump a little earlier, a run with Right held, or a slower
run with Left held, and keeps the first change that gets further. Save
screens are closed with Esc and the victory picture with Enter. Per-level
scripts given with --seed (times from the game loop's entry, as in
tests/level/plays/*-N.play) are placed at the start of their level first.
"""

import argparse
import concurrent.futures
import json
import os
import subprocess
import tempfile

HARNESS_FIRST_FRAME = 74 / 70  # a seed's level begins in the loop's first frame
STEP = 0.05        # seconds between tried jump times
TRIES = 60         # jump times tried before each failure
LOOKAHEAD = 12.0   # seconds a tried change is played past the failure


def menu_keys(episode):
    keys = [(0.5, "tap Esc"), (8.0, "tap Enter")]  # skip the intro, new game
    keys += [(12.0 + 0.5 * i, "tap Down") for i in range(episode - 1)]
    return keys + [(14.0, "tap Enter")]


def script_text(episode, actions, quit_at):
    """Actions are (time, kind): jump, fast_on/off, slow_on/off, esc, enter,
    or raw:EVENT for a line taken over from a seed."""
    events, held = [], None
    for t, kind in sorted(actions):
        if kind == "jump":
            events.append((t, "tap Up"))
            if held:  # the tap replaced the held arrow in the scan code
                events.append((t + 0.06, "press " + held))
        elif kind in ("fast_on", "slow_on"):
            held = "Right" if kind == "fast_on" else "Left"
            events.append((t, "press " + held))
        elif kind in ("fast_off", "slow_off"):
            if held:
                events.append((t, "release " + held))
            held = None
        elif kind in ("esc", "enter"):
            events.append((t, "tap " + kind.capitalize()))
        else:
            events.append((t, kind[len("raw:"):]))
    events = menu_keys(episode) + sorted(events + [(quit_at, "quit")], key=lambda e: e[0])
    return "".join(f"{t:.6f} {a}\n" for t, a in events)


def play(job):
    """Runs one script; returns the actions and a summary of the run."""
    program, game_dir, episode, actions, quit_at = job
    with tempfile.TemporaryDirectory() as work:
        script, trace = os.path.join(work, "s.play"), os.path.join(work, "t.jsonl")
        with open(script, "w") as out:
            out.write(script_text(episode, actions, quit_at))
        subprocess.run([program, "--headless", "--dir", game_dir, "--play", script, "--trace", trace],
                       capture_output=True, cwd=work)
        result = {"cause": None, "best": (0, 0, 0), "best_t": 0.0, "last_t": 0.0, "starts": {}, "saves": 0}
        with open(trace) as lines:
            for line in lines:
                event = json.loads(line)
                if event["ev"] == "game" and event["what"] == "exit":
                    result["cause"] = event["cause"]
                    break
                if event["ev"] == "print" and "Cancel" in event.get("text", ""):
                    result["saves"] += 1
                if event["ev"] == "frame":
                    t, level = event["t"], event["levelNumber"]
                    place = (level, event["scrollColumn"], round(event["playerX"]))
                    if place > result["best"]:
                        result["best"], result["best_t"] = place, t
                    result["starts"].setdefault(level, t)
                    result["last_t"] = t
    return actions, result


def seed_actions(path, shift):
    actions = []
    with open(path) as lines:
        for line in lines:
            line = line.strip()
            if not line or line.startswith("#") or line.endswith(("quit", "Esc", "Enter")):
                continue
            t, event = line.split(" ", 1)
            actions.append((round(float(t) + shift, 6), "raw:" + event))
    return actions


def candidates(actions, fail_t):
    tried = [actions + [(round(fail_t - STEP * k, 6), "jump")] for k in range(1, TRIES)]
    for kind, off, until in (("fast_on", "fast_off", 1.5), ("slow_on", "slow_off", 1.0)):
        for lead in (1.0, 2.0, 3.0):
            start = round(max(0.0, fail_t - lead), 6)
            hold = [(start, kind), (round(fail_t + until, 6), off)]
            tried.append(actions + hold)
            tried += [actions + hold + [(round(fail_t - STEP * k, 6), "jump")] for k in range(0, TRIES, 2)]
    return tried


def search(args):
    seeds = {int(path.rsplit("-", 1)[1].split(".")[0]): path for path in args.seed}
    actions, seeded, horizon = [], set(), 60.0
    job = lambda acts, quit_at: (args.program, args.dir, args.episode, acts, quit_at)
    with concurrent.futures.ProcessPoolExecutor(args.workers) as pool:
        while True:
            _, run = play(job(actions, horizon))
            if run["cause"] == "goal":
                return actions, max(a[0] for a in actions) + 5.0  # past the victory fades
            new = [lv for lv in sorted(run["starts"]) if lv in seeds and lv not in seeded]
            if new:  # place the seed of a level reached for the first time
                level, start = new[0], run["starts"][new[0]]
                shift = start - HARNESS_FIRST_FRAME
                actions = [a for a in actions if a[0] < start] + seed_actions(seeds[level], shift)
                seeded.add(level)
                horizon = start + 250
                continue
            if run["cause"] == "esc":  # an Esc meant for a save screen that was not open
                stray = max((a for a in actions if a[0] <= run["last_t"] + 0.1 and a[1] in ("esc", "raw:tap Esc")),
                            default=None)
                if stray:
                    actions.remove(stray)
                    continue
            held = run["cause"] is None and run["last_t"] < horizon - 4
            if held and not any(run["last_t"] < a[0] < run["last_t"] + 6 for a in actions
                                if a[1] in ("esc", "enter")):
                key, wait = ("esc", 2.0) if run["saves"] else ("enter", 4.0)
                actions.append((round(run["last_t"] + wait, 6), key))
                continue
            stuck = run["cause"] is None and run["best_t"] < horizon - 6
            if run["cause"] is None and not stuck:
                horizon = min(horizon + 60, 3000)
                continue
            fail_t = run["last_t"] if run["cause"] else run["best_t"]
            print(f"{run['cause'] or 'stuck'} at {fail_t:.2f} s, level {run['best'][0]}", flush=True)
            chosen = None
            tries = candidates(actions, fail_t)
            for i in range(0, len(tries), 16):
                results = list(pool.map(play, [job(t, fail_t + LOOKAHEAD) for t in tries[i:i + 16]]))
                better = []
                for acts, tried in results:
                    end_t = tried["last_t"] if tried["cause"] else fail_t + LOOKAHEAD
                    if (tried["cause"] == "goal" or tried["best"][:2] > run["best"][:2]
                            or (end_t > fail_t + 3 and tried["best"] > run["best"])):
                        better.append((tried["best"][0], end_t, acts))
                if better:
                    chosen = max(better, key=lambda b: (b[0], b[1]))[2]
                    break
            if chosen is None:
                raise SystemExit(f"no way found past {fail_t:.2f} s")
            actions = chosen
            horizon = max(horizon, fail_t + 60)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--dir", required=True)
    parser.add_argument("--episode", type=int, required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--seed", action="append", default=[])
    parser.add_argument("--workers", type=int, default=4)
    args = parser.parse_args()
    args.program, args.dir = os.path.abspath(args.program), os.path.abspath(args.dir)
    actions, quit_at = search(args)
    with open(args.out, "w") as out:
        out.write(script_text(args.episode, actions, quit_at))


if __name__ == "__main__":
    main()
