#!/usr/bin/env python3
"""Writes the game's level files and episode list from the plans below.

A level is 46 screens of 14 columns. After each scroll the hero stands at the
left edge and screen s (columns 14s + 3 to 14s + 16) has just come into view,
so every piece is placed at an offset of 3 or more into its screen (most at 6
to 9): the player always sees it coming. The ground is rows 9 and 10; a hero
on it stands at playerY 103, one on a ledge h cells high at 103 - 20h, one in
a hollow (row 9 dug out) at 123. A jump rises about three cells, so ledges
climb two cells at a time. Terrain (ledges, hollows, terraces) is laid first;
every other piece then sits on the ground it finds in its first column. Run
this script after editing a plan; it rewrites the .lev files, default.LEV and
episode.lst beside it, and stops with a message when a level lacks what every
level must have.
"""

import pathlib
import random

COLUMNS, ROWS, SCREENS = 646, 10, 46
HERE = pathlib.Path(__file__).resolve().parent

WALL, ICICLES, CRUMBLE, SPRING, ENEMY, SAVE = "1", "2", "3", "4", "5", "6"
PINE, CRYSTALS, PILLAR, SNOWMAN = "7", "8", "9", "?"
LOWER, UPPER, BOOSTER, DEADLY, GOAL, EMPTY = ":", ";", "<", "=", ">", "."
GROUND = (WALL, CRUMBLE)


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

    def surface(self, column):
        """The row a hero stands on in `column`: the top of the ground that
        rises from the bottom row (10 over a pit)."""
        row = 10
        while row > 1 and self.at(column, row) in GROUND and self.at(column, row - 1) in GROUND:
            row -= 1
        return row

    def lines(self):
        return ["".join(row) for row in self.rows]


def column(screen, offset):
    return 14 * screen + 2 + offset


def terrain(piece):
    """Marks a piece that shapes the ground: laid before all others."""
    piece.terrain = True
    return piece


# Terrain.
def ledge(h, width, at=6):
    """Raised ground h cells high (h at most 2 from the ground: one jump)."""
    @terrain
    def piece(level, c):
        level.fill(c + at - 1, width, 9 - h, 8, WALL)
    return piece


def hollow(width, at=6):
    """Sunken ground one cell deep: drop in, hop out."""
    @terrain
    def piece(level, c):
        level.fill(c + at - 1, width, 9, 9, EMPTY)
    return piece


def terrace(profile, at=4):
    """Runs of ground side by side, (height, width) each: height -1 is a
    hollow, 0 the ground, 1 to 4 raised."""
    @terrain
    def piece(level, c):
        x = c + at - 1
        for h, width in profile:
            if h < 0:
                level.fill(x, width, 9, 9, EMPTY)
            elif h > 0:
                level.fill(x, width, 9 - h, 8, WALL)
            x += width
    return piece


def spring_ledge(h, width, at=5, gap=1):
    """Two springs in the ground, then, `gap` columns on, a ledge h cells
    high that only the throw reaches."""
    @terrain
    def piece(level, c):
        level.fill(c + at - 1, 2, 9, 9, SPRING)
        level.fill(c + at + 1 + gap, width, 9 - h, 8, WALL)
    return piece


# Pieces on the ground found in their first column (s: the row stood on).
def wall(h, width=1, at=8):
    def piece(level, c):
        s = level.surface(c + at - 1)
        level.fill(c + at - 1, width, s - h, s - 1, WALL)
    return piece


def pit(width, at=8):
    def piece(level, c):
        s = level.surface(c + at - 1)
        level.fill(c + at - 1, width, s, 10, EMPTY)
    return piece


def crumble_bridge(width, at=7):
    """A pit spanned by crumbling ice: cross it running, or it gives way."""
    def piece(level, c):
        s = level.surface(c + at - 1)
        level.fill(c + at - 1, width, s, 10, EMPTY)
        level.fill(c + at - 1, width, s, s, CRUMBLE)
    return piece


