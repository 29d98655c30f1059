/*
 * Indexes a 256-entry table, so every uint8_t code is in range.
 */
#include "platform/font.h"

namespace {
constexpr std::array<Glyph, 256> kGlyphs{};
}

const Glyph& glyphOf(uint8_t code) { return kGlyphs[code]; }
