#pragma once

#include <optional>
#include <string>
#include <string_view>

// The shortest decimal text that reads back to exactly `v` (finite): of the
// shortest digits the nearest to `v`, written plain or with an exponent,
// whichever is shorter (plain on a tie): "0.1", "-2.5", "123456792",
// "1e+10", "1.5e-07".
std::string shortestText(float v);
std::string shortestText(double v);

// A decimal number (sign, digits, point, `e` exponent) read to the nearest
// double; a value too small to tell from zero reads as 0. Nothing when the
// text is not one whole number or its value does not fit a double.
std::optional<double> readDecimal(std::string_view text);