def crumble_dip(width, at=6):
    """Crumbling ice over a shallow dip: it breaks, the hero jumps back out."""
    def piece(level, c):
        s = level.surface(c + at - 1)
        level.fill(c + at - 1, width, s, s, CRUMBLE)
    return piece


def spring_wall(h, at=6, gap=2, width=2):
    """Two springs in the ground and a wall too tall to jump, `gap` columns
    on. A spring throws only when neither foot stands on floor, so springs
    come in pairs or at the edge of a pit."""
    def piece(level, c):
        s = level.surface(c + at - 1)
        level.fill(c + at - 1, 2, s, s, SPRING)
        level.fill(c + at + 1 + gap, width, s - h, s - 1, WALL)
    return piece


def spring_pit(width, at=6):
    """A spring right before a pit too wide to jump."""
    def piece(level, c):
        s = level.surface(c + at - 1)
        level.put(c + at - 1, s, SPRING)
        level.fill(c + at, width, s, 10, EMPTY)
    return piece


def booster_pit(width, at=3, run=6):
    """A booster at body height, then, `run` columns on, a pit that only a
    boosted jump clears."""
    def piece(level, c):
        s = level.surface(c + at - 1)
        level.put(c + at - 1, s - 1, BOOSTER)
        level.fill(c + at + run, width, level.surface(c + at + run), 10, EMPTY)
    return piece


def booster(at=4):
    def piece(level, c):
        level.put(c + at - 1, level.surface(c + at - 1) - 1, BOOSTER)
    return piece


def spikes(width, at=8):
    def piece(level, c):
        s = level.surface(c + at - 1)
        level.fill(c + at - 1, width, s - 1, s - 1, DEADLY)
    return piece


def spike_pit(width, at=8):
    def piece(level, c):
        s = level.surface(c + at - 1)
        level.fill(c + at - 1, width, s, 10, EMPTY)
        level.fill(c + at - 1, width, 10, 10, DEADLY)
    return piece


def ceiling_spikes(width, row=5, at=6):
    """A slab of ice with deadly spikes under it (`row` as over the ground):
    jumping under it kills, running under it is safe."""
    def piece(level, c):
        r = row + level.surface(c + at - 1) - 9
        level.fill(c + at - 1, width, r - 1, r - 1, WALL)
        level.fill(c + at - 1, width, r, r, DEADLY)
    return piece


def beam(top_row, bottom_row=8, at=9):
    """A beam between emitters (rows as over the ground)."""
    def piece(level, c):
        d = level.surface(c + at - 1) - 9
        level.put(c + at - 1, top_row + d, UPPER)
        level.put(c + at - 1, bottom_row + d, LOWER)
    return piece


def enemy(row, at=14):
    def piece(level, c):
        level.put(c + at - 1, row, ENEMY)
    return piece


def save_point(at=7):
    def piece(level, c):
        level.put(c + at - 1, level.surface(c + at - 1) - 1, SAVE)
    return piece


def goal(at=8):
    """The goal flag on plain ground that runs on to the level's end."""
    def piece(level, c):
        level.fill(c + at - 1, COLUMNS - (c + at - 1) + 1, 1, 8, EMPTY)
        level.fill(c + at - 1, COLUMNS - (c + at - 1) + 1, 9, 10, WALL)
        level.fill(c + at - 1, 1, 6, 8, GOAL)
    return piece


# Looks: scenery cells do nothing in play.
class Look:
    """An episode's scenery: groups of decorations (each a list of columns,
    a column a (cell, height) pair) stood on open ground, `per_screen`
    tries a screen; and, for a roofed episode, a ceiling in row 1 wherever
    no jump can reach it: "icicles" hangs icicles under it, "arches" leaves
    every third column open."""

    def __init__(self, groups, per_screen, roof=None):
        self.groups, self.per_screen, self.roof = groups, per_screen, roof


