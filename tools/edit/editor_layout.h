#pragma once

#include <cstddef>
#include <optional>

#include "editor.h"

// Where the editor's picture puts its parts, in picture pixels.
namespace layout {
inline constexpr int kWidth = 960, kHeight = 720;  // 4:3, shown at 1:1 in a window of scale 3
inline constexpr int kNumbersY = 32;                // the first band's column numbers
inline constexpr int kBandGap = 10;                 // the numbers above each band of the map
inline constexpr int kMapTop = kNumbersY + kBandGap;
inline constexpr int kPanelTop = 456;               // palette, findings, solver
inline constexpr int kMapHeight = kPanelTop - 2 - kNumbersY;
inline constexpr int kEntryHeight = 26;             // one palette entry
inline constexpr int kEntryWidth = 232;
inline constexpr int kPaletteRows = 8;
inline constexpr int kFindingsX = 480;
inline constexpr int kFindingLines = 6;
inline constexpr int kLine = 10;                    // a line of text
}  // namespace layout

// Where the map's cells lie in the picture: the view's columns in bands one
// under the other (one at the largest zoom, more for smaller cells).
class MapGeometry {
 public:
  explicit MapGeometry(const Editor& editor)
      : cell_(editor.cellSize()), first_(editor.firstColumn()), perBand_(editor.columnsPerBand()),
        bands_(editor.bands()) {}
  int cell() const { return cell_; }
  int first() const { return first_; }
  int last() const;
  int bands() const { return bands_; }
  bool shown(int column) const { return column >= first_ && column <= last(); }
  // The first and last column of a band (last below first past the level).
  int bandFirst(int band) const { return first_ + band * perBand_; }
  int bandLast(int band) const;
  int band(int column) const { return (column - first_) / perBand_; }
  int numbersY(int band) const { return layout::kNumbersY + band * (layout::kBandGap + 10 * cell_); }
  int mapTop(int band) const { return numbersY(band) + layout::kBandGap; }
  int columnX(int column) const { return (column - first_) % perBand_ * cell_; }
  int rowY(int column, int row) const { return mapTop(band(column)) + (row - 1) * cell_; }
  std::optional<CellSpot> cellAt(int x, int y) const;

 private:
  int cell_, first_, perBand_, bands_;
};

// The cell under a point of the picture, when it is on the map.
std::optional<CellSpot> cellAt(const Editor& editor, int x, int y);
// The brush (cell character) of the palette entry under a point.
std::optional<char> brushAt(int x, int y);
// The finding listed under a point.
std::optional<size_t> findingAt(const Editor& editor, int x, int y);
