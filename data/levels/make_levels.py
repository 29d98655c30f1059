#!/usr/bin/env python3
"""Writes the game's level files and episode list from the plans below.

A level is 46 screens of 14 columns. After each scroll the hero stands at the
left edge and screen s (columns 14s + 3 to 14s + 16) has just come into view,
so every piece is placed at an offset of 3 or more into its screen (most at 6
to 9): the player always sees it coming. The ground is rows 9 and 10; a hero on it stands at
playerY 103. Run this script after editing a plan; it rewrites the .lev
files, default.LEV and episode.lst beside it.
"""

import pathlib
import random

COLUMNS, ROWS, SCREENS = 646, 10, 46
HERE = pathlib.Path(__file__).resolve().parent

WALL, CRUMBLE, SPRING, ENEMY, SAVE = "1", "3", "4", "5", "6"
PINE, CRYSTALS, PILLAR, SNOWMAN = "7", "8", "9", "?"
LOWER, UPPER, BOOSTER, DEADLY, GOAL, EMPTY = ":", ";", "<", "=", ">", "."


class Level:
    def __init__(self):
        self.rows = [[EMPTY] * COLUMNS for _ in range(ROWS)]
        for c in range(1, COLUMNS + 1):
            self.put(c, 9, WALL)
            self.put(c, 10, WALL)

    def put(self, column, row, char):
        self.rows[row - 1][column - 1] = char

    def at(self, column, row):
        return self.rows[row - 1][column - 1]

    def fill(self, first, width, top, bottom, char):
        for c in range(first, first + width):
            for r in range(top, bottom + 1):
                self.put(c, r, char)

    def lines(self):
        return ["".join(row) for row in self.rows]


# Pieces: each takes the level and the first column of its screen's new part
# (offset 1); most sit at offset 8, leaving seven columns to read them.
def column(screen, offset):
    return 14 * screen + 2 + offset


def wall(h, width=1, at=8):
    def piece(level, c):
        level.fill(c + at - 1, width, 9 - h, 8, WALL)
    return piece


def pit(width, at=8):
    def piece(level, c):
        level.fill(c + at - 1, width, 9, 10, EMPTY)
    return piece


def crumble_bridge(width, at=7):
    """A pit spanned by crumbling ice: cross it running, or it gives way."""
    def piece(level, c):
        level.fill(c + at - 1, width, 9, 10, EMPTY)
        level.fill(c + at - 1, width, 9, 9, CRUMBLE)
    return piece


def crumble_dip(width, at=6):
    """Crumbling ice over a shallow dip: it breaks, the hero jumps back out."""
    def piece(level, c):
        level.fill(c + at - 1, width, 9, 9, CRUMBLE)
    return piece


def spring_wall(h, at=6, gap=2, width=2):
    """Two springs in the ground and a wall too tall to jump, `gap` columns
    on. A spring throws only when neither foot stands on floor, so springs
    come in pairs or at the edge of a pit."""
    def piece(level, c):
        level.fill(c + at - 1, 2, 9, 9, SPRING)
        level.fill(c + at + 1 + gap, width, 9 - h, 8, WALL)
    return piece


def spring_pit(width, at=6):
    """A spring right before a pit too wide to jump."""
    def piece(level, c):
        level.put(c + at - 1, 9, SPRING)
        level.fill(c + at, width, 9, 10, EMPTY)
    return piece


def booster_pit(width, at=3, run=6):
    """A booster at body height, then, `run` columns on, a pit that only a
    boosted jump clears."""
    def piece(level, c):
        level.put(c + at - 1, 8, BOOSTER)
        level.fill(c + at + run, width, 9, 10, EMPTY)
    return piece


def booster(at=4):
    def piece(level, c):
        level.put(c + at - 1, 8, BOOSTER)
    return piece


def spikes(width, at=8):
    def piece(level, c):
        level.fill(c + at - 1, width, 8, 8, DEADLY)
    return piece


def spike_pit(width, at=8):
    def piece(level, c):
        level.fill(c + at - 1, width, 9, 10, EMPTY)
        level.fill(c + at - 1, width, 10, 10, DEADLY)
    return piece


def ceiling_spikes(width, row=5, at=6):
    """A slab of ice with deadly spikes under it: jumping under it kills,
    running under it is safe."""
    def piece(level, c):
        level.fill(c + at - 1, width, row - 1, row - 1, WALL)
        level.fill(c + at - 1, width, row, row, DEADLY)
    return piece


def beam(top_row, bottom_row=8, at=9):
    def piece(level, c):
        level.put(c + at - 1, top_row, UPPER)
        level.put(c + at - 1, bottom_row, LOWER)
    return piece


