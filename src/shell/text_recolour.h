#pragma once

class Display;

// Re-writes the text already shown in columns first..last of a text row in
// another colour, reading each character back from the screen.
void recolourTextSpan(Display& display, int row, int firstColumn, int lastColumn, int colour);
