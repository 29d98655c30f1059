#pragma once

#include "platform/display.h"

// Drawing that the display does not clip, kept on the screen.

// A pixel coordinate from a real: nearest, halves to even.
int pixel(double coordinate);

// Captures (x1, y1)-(x2, y2) with its corners kept on the screen (cut at
// columns 0 and 319, rows 0 and 199).
void captureBlockCut(Display& display, double x1, double y1, double x2, double y2,
                     BlockStore& store, int cell);

// Puts a block at (x, y); what lies off the screen on any side is left out.
void putBlockCut(Display& display, double x, double y, const BlockStore& store, int cell,
                 PutAction action);

// Whether a block put at (x, y) lies wholly on the screen.
bool blockFits(double x, double y, const BlockStore& store, int cell);

// fillBox for a box that may lie far off the screen (what lies off it is not
// drawn, as fillBox clips).
void fillBoxAnywhere(Display& display, double x1, double y1, double x2, double y2, int colour);
