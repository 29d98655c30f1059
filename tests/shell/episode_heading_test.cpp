#include "shell/episode_heading.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "platform/display.h"
#include "platform/trace.h"

namespace {

class EpisodeHeadingTest : public ::testing::Test {
 protected:
  EpisodeHeadingTest() {
    display.enterGraphicsMode();
    buildEpisodeHeading(display, store);
  }
  // Pixel of the heading image.
  int at(int x, int y) const { return store.bytes()[4 + y * 112 + x]; }
  // Source pixel of the two printed words.
  int source(int x, int y) const { return display.readPixel(x, y); }
  // Left edge of the group built from source column x of row y.
  static int groupLeft(int x, int y) { return y < 8 ? 2 * x + 8 : 2 * x; }

  VirtualTime now = 0;
  Trace trace{now};
  Display display{trace};
  BlockStore store{8001, 2};
};

TEST_F(EpisodeHeadingTest, IsA112By64Image) {
  EXPECT_EQ(store.bytes()[0] | store.bytes()[1] << 8, 112 * 8);
  EXPECT_EQ(store.bytes()[2] | store.bytes()[3] << 8, 64);
}

// Each source pixel p becomes a 2 x 4 group; its neighbours to the right and
// below shade the group by halves, rounded to even.
TEST_F(EpisodeHeadingTest, GroupsShadeTowardTheirNeighboursByHalvesToEven) {
  // (p, right) -> B; (p, below) -> C, E, G
  const std::map<std::pair<int, int>, int> right = {{{0, 0}, 0}, {{0, 1}, 0}, {{1, 0}, 1}, {{1, 1}, 2}};
  const std::map<std::pair<int, int>, std::tuple<int, int, int>> below = {
      {{0, 0}, {0, 0, 0}}, {{0, 1}, {0, 0, 0}}, {{1, 0}, {1, 0, 0}}, {{1, 1}, {2, 2, 2}}};
  int lit = 0;
  for (int y = 0; y <= 15; ++y) {
    for (int x = 0; x <= 55; ++x) {
      const int left = groupLeft(x, y), top = 4 * y;
      if (left >= 112) continue;
      const int p = source(x, y);
      lit += p;
      SCOPED_TRACE(::testing::Message() << "source " << x << "," << y);
      EXPECT_EQ(at(left, top), 2 * p);
      EXPECT_EQ(at(left + 1, top), right.at({p, source(x + 1, y)}));
      const auto [c, e, g] = below.at({p, source(x, y + 1)});
      EXPECT_EQ(at(left, top + 1), c);
      EXPECT_EQ(at(left, top + 2), e);
      EXPECT_EQ(at(left, top + 3), g);
    }
  }
  EXPECT_GT(lit, 50) << "the words were printed";
}

TEST_F(EpisodeHeadingTest, SelectIsCentredOverEpisode) {
  for (int y = 0; y < 32; ++y)
    for (const int x : {0, 7, 104, 111}) EXPECT_EQ(at(x, y), 0) << x << "," << y;
}

}  // namespace
