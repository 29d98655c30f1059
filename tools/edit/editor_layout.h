#pragma once

#include <cstddef>
#include <optional>

#include "editor.h"

// Where the editor's picture puts its parts, in picture pixels.
namespace layout {
inline constexpr int kWidth = 960, kHeight = 720;  // 4:3, shown at 1:1 in a window of scale 3
inline constexpr int kNumbersY = 32;                // the column numbers
inline constexpr int kMapTop = 42;
inline constexpr int kPanelTop = 452;               // palette, findings, solver
inline constexpr int kEntryHeight = 26;             // one palette entry
inline constexpr int kEntryWidth = 232;
inline constexpr int kPaletteRows = 8;
inline constexpr int kFindingsX = 480;
inline constexpr int kFindingLines = 9;
inline constexpr int kLine = 10;                    // a line of text
}  // namespace layout

// The cell under a point of the picture, when it is on the map.
std::optional<CellSpot> cellAt(const Editor& editor, int x, int y);
// The brush (cell character) of the palette entry under a point.
std::optional<char> brushAt(int x, int y);
// The finding listed under a point.
std::optional<size_t> findingAt(const Editor& editor, int x, int y);
