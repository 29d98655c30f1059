#pragma once

struct Program;

// The victory picture: shown when the hero reaches the goal; returns with the
// palette faded to black and the picture still on the screen.
void showVictoryPicture(Program& program);
