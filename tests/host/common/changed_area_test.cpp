#include "host/common/changed_area.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;

// The pixels (x, y) changed in a picture, and the rectangle that must hold them.
struct Case {
  std::vector<std::pair<int, int>> changed;
  PictureArea area;
};

class ChangedArea : public testing::TestWithParam<Case> {};

TEST_P(ChangedArea, IsTheSmallestRectangleHoldingEveryChange) {
  const std::vector<uint32_t> before(kWidth * kHeight, 0xFF030201u);
  std::vector<uint32_t> after = before;
  for (const auto& [x, y] : GetParam().changed) after[y * kWidth + x] = 0xFF090909u;
  const PictureArea area = changedArea(before.data(), after.data(), kWidth, kHeight);
  const PictureArea& want = GetParam().area;
  EXPECT_EQ(area.width, want.width);
  if (want.width == 0) return;
  EXPECT_EQ(area.x, want.x);
  EXPECT_EQ(area.y, want.y);
  EXPECT_EQ(area.height, want.height);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, ChangedArea,
    testing::Values(Case{{}, {0, 0, 0, 0}},                                   // nothing changed
                    Case{{{5, 7}}, {5, 7, 1, 1}},                             // one pixel
                    Case{{{0, 0}}, {0, 0, 1, 1}},                             // the first
                    Case{{{319, 199}}, {319, 199, 1, 1}},                     // the last
                    Case{{{300, 10}, {20, 150}}, {20, 10, 281, 141}},         // far apart
                    Case{{{0, 0}, {319, 199}}, {0, 0, 320, 200}},             // corner to corner
                    Case{{{40, 5}, {41, 5}, {39, 6}}, {39, 5, 3, 2}}));       // a small patch

}  // namespace
