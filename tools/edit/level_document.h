#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The ten rows of one level, 646 cells each: row r (1 to 10) is rows[r - 1],
// column c (1 to 646) its character c - 1.
struct LevelGrid {
  static constexpr int kRows = 10;
  static constexpr int kColumns = 646;
  std::array<std::string, kRows> rows;

  // A level of empty cells standing on a floor of walls.
  static LevelGrid fresh();
  char at(int column, int row) const { return rows[static_cast<size_t>(row - 1)][static_cast<size_t>(column - 1)]; }
  void set(int column, int row, char c) { rows[static_cast<size_t>(row - 1)][static_cast<size_t>(column - 1)] = c; }
  static bool inside(int column, int row) { return column >= 1 && column <= kColumns && row >= 1 && row <= kRows; }
  bool operator==(const LevelGrid&) const = default;
};

// A level file open for editing: its lines as they were read, and one of its
// levels as a grid. Saving writes every line with CR LF ends; the lines of
// the other levels keep their characters.
class LevelDocument {
 public:
  // The lines of `bytes` (a line ends at a line feed; a carriage return
  // before it is dropped), with level `level` to edit: one the file holds,
  // or the one after its last, which is added as a fresh level. Nothing, with
  // the reason in `why`, for a level the file cannot have.
  static std::optional<LevelDocument> open(const std::vector<uint8_t>& bytes, int level, std::string& why);

  int level() const { return level_; }
  int levelCount() const { return static_cast<int>(lines_.size()) / LevelGrid::kRows; }
  // Lines that ended without a carriage return, as read.
  int bareLineFeeds() const { return bareLineFeeds_; }
  // Cells of the edited level that the game cannot read as they stood
  // (blanks, commas, quotes, control characters): they are empty cells now.
  int cellsMadeEmpty() const { return cellsMadeEmpty_; }

  LevelGrid& grid() { return grid_; }
  const LevelGrid& grid() const { return grid_; }

  // Puts the grid back into its lines and takes level `level` (1 to
  // levelCount() + 1, the last adding a fresh level) as the grid.
  bool selectLevel(int level, std::string& why);

  // The whole file in the game's format, the grid in its level's lines.
  std::vector<uint8_t> fileBytes() const;

 private:
  void takeGrid();
  std::vector<std::string> lines_;
  int level_ = 1;
  int bareLineFeeds_ = 0;
  int cellsMadeEmpty_ = 0;
  LevelGrid grid_;
};
