#pragma once

#include <array>
#include <string_view>

// The cells a level is painted with: the fifteen tiles that have images
// (characters "1" to "?") and the empty cell.
struct CellKind {
  char character;
  std::string_view name;
};

inline constexpr char kEmptyCell = '.';

inline constexpr std::array<CellKind, 15> kCellKinds = {{
    {'1', "wall"},
    {'2', "decoration"},
    {'3', "crumbling block"},
    {'4', "spring"},
    {'5', "enemy start"},
    {'6', "save point"},
    {'7', "decoration"},
    {'8', "decoration"},
    {'9', "decoration"},
    {':', "lower beam end"},
    {';', "upper beam end"},
    {'<', "booster"},
    {'=', "deadly tile"},
    {'>', "goal"},
    {'?', "decoration"},
}};

// The name of what a cell holds: a kind above, "empty", or "unknown".
std::string_view cellName(char c);
