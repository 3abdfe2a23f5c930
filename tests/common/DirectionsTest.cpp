// The direction of a vector, which the own robot and the monsters both take.
#include "common/Directions.h"

#include <gtest/gtest.h>

namespace {

TEST(Directions, TheSlopeTableRoundsTheAngleToTens) {
  // The first slope r / 100 of each step, and the last of the step before.
  const int firsts[] = {0, 9, 27, 47, 71, 100, 143, 215, 374};
  for (int step = 0; step < 9; ++step) {
    EXPECT_EQ(common::SlopeSteps()[static_cast<std::size_t>(firsts[step])], step) << firsts[step];
    if (step > 0) {
      EXPECT_EQ(common::SlopeSteps()[static_cast<std::size_t>(firsts[step] - 1)], step - 1);
    }
  }
  EXPECT_EQ(common::SlopeSteps()[999], 8);
}

TEST(Directions, OfVectors) {
  struct Case {
    double dx, dy;
    int expected;
  };
  const Case cases[] = {
      {10, 0, 0},  {0, 10, 9},  {0, -10, 27}, {-10, 0, 18}, {3, 3, 5},   {-3, 3, 13}, {-3, -3, 23},
      {3, -3, 31}, {100, 8, 0}, {100, 9, 1},  {100, -8, 0}, {0.5, 7, 9}, {0, 0, 9},   {100, 99, 4},
  };
  for (const Case& c : cases) EXPECT_EQ(common::DirectionOf(c.dx, c.dy), c.expected) << c.dx << "," << c.dy;
}

// The ratio dy / dx is compared with the table's size before it becomes an
// index: a steep vector takes the straight-down or straight-up direction.
TEST(Directions, HugeRatiosTakeTheEdgeValues) {
  struct Case {
    double dx, dy;
    int expected;
  };
  const Case cases[] = {
      {1, 2147483647, 9},
      {-1, 2147483647, 9},
      {1, -2147483647, 27},
      {-1, -2147483648.0, 27},
      {1, 10, 9},
      {1, 9.99, 8},
      {2147483647, 2147483647, 5},
      {-2147483648.0, 1, 18},
      {-2147483648.0, 0, 18},
      {0.5, -2147483647, 27},
  };
  for (const Case& c : cases) EXPECT_EQ(common::DirectionOf(c.dx, c.dy), c.expected) << c.dx << "," << c.dy;
}

}  // namespace