def open_ground(level, c):
    """Plain floor (nothing crumbles or throws) with nothing above it."""
    if not 1 <= c <= COLUMNS:
        return False
    s = level.surface(c)
    return (s < 10 and all(level.at(c, r) == WALL for r in range(s, 11))
            and all(level.at(c, r) == EMPTY for r in range(1, s)))


def dress(level, look, seed):
    """Groups of decorations along the open ground, two columns clear of
    every piece and on one height."""
    rng = random.Random(seed)
    for screen in range(SCREENS):
        for _ in range(rng.choice(look.per_screen)):
            group = rng.choice(look.groups)
            start = column(screen, 1) + rng.randrange(14)
            span = range(start - 2, start + len(group) + 2)
            if all(open_ground(level, c) for c in span) and len({level.surface(c) for c in span}) == 1:
                s = level.surface(start)
                for k, (kind, height) in enumerate(group):
                    level.fill(start + k, 1, s - height, s - 1, kind)


def roof(level, style, seed):
    """Row 1 becomes a ceiling of ice over the columns
    where the hero stays low: ground or hollows six columns either side and
    no spring within nine (a throw or a jump from a ledge would bump it)."""
    rng = random.Random(seed)
    low = [False] + [level.surface(c) >= 9 and all(level.at(c, r) != SPRING for r in range(1, 11))
                     for c in range(1, COLUMNS + 1)]
    for c in range(1, COLUMNS + 1):
        near = range(max(1, c - 6), min(COLUMNS, c + 6) + 1)
        springs = range(max(1, c - 9), min(COLUMNS, c + 9) + 1)
        if (all(low[d] for d in near) and all(level.surface(d) >= 9 for d in springs)
                and not any(SPRING in (level.at(d, r) for r in range(1, 11)) for d in springs)
                and level.at(c, 1) == EMPTY and (style == "icicles" or c % 3 != 0)):
            level.put(c, 1, WALL)
            if style == "icicles" and level.at(c, 2) == EMPTY and rng.random() < 0.4:
                level.put(c, 2, ICICLES)


def build(plan, look, seed):
    """`plan` maps screen numbers to lists of pieces: terrain first, then the
    rest, each in screen order."""
    level = Level()
    steps = [(screen, piece) for screen, pieces in sorted(plan.items()) for piece in pieces]
    for shaping in (True, False):
        for screen, piece in steps:
            if getattr(piece, "terrain", False) == shaping:
                piece(level, column(screen, 1))
    dress(level, look, seed)
    if look.roof:
        roof(level, look.roof, seed)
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


# What every level must hold, checked as the files are written.
def standing_heights(level, run=4):
    """The rows stood on along `run` or more columns side by side."""
    heights, length, last = set(), 0, None
    for c in range(1, COLUMNS + 1):
        s = level.surface(c)
        firm = level.at(c, s) in GROUND and all(level.at(c, r) not in (WALL, CRUMBLE) for r in range(max(1, s - 3), s))
        here = s if firm else None
        length = length + 1 if here is not None and here == last else (1 if here is not None else 0)
        last = here
        if length >= run:
            heights.add(here)
    return heights


def check(name, number, level):
    cells = set("".join(level.lines()))
    if SAVE not in cells:
        raise SystemExit(f"{name} level {number}: no save point")
    heights = standing_heights(level)
    if len(heights) < 3:
        raise SystemExit(f"{name} level {number}: ground at only {sorted(heights)}")
    return cells


# Each episode's look.
PINES = Look([[(PINE, 1), (PINE, 1)], [(PINE, 1)], [(SNOWMAN, 1), (PINE, 1)], [(PINE, 1), (CRYSTALS, 1), (PINE, 1)],
              [(PINE, 1), (SNOWMAN, 1)], [(PINE, 1), (PINE, 1), (PINE, 1)], [(SNOWMAN, 1)]], [1, 2, 2])
ICEFIELD = Look([[(CRYSTALS, 1)], [(CRYSTALS, 1), (CRYSTALS, 1)], [(PILLAR, 2)], [(CRYSTALS, 1), (PILLAR, 2)],
                 [(PILLAR, 1), (CRYSTALS, 1), (PILLAR, 2)], [(SNOWMAN, 1)]], [1, 1, 2])
