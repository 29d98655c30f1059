#pragma once

#include <optional>
#include <string_view>

// The value of a line typed at a number prompt: blanks around one decimal
// number (sign, digits with an optional point, an optional E or D exponent);
// an empty line is 0. Nothing when the line is not exactly one number that
// fits a 32-bit real.
std::optional<double> numberOfLine(std::string_view line);
