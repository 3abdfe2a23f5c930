// The weapons' pure parts: the direction tables, the fire frame reader, the
// block report and its cell, and the effect frame counter.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "FireFrames.h"
#include "WeaponManager.h"
#include "WeaponTables.h"

namespace munitions {
namespace {

using Bytes = std::vector<BYTE>;
using testing::ElementsAre;
using testing::Optional;

// One index step is 10 degrees, and the tables hold the negated values: index 0 gives -1, index 18
// gives 1. Digits past the second are dropped, not rounded: cos 20 is 0.9397 and is stored as
// -0.93.
TEST(WeaponTables, DirectionsAreCutToTwoDecimals) {
  EXPECT_DOUBLE_EQ(CosOf(0), -1);
  EXPECT_DOUBLE_EQ(CosOf(1), -0.98);
  EXPECT_DOUBLE_EQ(CosOf(2), -0.93);
  EXPECT_DOUBLE_EQ(CosOf(9), 0);
  EXPECT_DOUBLE_EQ(CosOf(18), 1);
  EXPECT_DOUBLE_EQ(SinOf(3), -0.5);
  EXPECT_DOUBLE_EQ(SinOf(9), -1);
  EXPECT_DOUBLE_EQ(SinOf(27), 1);
  EXPECT_DOUBLE_EQ(SinOf(21), 0.5);
  // Straight along the four axes, and a diagonal cut toward zero.
  std::int32_t x = 0, y = 0;
  // The move goes against the table's sign: 100 - 40 * -1 = 140. Likewise direction 27, whose sine
  // is 1, leads up the screen to y = 60.
  MoveAlong(100, 100, 40, 0, &x, &y);
  EXPECT_EQ(x, 140);
  EXPECT_EQ(y, 100);
  MoveAlong(100, 100, 40, 27, &x, &y);
  EXPECT_EQ(y, 60);
  // 7.6 and 6.4 pixels lose their fractions, which gives 107 and 106; rounding would give x = 108.
  MoveAlong(100, 100, 10, 4, &x, &y);  // cos 40 = 0.76, sin 40 = 0.64
  EXPECT_EQ(x, 107);
  EXPECT_EQ(y, 106);
}

// Body types 0 to 4 have rows of their own; 5 is the first value past them.
TEST(WeaponTables, BodyTypesOutsideTheTablesUseTheFirst) {
  EXPECT_EQ(BodyIndex(4), 4);
  EXPECT_EQ(BodyIndex(5), 0);
  EXPECT_EQ(BodyIndex(0xFFFF), 0);
  // The rows given for the flash offsets stand where they belong.
  EXPECT_EQ(FlashOffsetTable(kGunFlash)[9].dx, 31);
  EXPECT_EQ(FlashOffsetTable(kGunSmoke)[27].dy, 11);
  EXPECT_EQ(TrailOffsetTable(2)[18].dx, 5);
  EXPECT_EQ(TrailOffsetTable(1)[27].dy, -7);
}

// Samples from each of the five bodies, with direction 35 as the last of the 36. The table is
// indexed by body first, then direction.
TEST(WeaponTables, BeamMuzzlesStandAtTheirBodyAndDirection) {
  struct Case {
    int body, direction;
    Offset at;
  } cases[] = {{0, 0, {69, -26}}, {0, 18, {-14, -28}}, {1, 9, {19, -56}}, {2, 25, {14, 6}},
               {2, 27, {25, 7}},  {3, 22, {0, 1}},     {4, 8, {41, -73}}, {4, 35, {72, -17}}};
  for (const Case& c : cases) {
    const Offset& got =
        MuzzleBeamTable()[static_cast<std::size_t>(c.body)][static_cast<std::size_t>(c.direction)];
    EXPECT_EQ(got.dx, c.at.dx) << "body " << c.body << " direction " << c.direction;
    EXPECT_EQ(got.dy, c.at.dy) << "body " << c.body << " direction " << c.direction;
  }
}

// Builds the full 29 bytes, then cuts them to `length` and puts the end byte on the last one left.
// A cut frame therefore loses the field there: at 26 bytes the end byte replaces the speed index
// at offset 25. Numbers are little-endian, so 0x34, 0x12 is owner 0x1234.
Bytes FireFrame(BYTE id, BYTE kind, int length = 29) {
  Bytes f(29, 0);
  f[0] = 0xF1;
  f[1] = static_cast<BYTE>(length);
  f[2] = id;
  f[3] = 0x34;
  f[4] = 0x12;
  f[12] = 1;
  f[13] = kind;
  f[14] = 3;
  f[16] = 7;
  f[20] = 0xE8;  // damage 1000
  f[21] = 0x03;
  f[25] = 9;
  f[26] = 5;
  f.resize(static_cast<std::size_t>(length));
  f.back() = 0xF2;
  return f;
}

TEST(FireFrames, ReadsTheOrderOfTheBuildsId) {
  const Bytes shot = FireFrame(4, 5);
  const std::optional<FireOrder> order = ReadFireOrder(shot.data(), 4);
  ASSERT_TRUE(order);
  EXPECT_EQ(order->kind, 5);
  EXPECT_EQ(order->ownerId, 0x1234u);
  EXPECT_EQ(order->partId, 3);
  EXPECT_EQ(order->targetId, 7u);
  EXPECT_EQ(order->damage, 1000);
  EXPECT_EQ(order->speedIndex, 9);
  EXPECT_EQ(order->range, 5);
  // The caller names the id it accepts; an otherwise good frame with another id gives no order.
  EXPECT_FALSE(ReadFireOrder(shot.data(), kMsgMatchUserAction));
  EXPECT_TRUE(ReadFireOrder(FireFrame(0x35, 7).data(), kMsgMatchUserAction));
}

TEST(FireFrames, ShortFramesAreRefusedButASpecialWeaponNeedsOnlyItsKind) {
  EXPECT_FALSE(ReadFireOrder(FireFrame(4, 5, 26).data(), 4));
  EXPECT_FALSE(ReadFireOrder(FireFrame(4, 7, 20).data(), 4));
  EXPECT_TRUE(ReadFireOrder(FireFrame(4, 8, 15).data(), 4));
  // With 14 bytes the end byte falls on offset 13, the place of the kind, so 15 is the shortest
  // frame that holds both.
  EXPECT_FALSE(ReadFireOrder(FireFrame(4, 8, 14).data(), 4));
  EXPECT_FALSE(ReadFireOrder(nullptr, 4));
}

// The solo robots hand their shots over in the relayed form without the end
// byte: 28 bytes for the right weapon, 27 for the shoulder weapon.
TEST(FireFrames, TheSoloRobotsLocalShotsAreRead) {
  const Bytes right{0xF1, 28,   0x04, 0x02, 0x01, 0x00, 0x00, 0x64, 0x00, 0xC8, 0x00, 0x09, 0x01, 0x05,
                    0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x28, 0x00, 0x00, 0x00, 0x01, 0x09, 0x0A, 0x00};
  const std::optional<FireOrder> shot = ReadFireOrder(right.data(), 4);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->kind, 5);
  EXPECT_EQ(shot->ownerId, 0x102u);
  EXPECT_EQ(shot->partId, 3);
  EXPECT_EQ(shot->damage, 40);
  EXPECT_EQ(shot->speedIndex, 9);
  EXPECT_EQ(shot->range, 10);
  // This form is a byte shorter after the damage, so its last three bytes stand one place earlier
  // than in the right weapon's frame. The kind at 13 and the damage at 20 keep their offsets.
  const Bytes shoulder{0xF1, 27,   0x04, 0x02, 0x01, 0x00, 0x00, 0x64, 0x00, 0xC8, 0x00, 0x09, 0x01, 0x07,
                       0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x28, 0x00, 0x00, 0x00, 0x09, 0x0A, 0x00};
  const std::optional<FireOrder> bomb = ReadFireOrder(shoulder.data(), 4);
  ASSERT_TRUE(bomb);
  EXPECT_EQ(bomb->kind, 7);
  EXPECT_EQ(bomb->damage, 40);
}

// The cell is sent as the pixel at its centre, with cells of 32 pixels: 3 * 32 + 16 = 112 = 0x0070
// and 300 * 32 + 16 = 9616 = 0x2590, low byte first. The 9 is the length of the whole frame.
TEST(BlockDestroy, TheFrameIsByteExact) {
  EXPECT_THAT(BlockDestroyFrame(0x0A, 3, 300),
              ElementsAre(0xF1, 9, 0x21, 0x0A, 0x70, 0x00, 0x90, 0x25, 0xF2));
}

// Cells are numbered row * w + column, so the edges need checks by column as well as by index: two
// left of block 6, at column 0 of row 1, would be index 4, a valid cell but in row 0. Candidates
// outside the map are passed over like solid ones.
TEST(BlockDestroy, TheReportCellIsTheFirstOpenOneTwoCellsAwayInItsOwnRow) {
  constexpr int w = 6, h = 6;
  struct Case {
    const char* name;
    int block;
    std::vector<int> solid;  // cells with a high obstacle
    std::optional<int> report;
  };
  const Case cases[] = {
      {"two rows up first", 3 * w + 3, {}, 1 * w + 3},
      {"then two columns left", 3 * w + 3, {1 * w + 3}, 3 * w + 1},
      {"then two columns right", 3 * w + 3, {1 * w + 3, 3 * w + 1}, 3 * w + 5},
      {"then two rows down", 3 * w + 3, {1 * w + 3, 3 * w + 1, 3 * w + 5}, 5 * w + 3},
      {"none open", 3 * w + 3, {1 * w + 3, 3 * w + 1, 3 * w + 5, 5 * w + 3}, std::nullopt},
      // Left and right stay in the block's row: no wrap to the row above or below.
      {"left edge", 1 * w + 0, {}, 1 * w + 2},
      {"right edge top row", 0 * w + 5, {0 * w + 3}, 2 * w + 5},
      {"corner with nothing", 0 * w + 0, {2 * w + 0, 0 * w + 2}, std::nullopt},
      {"bottom row", 5 * w + 4, {3 * w + 4, 5 * w + 2}, std::nullopt},
  };
  for (const Case& c : cases) {
    MapCell cells[w * h]{};
    for (int i : c.solid) cells[i].bytes[0] = 0x40;
    EXPECT_EQ(FindBlockReportCell(cells, w, h, c.block), c.report) << c.name;
  }
  MapCell cells[w * h]{};
  // w * h is the first index past the map.
  EXPECT_FALSE(FindBlockReportCell(cells, w, h, w * h));
  EXPECT_FALSE(FindBlockReportCell(nullptr, w, h, 0));
}

// The frame is elapsed ms times rate, cut to a whole number, plus an optional first frame: 100 *
// 0.04 + 3 = 7. The result stops at 255, and the limit has to apply before the value is narrowed
// to 8 bits: 30000 * 0.01 = 300 would otherwise become 300 - 256 = 44.
TEST(EffectFrames, ALongStallRetiresInsteadOfWrapping) {
  EXPECT_EQ(FrameAt(2000, 0.01), 20);
  EXPECT_EQ(FrameAt(1999, 0.01), 19);
  EXPECT_EQ(FrameAt(100, 0.04, 3), 7);
  // 30 s after its start an explosion of 20 frames must not show frame 44.
  EXPECT_EQ(FrameAt(30000, 0.01), 255);
  // The largest 32-bit time, to show that the limit also holds far beyond the 8-bit range.
  EXPECT_EQ(FrameAt(0xFFFFFFFFu, 0.05), 255);
}

}  // namespace
}  // namespace munitions
