/*
 * Makes text fit for a message by writing bytes outside printable ASCII as hex escapes.
 */
#include "platform/printable_text.h"

#include <cstdio>

std::string printableText(std::string_view text, size_t most) {
  std::string out;
  for (const char c : text) {
    // Tested before each byte, so an escape may run past the limit.
    if (out.size() >= most) return out + "...";
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      out += c;
    } else {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      out += escaped;
    }
  }
  return out;
}
