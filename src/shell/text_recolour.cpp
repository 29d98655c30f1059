/*
 * Each cell is read before it is printed over; printLine moves the cursor on, so it is set for
 * every column.
 */
#include "shell/text_recolour.h"

#include <string>

#include "platform/display.h"

void recolourTextSpan(Display& display, int row, int firstColumn, int lastColumn, int colour) {
  for (int column = firstColumn; column <= lastColumn; ++column) {
    display.setTextColour(colour);
    display.moveTextCursor(row, column);
    display.printLine(std::string(1, static_cast<char>(display.readTextCell(row, column))));
  }
}
