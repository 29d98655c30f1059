#include "platform/number_text.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

template <typename T>
struct Precision;
template <>
struct Precision<float> {
  static constexpr int kMaxDigits = 9;
  static float readBack(const char* text) { return std::strtof(text, nullptr); }
};
template <>
struct Precision<double> {
  static constexpr int kMaxDigits = 17;
  static double readBack(const char* text) { return std::strtod(text, nullptr); }
};

// Significant digits and the decimal exponent of the first one: 1234.5 is
// {"12345", 3}.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

// "d.ddde+XX" as written by %e.
Decimal decimalOf(const char* scientific) {
  Decimal d;
  const char* c = scientific;
  for (; *c != 'e'; ++c) {
    if (*c != '.') d.digits += *c;
  }
  d.exponent = std::atoi(c + 1);
  return d;
}

Decimal withoutTrailingZeros(Decimal d) {
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// The next decimal up at the same number of digits.
Decimal nextUp(Decimal d) {
  size_t i = d.digits.size();
  while (i > 0 && d.digits[i - 1] == '9') d.digits[--i] = '0';
  if (i == 0) {
    d.digits.insert(d.digits.begin(), '1');
    ++d.exponent;
  } else {
    ++d.digits[i - 1];
  }
  return d;
}

std::string scientificText(const Decimal& d) {
  std::string text(1, d.digits[0]);
  if (d.digits.size() > 1) text += "." + d.digits.substr(1);
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
  return text + exponent;
}

template <typename T>
T valueOf(const Decimal& d) {
  return Precision<T>::readBack(scientificText(d).c_str());
}

// The nearest decimal of `digits` significant digits that reads back to v,
// if there is one. The nearest at all is what %e rounds to; only beside a
// power of two, where the values below lie closer together than those
// above, can it miss while the next one up still reads back.
template <typename T>
std::optional<Decimal> readingBack(T v, int digits) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(v));
  const Decimal nearest = decimalOf(text);
  const T back = Precision<T>::readBack(text);
  if (back == v) return withoutTrailingZeros(nearest);
  if (back < v) {
    const Decimal up = nextUp(nearest);
    if (valueOf<T>(up) == v) return withoutTrailingZeros(up);
  }
  return std::nullopt;
}

// Of the decimals with the fewest digits that read back to v (positive and
// finite), the nearest. A length that reads back makes every longer one read
// back too, so the fewest digits are found by halving.
template <typename T>
Decimal shortestDecimal(T v) {
  int fewest = 1, most = Precision<T>::kMaxDigits;  // every value reads back at most digits
  std::optional<Decimal> found;
  while (fewest < most) {
    const int middle = (fewest + most) / 2;
    if (auto d = readingBack(v, middle)) {
      found = d;
      most = middle;
    } else {
      fewest = middle + 1;
    }
  }
  if (!found) found = readingBack(v, most);
  return *found;
}

template <typename T>
std::string shortest(T v) {
  if (v == 0) return std::signbit(v) ? "-0" : "0";
  if (v < 0) return "-" + shortest(-v);
  const Decimal d = shortestDecimal(v);
  const int length = static_cast<int>(d.digits.size());
  std::string plain;
  if (d.exponent >= length - 1) {
    // A whole number: written exactly.
    char whole[400];
    std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(v));
    plain = whole;
  } else if (d.exponent >= 0) {
    plain = d.digits.substr(0, d.exponent + 1) + "." + d.digits.substr(d.exponent + 1);
  } else {
    plain = "0." + std::string(-d.exponent - 1, '0') + d.digits;
  }
  std::string scientific = scientificText(d);
  return plain.size() <= scientific.size() ? plain : scientific;
}

}  // namespace

std::string shortestText(float v) { return shortest(v); }
std::string shortestText(double v) { return shortest(v); }

std::optional<double> readDecimal(std::string_view text) {
  // Only decimal forms: strtod would also take blanks, hex, "inf" and "nan".
  if (text.find_first_not_of("0123456789+-.eE") != std::string_view::npos) return std::nullopt;
  const std::string copy(text);
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(copy.c_str(), &end);
  if (copy.empty() || end != copy.c_str() + copy.size()) return std::nullopt;
  if (errno == ERANGE && value == 0) return 0.0;
  if (std::isinf(value)) return std::nullopt;
  return value;
}
