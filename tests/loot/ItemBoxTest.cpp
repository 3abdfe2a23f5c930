// The 100-slot item box of the normal build through its entries.
#include "LootFixture.h"

namespace loot_test {
namespace {

// Adds, removes, swaps, weighs and wipes records in the item box through the plug-in's entries,
// and reads the result straight from the slot array. SetUp must load the build before it asks for
// an entry, and box_ then points at the plug-in's own slots, so each change shows there at once. A
// slot counts as free by its kind alone; its other bytes may be left over from an earlier item.
class ItemBoxTest : public LootTest {
 protected:
  void SetUp() override {
    LootTest::SetUp();
    LoadBuild(kServerBuild);
    box_ = LOOT_ENTRY(LootDllGetItemBoxList)();
    ASSERT_NE(box_, nullptr);
  }
  // Fills every slot, slot i with item id i.
  void FillBox() {
    auto set = LOOT_ENTRY(LootDllSet_Trunk_AddItem);
    for (int i = 0; i < kItemBoxSlots; ++i) {
      // With the id equal to the index, a later look at itemId shows whether a record has moved.
      // `old` only takes the displaced record and is dropped.
      ItemRecord old{}, in = Item(kItemHead, static_cast<WORD>(i), 1);
      set(&old, &in, i);
    }
  }
  std::vector<int> Kinds() const {
    std::vector<int> kinds;
    for (int i = 0; i < kItemBoxSlots; ++i) kinds.push_back(box_[i].kind);
    return kinds;
  }

  ItemRecord* box_ = nullptr;
};

TEST_F(ItemBoxTest, AddTakesTheLowestFreeSlot) {
  FillBox();
  ItemRecord out{}, removed57{};
  // Slot 57 is freed before slot 2, so the shield landing in 2 shows that the index decides and
  // not which slot was freed first.
  LOOT_ENTRY(LootDllRemoveBoxItem)(&removed57, 57);
  LOOT_ENTRY(LootDllRemoveBoxItem)(&out, 2);
  EXPECT_EQ(out.itemId, 2);
  EXPECT_EQ(box_[2].kind, kItemNone);
  EXPECT_EQ(box_[2].itemId, 2) << "removing frees the slot and leaves its other bytes";
  ItemRecord shield = Item(kItemShield, 9);
  LOOT_ENTRY(LootDllAddItemBoxList)(&shield);
  EXPECT_EQ(box_[2].kind, kItemShield);
  EXPECT_EQ(box_[57].kind, kItemNone);
  // Removed and added back with no lower slot free: the same slot.
  LOOT_ENTRY(LootDllAddItemBoxList)(&removed57);
  EXPECT_EQ(box_[57].kind, kItemHead);
  EXPECT_EQ(box_[57].itemId, 57);
}

TEST_F(ItemBoxTest, AFullBoxTakesNothing) {
  FillBox();
  // The add entry's outcome is judged by the box alone: the kinds here and the ids below must both
  // stay as they were.
  const std::vector<int> before = Kinds();
  ItemRecord extra = Item(kItemBody, 3);
  LOOT_ENTRY(LootDllAddItemBoxList)(&extra);
  EXPECT_EQ(Kinds(), before);
  for (int i = 0; i < kItemBoxSlots; ++i) ASSERT_EQ(box_[i].itemId, i);
}

TEST_F(ItemBoxTest, SetTrunkHandsBackTheOldRecord) {
  auto set = LOOT_ENTRY(LootDllSet_Trunk_AddItem);
  // `old` starts as arms with id 77, so the kind 0 expected after the call proves that it is
  // overwritten even when the slot was free.
  ItemRecord old = Item(kItemArms, 77), in = Item(kItemLegs, 4);
  set(&old, &in, 30);
  EXPECT_EQ(old.kind, kItemNone) << "a free slot gives a record of kind 0";
  EXPECT_EQ(box_[30].kind, kItemLegs);
  ItemRecord next = Item(kItemBag, 5);
  set(&old, &next, 30);
  EXPECT_EQ(old.kind, kItemLegs);
  EXPECT_EQ(old.itemId, 4);
  EXPECT_EQ(box_[30].kind, kItemBag);
  LOOT_ENTRY(LootDllRemoveAllItem)();
  EXPECT_EQ(Kinds(), std::vector<int>(kItemBoxSlots, 0));
}

TEST_F(ItemBoxTest, BagWeightSumsTheUsedSlots) {
  auto weigh = LOOT_ENTRY(LootDllCalculateBagWeight);
  // The stale 99 shows that the sum is set anew, also for an empty box, and not added to the old
  // value.
  context_.bagWeight = 99;
  weigh();
  EXPECT_EQ(context_.bagWeight, 0);
  ItemRecord a = Item(kItemHead, 1, 30), b = Item(kItemSpecialWeapon, 2, 12), c = Item(kItemArms, 1, 5);
  for (ItemRecord* r : {&a, &b, &c}) LOOT_ENTRY(LootDllAddItemBoxList)(r);
  ItemRecord out{};
  // The three records took slots 0, 1 and 2, so this frees the arms of weight 5 and leaves 30 + 12
  // = 42. The freed slot keeps its bytes; a sum that ignored the kind would give 47.
  LOOT_ENTRY(LootDllRemoveBoxItem)(&out, 2);  // a freed slot no longer counts
  weigh();
  EXPECT_EQ(context_.bagWeight, 42);
  // Weights come from the server: a sum past the range stays at its edge.
  ItemRecord heavy = Item(kItemBody, 1, INT32_MAX);
  // This goes into the freed slot 2, and 42 + INT32_MAX no longer fits in 32 signed bits.
  LOOT_ENTRY(LootDllAddItemBoxList)(&heavy);
  weigh();
  EXPECT_EQ(context_.bagWeight, INT32_MAX);
}

TEST_F(ItemBoxTest, IndexesOutsideTheBoxAreRefused) {
  FillBox();
  auto search = LOOT_ENTRY(LootDllSerchBoxItem);
  EXPECT_EQ(search(0), &box_[0]);
  EXPECT_EQ(search(99), &box_[99]);
  EXPECT_EQ(search(-1), nullptr);
  EXPECT_EQ(search(100), nullptr);
  ItemRecord out = Item(kItemArms, 5555), in = Item(kItemBody, 1);
  // -1 and 100 lie just outside the 100 slots; 1 << 30 is an index whose byte offset would
  // overflow 32 bits. `out` holds id 5555 beforehand, so a refused call that wrote to it would be
  // noticed.
  for (int index : {-1, 100, 1 << 30}) {
    LOOT_ENTRY(LootDllRemoveBoxItem)(&out, index);
    LOOT_ENTRY(LootDllSet_Trunk_AddItem)(&out, &in, index);
    LOOT_ENTRY(LootDllItemTrash)(index, 10, 10);
  }
  EXPECT_EQ(out.itemId, 5555);
  EXPECT_EQ(Kinds(), std::vector<int>(kItemBoxSlots, kItemHead));
  EXPECT_TRUE(sent_.empty());
  EXPECT_EQ(LOOT_ENTRY(LootDllChangeRightWeapon)(3, 4), 1);
}

}  // namespace
}  // namespace loot_test
