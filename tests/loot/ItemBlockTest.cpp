// The server's item block read over an item record, in the two forms the
// own robot's data and the pick-up answer send it.
#include <gtest/gtest.h>

#include "LootDll/ItemBlock.h"

namespace {

struct BlockCase {
  BYTE kind;
  ItemBlockForm form;
  int flagsAt;
  std::size_t byteAt;  // a per-kind part byte the block sets, or 0
  BYTE byteValue;
};

TEST(ItemBlockTest, KindsAndFormsPlaceTheirBytesAndInstance) {
  // Block bytes are their own offset, so each placement shows where it read.
  const BlockCase cases[] = {
      {kItemHead, ItemBlockForm::kPickup, 24, part_field::kHeadLevel, 23},
      {kItemShield, ItemBlockForm::kRobotData, 23, part_field::kFireKind, 22},
      {kItemShield, ItemBlockForm::kPickup, 22, 0, 0},  // no byte of its own here
      {kItemRightWeapon, ItemBlockForm::kRobotData, 31, part_field::kBurstSize, 30},
      {kItemBag, ItemBlockForm::kPickup, 26, part_field::kBagCapacity, 22},
  };
  BYTE block[40];
  for (int i = 0; i < 40; ++i) block[i] = static_cast<BYTE>(i);
  for (const BlockCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    ASSERT_EQ(ItemBlockFlagsAt(c.kind, c.form), c.flagsAt);
    ItemRecord item{};
    ReadItemBlock(block, c.kind, c.form, &item);
    EXPECT_EQ(item.part.U32(part_field::kWeight), common::LoadU32(block + 2));
    EXPECT_EQ(item.part.U16(part_field::kDefence), common::LoadU16(block + 20));
    EXPECT_EQ(item.instanceId, common::LoadU32(block + c.flagsAt + 2));
    if (c.byteAt) EXPECT_EQ(item.part.U8(c.byteAt), c.byteValue);
    else EXPECT_EQ(item.part.U8(part_field::kFireKind), 0);
  }
  EXPECT_EQ(ItemBlockFlagsAt(kItemSpecialWeapon, ItemBlockForm::kPickup), -1);
  EXPECT_EQ(ItemBlockFlagsAt(kItemMoney, ItemBlockForm::kRobotData), -1);
}

}  // namespace
