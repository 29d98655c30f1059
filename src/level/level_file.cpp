#include "level/level_file.h"

#include <array>
#include <cmath>
#include <string>

#include "level/level_store.h"
#include "platform/files.h"
#include "platform/game_error.h"
#include "platform/numeric.h"
#include "platform/text_input.h"

namespace {

constexpr int kRowsPerLevel = LevelStore::kRows;
constexpr int kLowestCharacter = 49;  // TileCode 0 is "1"
constexpr double kHighestCode = 206;  // character 255

std::string withoutTrailingBlanks(std::string name) {
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

// The number of whole levels a counting loop up to `levelNumber` runs
// through (0 for numbers below 1 and for NaN; infinity counts as endless).
double levelsAskedFor(double levelNumber) {
  if (!(levelNumber >= 1)) return 0;
  return std::floor(levelNumber);
}

// The cell index of a real column and row after the limits of tileAt.
struct CellIndex {
  int row;
  int column;
};

CellIndex limitedCell(double column, double row) {
  if (row < 0) row = 0;
  if (column < 1) column = 1;
  if (row > LevelStore::kRows) row = LevelStore::kRows;
  const auto r = static_cast<int>(toWhole(row, 0, LevelStore::kRows));
  const auto c = static_cast<int>(toWhole(column, 1, INT32_MAX));
  if (c > LevelStore::kColumns) raiseError(error::kIllegalFunctionCall);
  return {r, c};
}

}  // namespace

// A load that meets the end of the file lowers the number by one and reads
// again from the start, until a complete level is found. Those passes differ
// only in how far they read, so a single reading gives the same result
// without a pass per missing level: the lines go into the rows as they come,
// and when the file runs short the last complete group is put back (with no
// complete group at all, the rows keep the lines of the partial one).
void loadLevel(const Files& files, std::string_view fileName, LevelStore& store,
               Single& levelNumber) {
  const std::string name = withoutTrailingBlanks(std::string(fileName));
  TextInput input(files.readAll(name), name);
  const double asked = levelsAskedFor(levelNumber);

  std::array<std::string, kRowsPerLevel> lastComplete;
  double levelsRead = 0;
  int rowsRead = 0;
  while (levelsRead < asked && !input.atEnd()) {
    std::string& row = store.row(rowsRead + 1);
    row = TextInput::fitted(input.readItem(), LevelStore::kColumns);
    if (++rowsRead == kRowsPerLevel) {
      for (int r = 0; r < kRowsPerLevel; ++r) lastComplete[r] = store.row(r + 1);
      rowsRead = 0;
      ++levelsRead;
    }
  }
  if (levelsRead == asked) return;

  // The file ran short: lower the number to the last complete level.
  const double fraction = levelNumber - std::floor(levelNumber);
  levelNumber = levelsRead + (std::isfinite(static_cast<double>(levelNumber)) ? fraction : 0.0);
  if (levelsRead > 0) {
    for (int r = 0; r < kRowsPerLevel; ++r) store.row(r + 1) = lastComplete[r];
  }
}

int completeLevels(const Files& files, std::string_view fileName) {
  TextInput input(files.readAll(withoutTrailingBlanks(std::string(fileName))));
  int rows = 0;
  for (; !input.atEnd(); ++rows) input.readItem();
  return rows / kRowsPerLevel;
}

int tileAt(const LevelStore& store, double column, double row) {
  const CellIndex cell = limitedCell(column, row);
  return store.cell(cell.row, cell.column) - kLowestCharacter;
}

void setTile(LevelStore& store, double column, double row, Single& code) {
  if (code > kHighestCode) code = kHighestCode;
  const CellIndex cell = limitedCell(column, row);
  const int64_t character = toWhole(code + kLowestCharacter, INT16_MIN, INT16_MAX);
  if (character < 0 || character > 255) raiseError(error::kIllegalFunctionCall);
  store.setCell(cell.row, cell.column, static_cast<unsigned char>(character));
}
