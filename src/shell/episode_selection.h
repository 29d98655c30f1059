#pragma once

struct Program;

// START.PIC with the episode titles: Enter plays the chosen episode from its
// first level (one run of the game loop), Esc goes back. Returns when the game
// loop returns or after Esc, with the palette faded to black.
void runEpisodeSelection(Program& program);
