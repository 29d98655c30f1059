#pragma once

#include <charconv>
#include <optional>
#include <string_view>

// A command-line number: the whole text one decimal int ("12", "-3"),
// nothing for anything else ("12x", "1.5", "", a number beyond an int).
inline std::optional<int> wholeNumber(std::string_view text) {
  int value = 0;
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (failure != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}
