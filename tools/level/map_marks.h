#pragma once

#include "hero_path.h"
#include "platform/screen_image.h"

// Which part of a level file a rendered map shows: columns first..last of
// levels firstLevel..lastLevel, stacked, 20 pixels a cell.
struct MapView {
  int firstColumn = 1;
  int lastColumn = 646;
  int firstLevel = 1;
  int lastLevel = 1;
};

// The map with what a level maker needs around and over it: a band of column
// numbers above and of row numbers to the left, the cell lines, the screen
// edges (where the view flips, every 14 columns), the columns 15 and 16 that
// the game never draws on entering a level hatched, and the start (where the
// hero drops into the first level) marked.
ScreenImage withGrid(const ScreenImage& map, const MapView& view);

// Draws the hero's path over the map (`grid`: the map has the grid's bands):
// a trail of its feet, a mark at each Up tap, and a cross where it ended.
void drawPath(ScreenImage& image, const MapView& view, const HeroPath& path, bool grid);
