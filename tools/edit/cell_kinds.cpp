/*
 * Finds the name shown for a cell character in the table of kinds.
 */
#include "cell_kinds.h"

std::string_view cellName(char c) {
  for (const CellKind& kind : kCellKinds) {
    if (kind.character == c) return kind.name;
  }
  // Unsigned, so bytes from 0x80 up come out as unknown, not empty.
  if (static_cast<unsigned char>(c) < '1') return "empty";  // every code below 0
  return "unknown";
}
