#pragma once

#include <string_view>

class Display;

// Interprets a string of pen commands (U D L R E G n, B, M x,y, C n, TA n)
// from the display's pen state and leaves the pen where the last command put
// it. A rotated move is rounded to 1/256 pixel. Error 5 for a bad command.
void drawVectorString(Display& display, std::string_view commands);
