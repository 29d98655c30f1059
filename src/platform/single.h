#pragma once

// A game real: stored as a 32-bit float, read as double, rounded to float on
// every store. Arithmetic on Singles happens in double, like the wider
// precision of the original's floating-point unit.
class Single {
 public:
  constexpr Single() = default;
  constexpr Single(double v) : value_(static_cast<float>(v)) {}  // NOLINT: implicit on purpose
  constexpr operator double() const { return value_; }           // NOLINT
  constexpr float bits() const { return value_; }

  constexpr Single& operator=(double v) {
    value_ = static_cast<float>(v);
    return *this;
  }
  constexpr Single& operator+=(double v) { return *this = double(*this) + v; }
  constexpr Single& operator-=(double v) { return *this = double(*this) - v; }
  constexpr Single& operator*=(double v) { return *this = double(*this) * v; }
  constexpr Single& operator/=(double v) { return *this = double(*this) / v; }

 private:
  float value_ = 0.0f;
};
