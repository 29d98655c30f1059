#pragma once

#include <cstdint>

// Nearest whole number, an exact half going to the even neighbour.
double roundHalfEven(double v);

// The one checked conversion of a real to a whole number: nearest with halves
// to even, then error 6 (overflow) when outside [lo, hi] or not finite.
int64_t toWhole(double v, int64_t lo, int64_t hi);

// The same, with floor instead of nearest (where the game says floor).
int64_t floorToWhole(double v, int64_t lo, int64_t hi);

// The program's conversion of a real to a 16-bit integer.
inline int16_t toInt16(double v) { return static_cast<int16_t>(toWhole(v, -32768, 32767)); }
