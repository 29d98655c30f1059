/*
 * Turns palette text into numbers handed to a callback, and colours back into text.
 */
#include "formats/palette_file.h"

#include <string>

#include "platform/text_input.h"

void readPaletteNumbers(std::vector<uint8_t> bytes,
                        const std::function<void(int place, double value)>& take) {
  TextInput input(std::move(bytes));
  // Each number is handed over before the next is read, so a short text leaves earlier ones taken.
  for (int place = 0; place < kPaletteNumbers; ++place) take(place, input.readNumber());
}

std::vector<uint8_t> paletteFileBytes(const PaletteColours& colours) {
  std::string text;
  for (const auto& colour : colours)
    for (uint8_t level : colour) text += std::to_string(level) + "\r\n";
  return std::vector<uint8_t>(text.begin(), text.end());
}
