/*
 * Splits a level file into lines, lends ten of them out as a fixed-size grid to edit, and joins
 * everything again for saving. lines_ holds the whole file, while grid_ is a cleaned copy of the
 * level in hand. Edits reach lines_ only when selectLevel next succeeds; fileBytes merges them
 * into its output and leaves lines_ as it is.
 */
#include "level_document.h"

#include "cell_kinds.h"

namespace {
// What the game's reader would not take as one cell of a line: a blank
// (skipped at the start of a line), a comma (ends it), a double quote (runs
// to the next one) and control characters.
bool unreadable(unsigned char c) { return c <= ' ' || c == ',' || c == '"' || c == 127; }
}  // namespace

LevelGrid LevelGrid::fresh() {
  LevelGrid grid;
  for (std::string& row : grid.rows) row.assign(kColumns, kEmptyCell);
  grid.rows[kRows - 1].assign(kColumns, kCellKinds[0].character);
  return grid;
}

std::optional<LevelDocument> LevelDocument::open(const std::vector<uint8_t>& bytes, int level,
                                                 std::string& why) {
  LevelDocument doc;
  std::string line;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = static_cast<char>(bytes[i]);
    if (c != '\n') {
      line += c;
      continue;
    }
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    } else {
      ++doc.bareLineFeeds_;
    }
    doc.lines_.push_back(std::move(line));
    line.clear();
  }
  // A file that ends in a line feed leaves nothing here and gains no extra empty line; a last line
  // without one is kept and not counted as bare.
  if (!line.empty()) {
    if (line.back() == '\r') line.pop_back();
    doc.lines_.push_back(std::move(line));
  }
  if (!doc.selectLevel(level, why)) return std::nullopt;
  return doc;
}

bool LevelDocument::selectLevel(int level, std::string& why) {
  const int count = levelCount();
  if (level < 1 || level > count + 1) {
    why = "the file holds levels 1 to " + std::to_string(count) + "; level " + std::to_string(count + 1) +
          " would be a new one";
    return false;
  }
  // levelCount() rounds down: 25 lines count as 2 levels, so level 3 passes the range check, but
  // the 5 lines left over would misplace the new level.
  if (level == count + 1 && lines_.size() % LevelGrid::kRows != 0) {
    why = "the file ends in a level of " + std::to_string(lines_.size() % LevelGrid::kRows) +
          " lines; a new level cannot follow it";
    return false;
  }
  // Must run before level_ changes, while it still names the grid's own lines. In the call from
  // open the rows are empty, and writing them would wipe the level just read.
  if (level_ <= levelCount() && !grid_.rows[0].empty()) {
    for (int r = 0; r < LevelGrid::kRows; ++r) {
      lines_[static_cast<size_t>((level_ - 1) * LevelGrid::kRows + r)] = grid_.rows[static_cast<size_t>(r)];
    }
  }
  level_ = level;
  if (level == count + 1) {
    const LevelGrid fresh = LevelGrid::fresh();
    lines_.insert(lines_.end(), fresh.rows.begin(), fresh.rows.end());
  }
  takeGrid();
  return true;
}

// The level's lines fitted to 646 cells, empty cells filling a short line.
void LevelDocument::takeGrid() {
  cellsMadeEmpty_ = 0;
  for (int r = 0; r < LevelGrid::kRows; ++r) {
    std::string row = lines_[static_cast<size_t>((level_ - 1) * LevelGrid::kRows + r)];
    // Cut before the check, so characters past column 646 are not counted in cellsMadeEmpty_.
    row.resize(LevelGrid::kColumns, kEmptyCell);
    for (char& c : row) {
      if (unreadable(static_cast<unsigned char>(c))) {
        c = kEmptyCell;
        ++cellsMadeEmpty_;
      }
    }
    grid_.rows[static_cast<size_t>(r)] = std::move(row);
  }
}

std::vector<uint8_t> LevelDocument::fileBytes() const {
  std::vector<uint8_t> out;
  const size_t first = static_cast<size_t>(level_ - 1) * LevelGrid::kRows;
  for (size_t i = 0; i < lines_.size(); ++i) {
    // For level 3, first is 20 and lines_[20] to lines_[29] are replaced by the grid's rows.
    const bool edited = i >= first && i < first + LevelGrid::kRows;
    const std::string& line = edited ? grid_.rows[i - first] : lines_[i];
    out.insert(out.end(), line.begin(), line.end());
    out.push_back('\r');
    out.push_back('\n');
  }
  return out;
}
