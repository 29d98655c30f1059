#pragma once

class BlockStore;
class Display;

// Prints SELECT over EPISODE at the top left of a cleared screen and builds
// from them, in `store` at cell 0, the heading image: 112 x 64 pixels, the
// words twice as wide and four times as high, smoothed, in colours 0 to 2.
void buildEpisodeHeading(Display& display, BlockStore& store);