def enemy(row, at=14):
    def piece(level, c):
        level.put(c + at - 1, row, ENEMY)
    return piece


def save_point(at=7):
    def piece(level, c):
        level.put(c + at - 1, 8, SAVE)
    return piece


def goal(at=8):
    def piece(level, c):
        level.fill(c + at - 1, 1, 6, 8, GOAL)
        level.fill(c + at, COLUMNS - (c + at) + 1, 1, 8, EMPTY)
    return piece


def scenery(level, seed):
    """Pines, snowmen, crystals and ice pillars on the ground at the start of
    some screens: no effect in play, only looks."""
    kinds = [None, PINE, SNOWMAN, None, CRYSTALS, PILLAR, PINE, None]
    for screen in range(SCREENS):
        c = column(screen, 2)
        kind = kinds[(screen * 5 + seed * 3) % len(kinds)]
        if c > COLUMNS or kind is None or level.at(c, 9) != WALL:
            continue
        if level.at(c, 8) == EMPTY and level.at(c, 7) == EMPTY:
            level.put(c, 8, kind)
            if kind == PILLAR:
                level.put(c, 7, PILLAR)


def open_ground(level, c):
    """Plain floor with nothing above it."""
    return (1 <= c <= COLUMNS and level.at(c, 9) == WALL and level.at(c, 10) == WALL
            and all(level.at(c, r) == EMPTY for r in range(1, 9)))


def dress(level, seed):
    """Groves of pines, crystals and snowmen along the open ground, two
    columns clear of every piece: cells that do nothing in play."""
    rng = random.Random(seed)
    groups = [[PINE, PINE], [PINE], [CRYSTALS], [SNOWMAN, PINE], [PINE, CRYSTALS, PINE],
              [CRYSTALS, CRYSTALS], [PINE, SNOWMAN], [PINE, PINE, PINE]]
    for screen in range(SCREENS):
        for _ in range(rng.choice([1, 2, 2])):
            group = rng.choice(groups)
            start = column(screen, 1) + rng.randrange(14)
            if all(open_ground(level, c) for c in range(start - 2, start + len(group) + 2)):
                for k, kind in enumerate(group):
                    level.put(start + k, 8, kind)


def build(plan, seed, dressed=False):
    """`plan` maps screen numbers to lists of pieces."""
    level = Level()
    for screen, pieces in plan.items():
        for piece in pieces:
            piece(level, column(screen, 1))
    scenery(level, seed)
    if dressed:
        dress(level, seed)
    return level


def spaced(pieces, first=2, every=2):
    """Screens first, first + every, ... each given the next piece (None
    leaves a screen empty, for a rest after a long boosted jump)."""
    return {first + every * i: [p] for i, p in enumerate(pieces) if p is not None}


def merged(*plans):
    out = {}
    for plan in plans:
        for screen, pieces in plan.items():
            out.setdefault(screen, []).extend(pieces)
    return out


