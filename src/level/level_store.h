#pragma once

#include <array>
#include <string>

// The current level: rows 0 to 10 of 646 one-byte cells, columns 1 to 646.
// Row 0 is all "." and answers lookups above the map.
class LevelStore {
 public:
  static constexpr int kColumns = 646;
  static constexpr int kRows = 10;

  LevelStore() {
    for (auto& row : rows_) row.assign(kColumns, ' ');
  }
  // Row 0..10, column 1..646, unchecked by design of callers (see tileAt).
  unsigned char cell(int row, int column) const {
    return static_cast<unsigned char>(rows_.at(row).at(column - 1));
  }
  void setCell(int row, int column, unsigned char c) { rows_.at(row).at(column - 1) = static_cast<char>(c); }
  std::string& row(int r) { return rows_.at(r); }
  const std::string& row(int r) const { return rows_.at(r); }

 private:
  std::array<std::string, kRows + 1> rows_;
};
