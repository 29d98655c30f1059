/*
 * Tests the conversion between numbers and text in both directions. Writing is checked against a
 * short table of fixed texts and then, over many bit patterns, against std::to_chars, which gives
 * the shortest text that reads back as the same value. Reading is checked for what it accepts,
 * what it refuses and the sign of zero. The two small templates supply the reference text and
 * build values from raw bits.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/number_text.h"

namespace {

template <typename T>
std::string libraryText(T v) {
  char buffer[64];
  // to_chars writes no terminating zero, so the string is cut at the returned pointer. The
  // shortest form of a float or double fits easily in 64 characters.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, result.ptr);
}

// Copies the bytes instead of casting a pointer, which would break the aliasing rules. Bits must
// be at least as wide as T, because sizeof v bytes are read from it.
template <typename T, typename Bits>
T ofBits(Bits bits) {
  T v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

TEST(ShortestText, WritesTheFormsOfTheTrace) {
  struct Case {
    float value;
    const char* text;
  };
  // The shorter of plain and exponent form wins, and a tie goes to plain: 100000 needs six
  // characters against five for 1e+05, while 0.001 and 1e-03 both need five.
  for (const Case& c : std::vector<Case>{{0.0f, "0"},
                                         {-0.0f, "-0"},
                                         {0.1f, "0.1"},
                                         {-2.5f, "-2.5"},
                                         {123.456f, "123.456"},
                                         {123456792.0f, "123456792"},
                                         {1e10f, "1e+10"},
                                         {1.5e-7f, "1.5e-07"},
                                         {0.001f, "0.001"},
                                         {1e-4f, "1e-04"},
                                         {100000.0f, "1e+05"},
                                         {16777216.0f, "16777216"},
                                         {std::numeric_limits<float>::max(), "3.4028235e+38"},
                                         {std::numeric_limits<float>::denorm_min(), "1e-45"}}) {
    EXPECT_EQ(shortestText(c.value), c.text) << c.text;
  }
}

// The standard library's shortest form is the reference: every float
// exponent with the mantissas at its ends (where the spacing of the values
// changes) and a spread between, and random doubles.
TEST(ShortestText, MatchesTheStandardLibrary) {
  // A fixed seed gives the same sequence of generator values on each run, so a failure can be
  // repeated.
  std::mt19937 random(20240611);
  // Exponent 255 is left out because it encodes infinities and NaN. Exponent 0 brings in zero and
  // the subnormal values.
  for (uint32_t exponent = 0; exponent < 255; ++exponent) {
    std::vector<uint32_t> mantissas = {0, 1, 2, 0x7FFFFF, 0x7FFFFE, 0x400000};
    for (int i = 0; i < 400; ++i) mantissas.push_back(random() & 0x7FFFFF);
    for (uint32_t mantissa : mantissas) {
      const float v = ofBits<float>(exponent << 23 | mantissa);
      ASSERT_EQ(shortestText(v), libraryText(v)) << std::hexfloat << v;
      ASSERT_EQ(shortestText(-v), libraryText(-v)) << std::hexfloat << -v;
    }
  }
  std::uniform_int_distribution<uint64_t> bits;
  for (int i = 0; i < 20000; ++i) {
    const double v = ofBits<double>(bits(random));
    // Random 64-bit patterns include NaN and infinity, which are skipped.
    if (!std::isfinite(v)) continue;
    ASSERT_EQ(shortestText(v), libraryText(v)) << std::hexfloat << v;
  }
  // Picked for awkward digits: 0.1 + 0.2 needs 17 of them (0.30000000000000004), 5e-324 is the
  // smallest subnormal, and 9007199254740993 is 2^53 + 1, which no double can hold, so the literal
  // is already rounded.
  for (double v : {0.3, 1e23, 5e-324, 9007199254740993.0, 0.1 + 0.2, 2.0 / 3.0}) {
    EXPECT_EQ(shortestText(v), libraryText(v)) << std::hexfloat << v;
  }
}

TEST(ReadDecimal, ReadsOnlyDecimalsThatFit) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  // Too large is refused but too small is not: 1e400 has no value, 1e-400 reads as 0, and 1e-310
  // survives as a subnormal. Unlike numberOfLine, an empty text or a leading blank is refused
  // here.
  for (const Case& c : std::vector<Case>{{"3", 3.0},
                                         {"-2.5", -2.5},
                                         {"+7", 7.0},
                                         {".5", 0.5},
                                         {"1e-3", 0.001},
                                         {"1e-400", 0.0},
                                         {"1e-310", 1e-310},
                                         {"1e400", std::nullopt},
                                         {"", std::nullopt},
                                         {"1x", std::nullopt},
                                         {" 1", std::nullopt},
                                         {"0x10", std::nullopt},
                                         {"inf", std::nullopt},
                                         {"nan", std::nullopt}}) {
    EXPECT_EQ(readDecimal(c.text), c.value) << c.text;
  }
  // 0 and -0 compare equal, so the table's EXPECT_EQ could not tell them apart; the sign bit has
  // to be tested.
  EXPECT_FALSE(std::signbit(*readDecimal("-1e-400"))) << "an underflow reads as 0, not -0";
  EXPECT_TRUE(std::signbit(*readDecimal("-0")));
}

}  // namespace
