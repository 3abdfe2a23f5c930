// The special weapons' rules apart from the plug-in: blast damage, repair
// steps, blast frames after stalls and the shield film's placement.
#include <gtest/gtest.h>

#include <limits>

#include "GadgetsManager.h"

namespace gadgets {
namespace {

TEST(NuclearDamageTest, FallsFromFullPowerToNothingAtTheSquaresEdge) {
  struct Case {
    std::int32_t ox, oy, damage;
  } cases[] = {
      // The square of 5 cells reaches 160 px each way; the damage is
      // 500 - 500 * d^2 / 51200.
      {1000, 1000, 500},                     // on the bomb: the full power, its user included
      {1080, 1000, 438}, {1159, 1000, 254},  // the last pixel inside to the right
      {1159, 1159, 7},                       // the last pixel inside to the bottom right
      {840, 1000, 250},                      // the left edge lies inside
      {1000, 840, 250},                      // so does the top edge
      {839, 1000, 0},                        // beyond the left edge
      {1160, 1000, 0},                       // the right edge lies outside
      {1000, 1160, 0},                       // so does the bottom edge
  };
  for (const Case& c : cases)
    EXPECT_EQ(NuclearDamage(500, 5, 1000, 1000, c.ox, c.oy), c.damage) << c.ox << "," << c.oy;
}

TEST(NuclearDamageTest, ExtremeCatalogueValuesNeitherOverflowNorDivideByZero) {
  // power * d^2 needs 64 bits for a wide radius.
  EXPECT_EQ(NuclearDamage(65535, 65535, 0, 0, 0, 0), 65535);
  EXPECT_EQ(NuclearDamage(65535, 65535, 0, 0, 2000000, 2000000),
            65535 - static_cast<std::int32_t>(65535LL * 8000000000000LL / (2LL * 2097120 * 2097120)));
  EXPECT_EQ(NuclearDamage(65535, 1000, 0, 0, 31999, 0),
            65535 - static_cast<std::int32_t>(65535LL * 31999 * 31999 / (2LL * 32000 * 32000)));
  EXPECT_EQ(NuclearDamage(500, 0, 100, 100, 100, 100), 0);  // no radius: nothing in reach
}

TEST(RepairPartTest, GivesAtMostTwentyAndNeverMoreThanThePartLacks) {
  struct Case {
    std::int32_t energy, maximum;
    std::uint16_t amountLeft;
    std::int32_t given, energyAfter;
    std::uint16_t leftAfter;
  } cases[] = {
      {50, 100, 100, 20, 70, 80},    // a full step
      {95, 100, 100, 5, 100, 95},    // needs only 5: the other 15 stay
      {100, 100, 100, 0, 100, 100},  // full already: nothing, all stays
      {50, 100, 7, 7, 57, 0},        // the remainder in one step
      {50, 100, 0, 0, 50, 0},        // nothing left: steps of 0
      {130, 100, 60, 0, 100, 60},    // above its maximum: set back to it, nothing given
      // Server energies far apart: the gap does not fit 32 bits.
      {INT32_MIN + 1, INT32_MAX, 100, 20, INT32_MIN + 21, 80},
  };
  for (const Case& c : cases) {
    std::int32_t energy = c.energy;
    std::uint16_t left = c.amountLeft;
    EXPECT_EQ(RepairPart(energy, c.maximum, left), c.given) << c.energy << "/" << c.maximum;
    EXPECT_EQ(energy, c.energyAfter);
    EXPECT_EQ(left, c.leftAfter);
  }
}

TEST(BlastFrameTest, SaturatesInsteadOfWrappingAfterAStall) {
  EXPECT_EQ(BlastFrame(0, 30), 0);
  EXPECT_EQ(BlastFrame(689, 30), 22);
  EXPECT_EQ(BlastFrame(256 * 30, 30), 255);  // 8-bit wrap would give 0 and keep the node alive
  EXPECT_EQ(BlastFrame(std::numeric_limits<DWORD>::max(), 100, 1), 255);
  EXPECT_EQ(BlastFrame(0, 100, 1), 1);
}

TEST(BlindingStepsTest, AtLeastTheFadeAtMostTheCounter) {
  EXPECT_EQ(BlindingSteps(8), 80);
  EXPECT_EQ(BlindingSteps(0), 10);
  EXPECT_EQ(BlindingSteps(30), 255);
  EXPECT_EQ(BlindingSteps(0xFFFFFFFFu), 255);
}

TEST(ShieldFilmOffsetTest, ByBodyPictureAndWeapon) {
  struct Case {
    std::uint16_t body;
    BYTE weaponKind;
    std::uint16_t rightWeapon;
    std::int32_t normal, hit;
  } cases[] = {
      {0, 0, 3, -4, 0}, {0, 1, 3, -5, 0},  {0, 0, 0xFFFF, -5, 0},  {1, 0, 3, -10, 0},
      {2, 0, 3, -2, 0}, {3, 0, 3, -2, -2}, {0xFFFF, 0, 3, -2, -2},
  };
  for (const Case& c : cases) {
    UserRecord robot{};
    robot.bodyPicture = c.body;
    robot.weaponKind = c.weaponKind;
    robot.rightWeaponId = c.rightWeapon;
    EXPECT_EQ(ShieldFilmOffset(robot, false), c.normal) << c.body;
    EXPECT_EQ(ShieldFilmOffset(robot, true), c.hit) << c.body;
  }
}

}  // namespace
}  // namespace gadgets
