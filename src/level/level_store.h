#pragma once

#include <array>
#include <string>

// The current level: rows 0 to 10 of 646 one-byte cells, columns 1 to 646.
// Row 0 is all "." from the start of the program and answers lookups above
// the map; rows 1 to 10 hold the level (blank until one is loaded).
class LevelStore {
 public:
  static constexpr int kColumns = 646;
  static constexpr int kRows = 10;

  LevelStore() {
    rows_[0].assign(kColumns, '.');
    clearLevel();
  }
  // Rows 1 to 10 become blanks (empty cells).
  void clearLevel() {
    for (int r = 1; r <= kRows; ++r) rows_[r].assign(kColumns, ' ');
  }
  // Row 0..10, column 1..646; out of range throws (callers keep to it).
  unsigned char cell(int row, int column) const {
    return static_cast<unsigned char>(rows_.at(row).at(column - 1));
  }
  void setCell(int row, int column, unsigned char c) { rows_.at(row).at(column - 1) = static_cast<char>(c); }
  std::string& row(int r) { return rows_.at(r); }
  const std::string& row(int r) const { return rows_.at(r); }

 private:
  std::array<std::string, kRows + 1> rows_;
};
