#include "level_traps.h"

#include <optional>

#include "level/tile_codes.h"

namespace {

constexpr int kColumns = LevelStore::kColumns;
constexpr int kRows = LevelStore::kRows;
constexpr int kScreenStep = 14;   // columns a scroll moves the view
constexpr int kStartColumns = 4;  // the hero enters over columns 1 to 4
constexpr int kLastShownFirst = 14;  // a level's first screen draws columns 1 to 14
constexpr int kMostSlots = 10;    // enemies and beams the game keeps per screen

const char* const kKindNames[tile::kImageCount] = {
    "wall",  "icicles",     "crumbling block",    "spring",       "enemy start",
    "save point", "pine",   "crystals",           "pillar",       "lower beam emitter",
    "upper beam emitter",   "booster",            "deadly tile",  "goal",
    "snowman"};

// The TileCode of a cell, columns 1 to 646 and rows 1 to 10.
int codeAt(const LevelRows& rows, int column, int row) {
  return static_cast<unsigned char>(rows[static_cast<size_t>(row - 1)][static_cast<size_t>(column - 1)]) - 49;
}

bool isTile(int code) { return code >= 0 && code < tile::kImageCount; }
std::string kindName(int code) { return isTile(code) ? kKindNames[code] : "empty cell"; }
std::string aKind(int code) {
  const std::string name = kindName(code);
  return (std::string("aeiou").find(name[0]) == std::string::npos ? "a " : "an ") + name;
}

// The cells the hero's feet stand on (a crumbling block only for a while).
bool carriesFeet(int code) { return code == tile::kWall || code == tile::kSpring || code == tile::kCrumble; }

// Pieces that do something in play; the rest is scenery or empty space.
bool acts(int code) {
  return code == tile::kWall || code == tile::kCrumble || code == tile::kSpring || code == tile::kEnemyStart ||
         code == tile::kSavePoint || code == tile::kLowerEmitter || code == tile::kUpperEmitter ||
         code == tile::kBooster || code == tile::kDeadly || code == tile::kGoal;
}

// Why the hero's head and body never reach a cell, if they never do. The
// touch probes are the head row and the two body rows, never the row under
// the feet. Row 10 is below the body of a hero standing on any floor. A cell
// between two floor cells with ground below is a floor cell itself: the feet
// always stand on two columns, so the hero runs over a one-cell gap.
std::optional<std::string> outOfBodyReach(const LevelRows& rows, int column, int row) {
  if (row == kRows) {
    return std::string("row 10 lies below the body of a hero standing on any floor (it reaches row 10 only "
                       "when falling out of the level)");
  }
  const bool floorLeft = column > 1 && (codeAt(rows, column - 1, row) == tile::kWall ||
                                        codeAt(rows, column - 1, row) == tile::kSpring);
  const bool floorRight = column < kColumns && (codeAt(rows, column + 1, row) == tile::kWall ||
                                                codeAt(rows, column + 1, row) == tile::kSpring);
  const int below = codeAt(rows, column, row + 1);
  if (floorLeft && floorRight && (carriesFeet(below) || below >= tile::kFirstUndrawn)) {
    return std::string("it lies in the floor, between floor cells with ground below: the hero runs over it");
  }
  return std::nullopt;
}

LevelFinding at(const LevelFinding& place, int column, int row, Severity severity, std::string message) {
  LevelFinding f = place;
  f.line = row > 0 ? (place.level - 1) * kRows + row : 0;
  f.column = column;
  f.row = row;
  f.severity = severity;
  f.message = std::move(message);
  return f;
}

// Scanning a column from the top, emitters must come as upper, lower, upper,
// lower...: each beam complete within its column.
void checkBeamPairs(const LevelRows& rows, const LevelFinding& place, std::vector<LevelFinding>& out) {
  for (int column = 1; column <= kColumns; ++column) {
    int openRow = 0;
    for (int row = 1; row <= kRows; ++row) {
      const int code = codeAt(rows, column, row);
      if (code == tile::kUpperEmitter) {
        if (openRow != 0) {
          out.push_back(at(place, column, openRow, Severity::Error,
                           "upper beam emitter without a lower one below it: put a lower emitter (:) under it"));
        }
        openRow = row;
      } else if (code == tile::kLowerEmitter) {
        if (openRow == 0) {
          out.push_back(at(place, column, row, Severity::Error,
                           "lower beam emitter without an upper one above it: put an upper emitter (;) above it"));
        }
        openRow = 0;
      }
    }
    if (openRow != 0) {
      out.push_back(at(place, column, openRow, Severity::Error,
                       "upper beam emitter without a lower one below it: put a lower emitter (:) under it"));
    }
  }
}

// The goal, deadly tiles and save points act only through the head and body.
void checkBodyHeight(const LevelRows& rows, const LevelFinding& place, std::vector<LevelFinding>& out) {
  std::optional<LevelFinding> firstGoal;
  bool goalReached = false;
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const int code = codeAt(rows, column, row);
      if (code != tile::kGoal && code != tile::kDeadly && code != tile::kSavePoint) continue;
      const std::optional<std::string> why = outOfBodyReach(rows, column, row);
      if (code == tile::kGoal) {
        goalReached = goalReached || !why;
        if (why && !firstGoal) {
          firstGoal = at(place, column, row, Severity::Error,
                         "the hero never touches this goal: " + *why +
                             ". The goal acts at body height only (the three rows above the floor the hero "
                             "stands on): put it there");
        }
      } else if (why && !(code == tile::kDeadly && row == kRows)) {  // a pit's spikes: the fall kills
        out.push_back(at(place, column, row, Severity::Note,
                         std::string(code == tile::kDeadly ? "this deadly tile never kills: "
                                                           : "this save point never opens: ") +
                             *why + ". It acts at body height only: put it in the rows above the floor"));
      }
    }
  }
  if (firstGoal && !goalReached) out.push_back(*firstGoal);
}

