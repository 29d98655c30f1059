#pragma once

#include <algorithm>
#include <cctype>
#include <string_view>

// True when `a` and `b` hold the same letters, upper and lower case alike
// (the way the game matches file and program names).
inline bool sameLetters(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) ==
           std::toupper(static_cast<unsigned char>(y));
  });
}
