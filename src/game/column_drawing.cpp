#include "game/column_drawing.h"

#include <cmath>

#include "level/tile_codes.h"
#include "platform/game_error.h"
#include "platform/numeric.h"
#include "game/program.h"

namespace {

constexpr int kCell = 20;
constexpr int kLowestCharacter = 49;
constexpr double kFirstView = 17;
constexpr double kLastView = 647;
constexpr double kViewStep = 14;

// A black square crossed by two slanting and two upright lines, each with a
// shadow line; the lines run past the right and bottom edges into the
// neighbouring cells (and are clipped at the screen's edges).
void drawEmptyCell(Display& display, int x, int y) {
  display.fillBox(x, y, x + 19, y + 19, 0);
  display.drawLine(x, y, x + 20, y + 10, 33);
  display.drawLine(x, y + 10, x + 20, y + 20, 33);
  display.drawLine(x, y, x, y + 20, 33);
  display.drawLine(x + 10, y, x + 10, y + 20, 33);
  display.drawLine(x, y + 1, x + 20, y + 11, 32);
  display.drawLine(x, y + 11, x + 20, y + 21, 32);
  display.drawLine(x + 1, y, x + 1, y + 20, 32);
  display.drawLine(x + 11, y, x + 11, y + 20, 32);
}

// Codes 0 to 14 have images; every other code below 100 (blank and "." among
// them) has none and shows as an empty cell; 100 and above keep what the
// screen holds.
void drawCell(Program& program, int code, double screenX, int y) {
  Display& display = program.machine.display;
  if (code >= tile::kFirstUndrawn) return;
  if (code >= 0 && code < tile::kImageCount) {
    display.putBlock(toInt16(screenX), y, program.sprites.tileImages.at(code), 0, PutAction::Copy);
    return;
  }
  const int x = static_cast<int>(floorToWhole(screenX / kCell, INT16_MIN, INT16_MAX)) * kCell;
  drawEmptyCell(display, x, y);
}

// When a column is only redrawn, enemy start cells, upper emitters and
// boosters show as empty cells.
int shownCode(int code, double spawn) {
  if (spawn == 0 && (code == tile::kEnemyStart || code == tile::kUpperEmitter || code == tile::kBooster)) {
    return -1;
  }
  return code;
}

void recordEnemy(Program& program, double screenX, int y) {
  const auto slotCount = static_cast<int>(toWhole(program.constants.enemySlotCount, 0, 10));
  for (int i = 1; i <= slotCount; ++i) {
    EnemySlot& slot = program.enemies.slot(i);
    if (slot.state != 0) continue;
    slot.state = -1;
    slot.x = screenX;
    slot.y = y;
    slot.vx = 0;
    slot.vy = 0;
    return;
  }
}

// A beam end joins the lowest slot that lacks that end; with all ten slots
// holding it already, the emitter stays unrecorded.
void recordBeamEnd(Program& program, double screenX, int y, bool upper) {
  const int16_t end = upper ? 1 : 2;
  for (int i = 1; i <= 10; ++i) {
    BeamSlot& slot = program.objects.slot(i);
    if (slot.ends != 0 && slot.ends != 3 - end) continue;
    slot.ends = static_cast<int16_t>(slot.ends + end);
    if (upper) {
      slot.top = toInt16(y + 15);
    } else {
      slot.bottom = toInt16(y + 4);
    }
    slot.x = toInt16(screenX + 10);
    return;
  }
}

}  // namespace

void drawMapColumn(Program& program, double column, double screenX, double spawn) {
  const int64_t c = toWhole(column, INT16_MIN, INT16_MAX);
  if (c < 1 || c > LevelStore::kColumns) raiseError(error::kIllegalFunctionCall);
  for (int r = 1; r <= LevelStore::kRows; ++r) {
    const int y = kCell * (r - 1);
    const int code = shownCode(program.levelStore.cell(r, static_cast<int>(c)) - kLowestCharacter, spawn);
    drawCell(program, code, screenX, y);
    if (spawn == 0) continue;
    if (code == tile::kEnemyStart) recordEnemy(program, screenX, y);
    if (code == tile::kUpperEmitter) recordBeamEnd(program, screenX, y, true);
    if (code == tile::kLowerEmitter) recordBeamEnd(program, screenX, y, false);
  }
}

Single redrawView(Program& program, Single& wanted) {
  // Anything beyond the ends snaps to the end anyway; limiting first keeps
  // the snapping loop short for every number.
  double w = std::isnan(static_cast<double>(wanted)) ? kFirstView : roundHalfEven(wanted);
  if (w > kLastView) w = kLastView;
  if (w < kFirstView) w = kFirstView;
  while (std::fmod(w + 11, kViewStep) != 0) w += 1;
  for (int k = -16; k <= -1; ++k) drawMapColumn(program, w + k, 320 + kCell * k, 1);
  wanted = w;
  return wanted;
}
