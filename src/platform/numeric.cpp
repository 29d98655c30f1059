/*
 * Rounds first and range-checks the result afterwards, so against a limit of 32767 the value
 * 32767.4 passes, while 32767.5 rounds to 32768 and raises overflow.
 */
#include "platform/numeric.h"

#include <cmath>

#include "platform/game_error.h"

double roundHalfEven(double v) { return std::nearbyint(v); }

namespace {
int64_t checked(double whole, int64_t lo, int64_t hi) {
  if (!std::isfinite(whole) || whole < static_cast<double>(lo) || whole > static_cast<double>(hi)) {
    raiseError(error::kOverflow);
  }
  return static_cast<int64_t>(whole);
}
}  // namespace

int64_t toWhole(double v, int64_t lo, int64_t hi) { return checked(roundHalfEven(v), lo, hi); }

int64_t floorToWhole(double v, int64_t lo, int64_t hi) { return checked(std::floor(v), lo, hi); }