RAMPARTS = Look([[(PILLAR, 3)], [(PILLAR, 3), (EMPTY, 0), (EMPTY, 0), (PILLAR, 3)], [(PILLAR, 2), (PILLAR, 3), (PILLAR, 2)],
                 [(CRYSTALS, 1)]], [1, 1, 2], roof="arches")
CAVERN = Look([[(CRYSTALS, 1)], [(CRYSTALS, 1), (CRYSTALS, 1)], [(CRYSTALS, 1), (PILLAR, 1), (CRYSTALS, 1)],
               [(PILLAR, 1)], [(CRYSTALS, 1), (CRYSTALS, 1), (CRYSTALS, 1)]], [2, 2, 3], roof="icicles")
PEAKS = Look([[(PINE, 1)], [(SNOWMAN, 1)], [(PINE, 1), (PINE, 1)], [(CRYSTALS, 1), (PINE, 1)], [(PINE, 1), (PINE, 1), (PINE, 1)],
              [(SNOWMAN, 1), (PINE, 1), (PINE, 1)]], [1, 2, 2])

EPISODES = [
    ("First Frost", "firstfr.lev", PINES, [
        # 1: crumbling ice: dips first, then bridges taken running, some up
        # on ledges.
        merged(spaced([crumble_dip(2), crumble_dip(3), wall(1), crumble_dip(4), pit(2),
                       crumble_dip(5), crumble_bridge(2), wall(2), crumble_bridge(3),
                       pit(3), crumble_bridge(3), crumble_dip(4), crumble_bridge(4),
                       wall(2), crumble_bridge(4), pit(3), crumble_bridge(5)], first=3),
               spaced([ledge(2, 6), hollow(5), ledge(1, 7), hollow(4), ledge(2, 9), hollow(6),
                       ledge(2, 7), hollow(5), ledge(2, 6)], first=4, every=4),
               {38: [ledge(2, 10, at=2)], 39: [crumble_bridge(3, at=2)], 22: [save_point()]}),
        # 2: running and jumping: low walls, taller ones, then gaps; a step
        # up and a hollow between them.
        merged(spaced([wall(1), wall(1), wall(1), wall(2), wall(1), wall(2), wall(2),
                       wall(2, 3), wall(1), pit(2), pit(2), wall(2), pit(2), pit(3),
                       wall(1), pit(3), wall(2, 2), pit(3), wall(2), pit(3)], first=2),
               spaced([ledge(1, 5), hollow(4), ledge(2, 5), hollow(5), ledge(2, 6), hollow(4),
                       ledge(1, 6), hollow(5)], first=5, every=4),
               {21: [save_point()]}),
        # 3: hills and hollows: steps up one and two cells, terraces,
        # hollows to hop out of, gaps between ledges and pits on them.
        merged(spaced([ledge(1, 5), hollow(6), ledge(2, 5), hollow(6), ledge(2, 6),
                       terrace([(2, 4), (0, 2), (2, 4)]), hollow(6), terrace([(-1, 5), (0, 3), (2, 5)]),
                       ledge(2, 8), None, terrace([(2, 4), (0, 3), (2, 4)]), hollow(6),
                       ledge(1, 8), terrace([(2, 9)]), hollow(7), terrace([(2, 10)]),
                       terrace([(-1, 5), (0, 3), (-1, 5)]), ledge(2, 9), hollow(6)], first=2),
               {16: [pit(2, at=10)], 24: [pit(2, at=8)], 30: [pit(3, at=6)],
                36: [wall(1, at=9)], 40: [pit(2, at=8)], 21: [save_point()]}),
        # 4: springs over tall walls, wide gaps and up onto high ledges,
        # stairs up to four cells; then the goal.
        merged(spaced([spring_wall(3), wall(2), spring_wall(4), pit(3), spring_wall(4, width=3),
                       spring_pit(4), crumble_bridge(3), spring_wall(5), spring_pit(6),
                       wall(2), spring_wall(5, width=4), spring_pit(7), pit(3),
                       spring_wall(5), spring_pit(7), crumble_bridge(4)], first=3),
               spaced([hollow(5), spring_ledge(4, 6), terrace([(2, 4), (4, 5), (2, 3)]), spring_ledge(4, 8), hollow(6),
                       spring_ledge(4, 5), hollow(4), spring_ledge(4, 7), terrace([(2, 3), (4, 7)])], first=4, every=4),
               {22: [save_point()]}),
    ]),
    ("Glacier Run", "glacier.lev", ICEFIELD, [
        # 1: the glacier's edge: a taste of what the glacier holds, boosts,
        # spikes, beams and climbs, each at its gentlest.
        merged(spaced([ledge(2, 8), booster_pit(7), hollow(6), beam(5), spike_pit(3),
                       terrace([(2, 4), (4, 6)]), booster_pit(8), spikes(3), crumble_bridge(4),
                       terrace([(2, 3), (4, 4), (2, 3)]), beam(4), spring_pit(7), hollow(7), booster_pit(8),
                       ceiling_spikes(5), spike_pit(4), terrace([(1, 3), (2, 6)]), beam(3)], first=2),
               {4: [spikes(2, at=9)], 12: [pit(3, at=12)], 20: [spikes(1, at=8)], 22: [save_point(at=4)],
                24: [booster(at=2), pit(7, at=10)], 34: [pit(3, at=11)]}),
        # 2: boosters: speed for gaps too wide for any jump, some taken
        # from ledges.
        merged(spaced([booster(), pit(3), booster_pit(5), wall(2), booster_pit(5),
                       crumble_bridge(3), booster_pit(6), spring_wall(4), booster_pit(6),
                       pit(3), booster_pit(6), wall(2, 2), booster_pit(6), spring_pit(6),
                       booster_pit(6), crumble_bridge(4), booster_pit(6)], first=3),
               spaced([ledge(2, 6), hollow(5), ledge(1, 6), hollow(6), ledge(2, 8), hollow(4),
                       ledge(2, 6), hollow(5), ledge(1, 5)], first=4, every=4),
               {38: [ledge(2, 9, at=2), booster(at=3), pit(7, at=11)], 21: [save_point()]}),
        # 3: deadly ice: spikes to hop, spiked pits, spikes overhead, spikes
        # on ledges and in hollows.
        merged(spaced([spikes(1), spikes(1), spikes(2), spike_pit(2), wall(2), spikes(2),
                       ceiling_spikes(4), spike_pit(3), spikes(3), booster_pit(7),
                       spikes(2), ceiling_spikes(5), spike_pit(3), crumble_bridge(3),
                       spikes(3), spring_wall(4), spike_pit(3), spikes(3)], first=3),
               spaced([ledge(2, 7), hollow(6), ledge(1, 6), hollow(7), ledge(2, 8), hollow(6),
                       ledge(2, 6), hollow(7), ledge(2, 7)], first=4, every=4),
               {8: [spikes(1, at=9)], 12: [spikes(1, at=9)], 24: [spikes(1, at=9)],
                20: [save_point(at=4)]}),
        # 4: beams: short ones to hop, tall ones to time, some on ledges; then
        # the goal.
        merged(spaced([beam(7), beam(7), beam(5), beam(7), pit(3), beam(4), spikes(2),
                       beam(6), beam(4), booster_pit(7), beam(7), beam(3), spike_pit(3),
                       beam(4), crumble_bridge(3), beam(3), beam(7)], first=3),
               spaced([ledge(2, 8), hollow(6), ledge(1, 8), hollow(5), ledge(2, 8), hollow(6),
                       ledge(2, 9), hollow(5), ledge(2, 8)], first=4, every=4),
               {4: [beam(7, at=9)], 12: [beam(6, at=10)], 20: [beam(5, at=10)], 28: [beam(5, at=10)],
                36: [beam(4, at=10)], 21: [save_point()]}),
    ]),
    ("Ice Fortress", "fortress.lev", RAMPARTS, [
        # 1: the gauntlet: a piece in every screen, its beams low enough to
        # jump.
        merged(spaced([spikes(2), enemy(1), beam(6), spike_pit(3), booster_pit(7), None,
                       crumble_bridge(5), spring_wall(5), enemy(2), beam(6), spike_pit(4),
                       spring_pit(7), spikes(3), crumble_bridge(4), enemy(1), beam(6),
                       booster_pit(8), None, spring_wall(5, width=4), spike_pit(4)],
                      first=2, every=1),
               {22: [save_point()]},
               spaced([wall(2), beam(7), crumble_bridge(4), spikes(2), enemy(2), pit(3),
                       ceiling_spikes(4), spring_pit(6), None, beam(6), spike_pit(3), booster_pit(7),
                       None, spikes(3), enemy(1), beam(6), crumble_bridge(5)],
                      first=23, every=1),
               {7: [hollow(5, at=2)], 20: [hollow(4, at=2)], 26: [ledge(2, 5, at=2)],
                31: [hollow(5, at=3)], 41: [ledge(1, 8, at=3)]}),
        # 2: everything mixed; from the save point on, a piece in every screen.
        merged(spaced([wall(2), beam(5), enemy(1), spike_pit(3), crumble_bridge(4),
                       booster_pit(7), spring_wall(5), beam(7), spikes(2)], first=2),
               spaced([ledge(2, 6), hollow(5), ledge(1, 7), hollow(6), ledge(2, 8)], first=3, every=4),
               {20: [save_point()]},
               spaced([enemy(8), spring_pit(6), ceiling_spikes(5), crumble_bridge(4), beam(4),
                       spike_pit(3), enemy(1), booster_pit(6), None, wall(2, 2), beam(3),
                       spring_wall(5), spikes(2), pit(3), enemy(8), crumble_dip(4),
                       beam(6), spike_pit(3), wall(2), booster_pit(7), None, spikes(3),
                       beam(5)], first=21, every=1)),
        # 3: enemies home in on the hero. One that starts near it, high or
        # low, stays harmless as it runs on; one from high up on the right
        # must be outrun.
        merged(spaced([enemy(3, at=4), pit(3), enemy(1, at=8), wall(2), enemy(3, at=4), wall(1),
                       enemy(1), booster_pit(5), enemy(9, at=4), crumble_bridge(3), enemy(1),
                       beam(7), enemy(3, at=4), pit(2), enemy(1), spring_wall(4),
                       enemy(3, at=4)], first=3),
               spaced([ledge(2, 6), hollow(5), ledge(1, 6), hollow(4), ledge(2, 7), hollow(6),
                       ledge(2, 6), hollow(5)], first=4, every=4),
               {22: [save_point()]}),
        # 4: the keep: ramparts to climb while enemies come, beams on the
        # walls; then the goal.
        merged(spaced([terrace([(2, 4), (4, 6)]), enemy(1), hollow(6), beam(5), spring_ledge(4, 6),
                       enemy(2), terrace([(2, 10)]), spike_pit(3), enemy(1), crumble_bridge(4),
                       terrace([(-1, 5), (0, 2), (2, 6)]), booster_pit(8), enemy(2), spikes(3),
                       terrace([(2, 3), (4, 5), (2, 3)]), beam(4), enemy(1), spring_pit(7),
                       hollow(6), beam(3)], first=2),
               {8: [beam(7, at=10)], 14: [spikes(1, at=8)], 16: [pit(2, at=12)], 22: [save_point(at=4)],
                30: [spikes(1, at=9)]}),
    ]),
    ("Crystal Caves", "caverns.lev", CAVERN, [
        # 1: under the ice: hollows and low spiked ceilings to run under.
        merged(spaced([hollow(4), ceiling_spikes(3, row=5), wall(1), hollow(5), ceiling_spikes(4, row=5),
                       pit(2), ledge(2, 6), ceiling_spikes(4, row=5), hollow(6), wall(2),
                       ceiling_spikes(5, row=5), pit(3), hollow(5), ceiling_spikes(5, row=5),
                       ledge(1, 6), crumble_dip(3), hollow(6), ceiling_spikes(6, row=5), pit(3)], first=2),
               {21: [save_point()]}),
        # 2: dripping halls: spikes in hollows, crumbling floors over them.
        merged(spaced([hollow(6), crumble_dip(3), hollow(7), spikes(1), ledge(2, 6),
                       crumble_bridge(3), hollow(8), ceiling_spikes(4, row=4), crumble_dip(4),
                       hollow(8), spike_pit(3), ledge(2, 7), crumble_bridge(4), hollow(8),
                       ceiling_spikes(5, row=4), spike_pit(3), hollow(7), crumble_bridge(4), pit(3)], first=2),
               {5: [spikes(1, at=10)], 15: [spikes(1, at=9)], 21: [save_point()], 23: [spikes(2, at=9)],
                29: [spikes(1, at=9)], 33: [spikes(2, at=10)]}),
        # 3: lights in the dark: beams in hollows and under the ceiling.
        merged(spaced([hollow(6), beam(6), hollow(7), beam(5), ledge(2, 7), beam(4), hollow(8),
                       spike_pit(3), beam(4), hollow(6), crumble_bridge(4), beam(3), ledge(2, 8),
                       beam(5), hollow(8), booster_pit(7), beam(3), hollow(6), spike_pit(4)], first=2),
               {3: [beam(7, at=10)], 7: [beam(6, at=10)], 15: [beam(5, at=10)], 21: [save_point()],
                29: [beam(6, at=11)], 35: [beam(4, at=10)]}),
        # 4: the deep: enemies in the dark, everything else as well, climbs
        # to four cells; the goal.
        merged(spaced([hollow(6), enemy(1), ceiling_spikes(4, row=5), beam(5), enemy(8), hollow(8),
                       crumble_bridge(4), spike_pit(4), enemy(1), ledge(2, 8), booster_pit(8),
                       beam(3), enemy(8), hollow(7), spring_pit(7), ceiling_spikes(6, row=5), enemy(1),
                       spike_pit(4), beam(4)], first=2),
               {9: [terrace([(2, 3), (4, 7)])], 31: [terrace([(2, 3), (4, 4), (0, 3), (4, 4)])],
                35: [terrace([(2, 3), (4, 4), (2, 3)])]},
               {3: [spikes(1, at=10)], 13: [spikes(1, at=9)], 21: [save_point()], 27: [spikes(2, at=10)]}),
    ]),
    ("Aurora Peaks", "peaks.lev", PEAKS, [
        # 1: foothills: stairs up and down two cells a step.
        merged(spaced([terrace([(2, 5)]), terrace([(1, 3), (2, 4)]), hollow(5), terrace([(2, 3), (4, 5), (2, 3)]),
                       pit(2), terrace([(2, 4), (0, 2), (2, 4)]), hollow(6), terrace([(2, 3), (4, 7)]),
                       wall(2), terrace([(1, 2), (2, 2), (4, 6), (2, 2)]), hollow(6), pit(3),
                       terrace([(2, 3), (4, 4), (2, 2), (4, 4)]), hollow(7), terrace([(2, 4), (4, 8)]),
                       pit(3), terrace([(2, 3), (4, 4), (0, 2), (4, 4)]), hollow(6), terrace([(2, 9)]),
                       pit(3)], first=2),
               {21: [save_point()]}),
        # 2: the ridge: boosters and beams along narrow heights.
        merged(spaced([terrace([(2, 12)]), booster_pit(7), terrace([(2, 4), (4, 8)]), beam(5), hollow(7),
                       terrace([(2, 12)]), booster_pit(8), spikes(2), terrace([(2, 3), (4, 9)]), beam(4),
                       hollow(8), terrace([(2, 12)]), booster_pit(8), spike_pit(3), terrace([(2, 3), (4, 9)]),
                       beam(3), hollow(7), booster_pit(8), spikes(3)], first=2),
               {3: [beam(6, at=9)], 7: [spikes(1, at=9)], 11: [pit(3, at=15)], 15: [beam(6, at=9)],
                21: [save_point()], 23: [pit(3, at=15)], 27: [spikes(2, at=8)], 29: [beam(5, at=9)],
                33: [terrace([(2, 4), (4, 5), (2, 3)])], 37: [terrace([(2, 3), (4, 4), (2, 3)])]}),
        # 3: cliffs: springs up to high ledges, gaps between them.
        merged(spaced([spring_ledge(4, 6), hollow(6), spring_ledge(4, 8), terrace([(2, 4), (4, 6)]),
                       spring_wall(4), spring_ledge(4, 5), hollow(7), spring_pit(6), terrace([(2, 3), (4, 8)]),
                       spring_ledge(4, 4), crumble_bridge(4), spring_wall(5, width=3), hollow(8),
                       spring_ledge(4, 6), spring_pit(7), terrace([(2, 3), (4, 3), (0, 3), (4, 4)]),
                       spring_wall(5, width=4), hollow(7), spring_pit(7)], first=2),
               {12: [pit(3, at=13)], 21: [save_point()], 30: [pit(4, at=13)]}),
        # 4: the peak: enemies from the sky over the heights; the goal.
        merged(spaced([terrace([(2, 4), (4, 6)]), enemy(1), spring_ledge(4, 6), beam(6), enemy(2),
                       terrace([(2, 3), (4, 8)]), booster_pit(8), enemy(1), hollow(8), spring_pit(7),
                       terrace([(2, 3), (4, 4), (0, 3), (4, 4)]), enemy(2), spike_pit(4), beam(7),
                       spring_ledge(4, 5), enemy(1), crumble_bridge(5), hollow(8), spikes(3)], first=2),
               {5: [pit(3, at=12)], 13: [spikes(1, at=10)], 21: [save_point()], 23: [pit(3, at=14)],
                29: [spikes(2, at=9)]}),
    ]),
]

