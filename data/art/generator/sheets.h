#pragma once

#include "art_sources.h"

// The three sprite sheets and the game palette.
Picture heroSheet(const ArtSources& art);    // MIRDU.PIC
Picture tileSheet(const ArtSources& art);    // BLOCKS.PiC
Picture labelSheet(const ArtSources& art);   // mdtxt.pic

// The colour of the empty-cell backdrop at (x, y) of a 20 x 20 cell, drawn
// exactly as the game draws it.
int backdropColour(int x, int y);
