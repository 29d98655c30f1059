#pragma once

class Machine;
struct SpriteImages;

// Cuts the hero images and masks, the 15 tile images and the status label out
// of the three sprite sheets into `sprites`. Leaves the screen cleared
// and the palette black.
void captureSpriteSheets(Machine& machine, SpriteImages& sprites);