void checkStartFloor(const LevelRows& rows, const LevelFinding& place, std::vector<LevelFinding>& out) {
  for (int column = 1; column <= kStartColumns; ++column) {
    for (int row = 1; row <= kRows; ++row) {
      if (carriesFeet(codeAt(rows, column, row))) return;
    }
  }
  out.push_back(at(place, 1, 0, Severity::Error,
                   "no floor under the start: the hero enters the level over columns 1 to 4 (falling, in "
                   "the first level) and falls out at once; put ground (1) in columns 1 to 4"));
}

// A level is entered by a scroll that draws columns 1 to 14 and then shifts
// the view twice more for the greeting: columns 15 and 16 show copies of
// column 14, and their enemies and beams are never recorded.
void checkUndrawnColumns(const LevelRows& rows, const LevelFinding& place, std::vector<LevelFinding>& out) {
  for (int column = kLastShownFirst + 1; column <= kLastShownFirst + 2; ++column) {
    for (int row = 1; row <= kRows; ++row) {
      const int code = codeAt(rows, column, row);
      const int shown = codeAt(rows, kLastShownFirst, row);
      const std::string what = aKind(code) + " in column " + std::to_string(column) +
                               ", which the game never draws (a level's first screen shows column 14 "
                               "again in columns 15 and 16)";
      if (code == tile::kEnemyStart || code == tile::kUpperEmitter || code == tile::kLowerEmitter) {
        out.push_back(at(place, column, row, Severity::Error,
                         what + ": nor does it record the " +
                             (code == tile::kEnemyStart ? "enemy, which never appears"
                                                        : "beam, which never kills") +
                             "; move it to column 17 or later"));
      } else if (acts(code) && (isTile(shown) ? shown : -1) != code) {
        out.push_back(at(place, column, row, Severity::Error,
                         what + ": it acts unseen where " + aKind(shown) +
                             " shows; make it the same as column 14's cell or move it to column 17 or later"));
      }
    }
  }
}

// The columns whose enemies and beams live while screen `screen` is shown:
// 1 to 14 for the first, then the 14 that each scroll brings in.
int screenFirst(int screen) { return screen == 0 ? 1 : kScreenStep * screen + 3; }
int screenLast(int screen) { return kScreenStep * screen + (screen == 0 ? 14 : 16); }

void checkScreens(const LevelRows& rows, const LevelFinding& place, std::vector<LevelFinding>& out) {
  for (int screen = 0; screenLast(screen) <= kColumns; ++screen) {
    int enemies = 0, beams = 0;
    std::optional<LevelFinding> tooManyEnemies, tooManyBeams;
    for (int column = screenFirst(screen); column <= screenLast(screen); ++column) {
      for (int row = 1; row <= kRows; ++row) {
        const int code = codeAt(rows, column, row);
        if (code == tile::kEnemyStart && ++enemies == kMostSlots + 1) {
          tooManyEnemies = at(place, column, row, Severity::Note,
                              "the 11th enemy of columns " + std::to_string(screenFirst(screen)) + " to " +
                                  std::to_string(screenLast(screen)) +
                                  ": the game keeps ten per screen, so this one and those after it never appear");
        }
        if (code == tile::kUpperEmitter && ++beams == kMostSlots + 1) {
          tooManyBeams = at(place, column, row, Severity::Note,
                            "the 11th beam of columns " + std::to_string(screenFirst(screen)) + " to " +
                                std::to_string(screenLast(screen)) +
                                ": the game keeps ten per screen, so this one and those after it never kill");
        }
        if (screen == 0 && code == tile::kUpperEmitter) {
          out.push_back(at(place, column, row, Severity::Note,
                           "in a level's first screen a beam kills two columns right of where it shows (column " +
                               std::to_string(column + 2) +
                               "): the greeting shifts the view twice without moving the beams"));
        }
      }
    }
    if (tooManyEnemies) out.push_back(*tooManyEnemies);
    if (tooManyBeams) out.push_back(*tooManyBeams);
  }
  // Columns 14k + 1 and 14k + 2 stay in view after the screen flips, but
  // their beams belong to the screen before.
  for (int column = 2 * kScreenStep + 1; column <= kColumns; column += kScreenStep) {
    for (int c = column; c <= column + 1 && c <= kColumns; ++c) {
      for (int row = 1; row <= kRows; ++row) {
        if (codeAt(rows, c, row) != tile::kUpperEmitter) continue;
        out.push_back(at(place, c, row, Severity::Note,
                         "a beam in column " + std::to_string(c) +
                             " kills only before the screen flips at column " + std::to_string(column) +
                             "; after the flip it still shows but no longer kills"));
      }
    }
  }
}

}  // namespace

std::vector<LevelFinding> checkLevelTraps(const LevelRows& rows, const LevelFinding& place) {
  std::vector<LevelFinding> out;
  checkBeamPairs(rows, place, out);
  checkBodyHeight(rows, place, out);
  checkStartFloor(rows, place, out);
  checkUndrawnColumns(rows, place, out);
  checkScreens(rows, place, out);
  return out;
}

bool holdsTouchableGoal(const LevelRows& rows) {
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      if (codeAt(rows, column, row) == tile::kGoal && !outOfBodyReach(rows, column, row)) return true;
    }
  }
  return false;
}