EPISODES = [
    ("First Frost", "firstfr.lev", [
        # 1: running and jumping. Low walls, then taller ones, then gaps.
        merged(spaced([wall(1), wall(1), wall(1), wall(2), wall(1), wall(2), wall(2),
                       wall(2, 3), wall(1), pit(2), pit(2), wall(2), pit(2), pit(3),
                       wall(1), pit(3), wall(2, 2), pit(3), wall(2), pit(3)], first=2),
               {21: [save_point()]}),
        # 2: crumbling ice: dips first, then bridges taken running.
        merged(spaced([crumble_dip(2), crumble_dip(3), wall(1), crumble_dip(4), pit(2),
                       crumble_dip(5), crumble_bridge(2), wall(2), crumble_bridge(3),
                       pit(3), crumble_bridge(3), crumble_dip(4), crumble_bridge(4),
                       wall(2), crumble_bridge(4), pit(3), crumble_bridge(5)], first=3),
               {22: [save_point()]}),
        # 3: springs over tall walls and wide gaps, then the goal.
        merged(spaced([spring_wall(3), wall(2), spring_wall(4), pit(3), spring_wall(4, width=3),
                       spring_pit(4), crumble_bridge(3), spring_wall(5), spring_pit(6),
                       wall(2), spring_wall(5, width=4), spring_pit(7), pit(3),
                       spring_wall(5), spring_pit(7), crumble_bridge(4)], first=3),
               {20: [save_point()], 40: [goal()]}),
    ]),
    ("Glacier Run", "glacier.lev", [
        # 1: boosters: speed for gaps too wide for any jump.
        merged(spaced([booster(), pit(3), booster_pit(5), wall(2), booster_pit(6),
                       crumble_bridge(3), booster_pit(7), spring_wall(4), booster_pit(8),
                       pit(3), booster_pit(8), wall(2, 2), booster_pit(8), spring_pit(6),
                       booster_pit(8), crumble_bridge(4), booster_pit(7)], first=3),
               {21: [save_point()]}),
        # 2: deadly ice: spikes to hop, spiked pits, spikes overhead.
        merged(spaced([spikes(1), spikes(1), spikes(2), spike_pit(2), wall(2), spikes(2),
                       ceiling_spikes(4), spike_pit(3), spikes(3), booster_pit(7),
                       spikes(2), ceiling_spikes(5), spike_pit(3), crumble_bridge(3),
                       spikes(3), spring_wall(4), spike_pit(3), spikes(3)], first=3),
               {20: [save_point()]}),
        # 3: beams: short ones to hop, tall ones to time; then the goal.
        merged(spaced([beam(7), beam(7), beam(5), beam(7), pit(3), beam(4), spikes(2),
                       beam(6), beam(4), booster_pit(7), beam(7), beam(3), spike_pit(3),
                       beam(4), crumble_bridge(3), beam(3), beam(7)], first=3),
               {21: [save_point()], 40: [goal()]}),
    ]),
    ("Ice Fortress", "fortress.lev", [
        # 1: enemies home in on the hero. One from below or near stays
        # harmless; one from high up on the right must be outrun; one low on
        # the right is outlasted at an easy pace (rushing meets it).
        merged(spaced([enemy(3, at=4), pit(3), enemy(1, at=8), wall(2), enemy(1), spikes(1),
                       enemy(8), booster_pit(6), enemy(1), crumble_bridge(3), enemy(8),
                       beam(7), enemy(1), spike_pit(3), enemy(8), spring_wall(4),
                       enemy(1)], first=3),
               {22: [save_point()]}),
        # 2: everything mixed; from the save point on, a piece in every screen.
        merged(spaced([wall(2), beam(5), enemy(1), spike_pit(3), crumble_bridge(4),
                       booster_pit(7), spring_wall(5), beam(7), spikes(2)], first=2),
               {20: [save_point()]},
               spaced([enemy(8), spring_pit(6), ceiling_spikes(5), crumble_bridge(4), beam(4),
                       spike_pit(3), enemy(1), booster_pit(6), None, wall(2, 2), beam(3),
                       spring_wall(5), spikes(2), pit(3), enemy(8), crumble_dip(4),
                       beam(6), spike_pit(3), wall(2), booster_pit(7), None, spikes(3),
                       beam(5)], first=21, every=1)),
        # 3: the gauntlet to the goal: a piece in every screen.
        merged(spaced([spikes(2), enemy(1), beam(5), spike_pit(3), booster_pit(7), None,
                       crumble_bridge(5), spring_wall(5), enemy(8), beam(4), spike_pit(4),
                       spring_pit(7), spikes(3), crumble_bridge(4), enemy(1), beam(3),
                       booster_pit(8), None, spring_wall(5, width=4), spike_pit(4)],
                      first=2, every=1),
               {22: [save_point()]},
               spaced([wall(2), beam(7), crumble_bridge(4), spikes(2), enemy(8), pit(3),
                       ceiling_spikes(4), spring_pit(6), None, beam(4), spike_pit(3), booster_pit(7),
                       None, spikes(3), enemy(1), beam(5), crumble_bridge(5)],
                      first=23, every=1),
               {40: [goal()]}),
    ]),
]

# Episodes whose open ground is dressed with more scenery.
DRESSED = {"firstfr.lev"}

# default.LEV: one level that shows every kind of cell, ending at the goal.
SAMPLER = merged(spaced([wall(1), pit(2), crumble_dip(3), spring_wall(4), booster_pit(7),
                         spikes(2), beam(7), enemy(1), crumble_bridge(3), beam(5)], first=3),
                 {13: [save_point()], 26: [goal()]})


def write_lines(path, lines):
    path.write_bytes("".join(line + "\r\n" for line in lines).encode("ascii"))


def main():
    episode_lines = []
    for number, (title, file_name, plans) in enumerate(EPISODES, start=1):
        lines = []
        for index, plan in enumerate(plans, start=1):
            lines += build(plan, 10 * number + index, dressed=file_name in DRESSED).lines()
        write_lines(HERE / file_name, lines)
        episode_lines += [title, file_name]
    write_lines(HERE / "episode.lst", episode_lines)
    write_lines(HERE / "default.LEV", build(SAMPLER, 1).lines())


if __name__ == "__main__":
    main()