# default.LEV: one level that shows every kind of cell, ending at the goal.
SAMPLER = merged(spaced([wall(1), pit(2), crumble_dip(3), spring_wall(4), booster_pit(7),
                         spikes(2), beam(7), enemy(1), crumble_bridge(3), beam(5)], first=3),
                 spaced([ledge(2, 5), hollow(5)], first=4, every=6),
                 {13: [save_point()], 26: [goal()]})

# Every kind of cell that does something in play, somewhere in the game.
BEHAVIOURS = {WALL: "wall", CRUMBLE: "crumbling block", SPRING: "spring", ENEMY: "enemy start",
              SAVE: "save point", LOWER: "lower beam emitter", UPPER: "upper beam emitter",
              BOOSTER: "booster", DEADLY: "deadly tile", GOAL: "goal"}


def write_lines(path, lines):
    path.write_bytes("".join(line + "\r\n" for line in lines).encode("ascii"))


def main():
    episode_lines, used = [], set()
    for number, (title, file_name, look, plans) in enumerate(EPISODES, start=1):
        lines = []
        for index, plan in enumerate(plans, start=1):
            if index == len(plans):  # the episode ends at the goal
                plan = merged(plan, {40: [goal()]})
            level = build(plan, look, 10 * number + index)
            used |= check(file_name, index, level)
            lines += level.lines()
        write_lines(HERE / file_name, lines)
        episode_lines += [title, file_name]
    missing = [name for cell, name in BEHAVIOURS.items() if cell not in used]
    if missing:
        raise SystemExit("no level holds a " + ", ".join(missing))
    write_lines(HERE / "episode.lst", episode_lines)
    write_lines(HERE / "default.LEV", build(SAMPLER, PINES, 1).lines())


if __name__ == "__main__":
    main()
