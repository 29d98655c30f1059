#pragma once

struct Program;

// Cuts the hero images and masks, the 15 tile images and the status label out
// of the three sprite sheets into Program::sprites. Leaves the screen cleared
// and the palette black.
void captureSpriteSheets(Program& program);
