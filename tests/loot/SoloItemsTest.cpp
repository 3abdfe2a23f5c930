// The solo-mission build: a chained box, drops and pick-ups at once, no frame.
#include "LootFixture.h"

namespace loot_test {
namespace {

// The anchor is a list head that holds no item: the box's first item is anchor_->next, and an
// empty box has null there.
class SoloItemsTest : public LootTest {
 protected:
  void SetUp() override {
    LootTest::SetUp();
    LoadBuild(kSoloBuild);
    anchor_ = LOOT_ENTRY(LootDllGetItemBoxList)();
    ASSERT_NE(anchor_, nullptr);
  }
  // Hands over a heap copy, because the box keeps the record itself in its chain and a later
  // removal gives that record to the caller to delete.
  void Add(const ItemRecord& record) { LOOT_ENTRY(LootDllAddItemBoxList)(new ItemRecord(record)); }
  std::vector<int> ChainIds() const {
    std::vector<int> ids;
    for (const ItemRecord* r = anchor_->next; r; r = r->next) ids.push_back(r->itemId);
    return ids;
  }
  // Walks the cells in array order and each cell's chain in turn. Subtracting the base leaves the
  // serial number, which is 1 for the first item dropped.
  std::vector<int> MapItemIds() const {
    std::vector<int> ids;
    for (const MapCellState& cell : states_)
      for (const MapCellNode* n = cell.first; n; n = n->next)
        ids.push_back(static_cast<int>(n->objectId - kMapItemIdBase));
    return ids;
  }

  ItemRecord* anchor_ = nullptr;
};

// Search and removal take a position, not an item id: with ids 1 and 2 in the chain, search(1)
// finds id 2 and position 2 is already past the end. A removed record comes back unlinked, with
// its next pointer cleared.
TEST_F(SoloItemsTest, TheBoxIsAChainCountedFromZero) {
  EXPECT_EQ(plat::GetProc<void (*)()>(loot_, "LootDllSet_Trunk_AddItem"), nullptr);
  Add(Item(kItemHead, 1, 10));
  Add(Item(kItemArms, 2, 20));
  EXPECT_EQ(records_->repaints, 2);
  EXPECT_EQ(ChainIds(), (std::vector<int>{1, 2}));
  auto search = LOOT_ENTRY(LootDllSerchBoxItem);
  EXPECT_EQ(search(1)->itemId, 2);
  EXPECT_EQ(search(2), nullptr);
  EXPECT_EQ(search(-1), nullptr);
  LOOT_ENTRY(LootDllCalculateBagWeight)();
  EXPECT_EQ(context_.bagWeight, 30);
  auto remove = Entry<SoloLootDllRemoveBoxItemFn>("LootDllRemoveBoxItem");
  EXPECT_EQ(remove(2), nullptr) << "past the end";
  EXPECT_EQ(ChainIds(), (std::vector<int>{1, 2}));
  ItemRecord* first = remove(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->itemId, 1);
  EXPECT_EQ(first->next, nullptr);
  delete first;  // the caller's now
  EXPECT_EQ(ChainIds(), (std::vector<int>{2}));
}

TEST_F(SoloItemsTest, ADropLiesOnTheMapAtOnceAndSendsNothing) {
  ItemRecord shield = Item(kItemShield, 6);
  LOOT_ENTRY(LootDllItemTrashBoxlist)(new ItemRecord(shield), 64, 96);
  EXPECT_EQ(MapItemIds(), std::vector<int>{1});
  LOOT_ENTRY(LootDllDraw)();
  EXPECT_EQ(Draws().size(), 1u);
  // Trash positions count from 0, as the search does.
  Add(Item(kItemHead, 1));
  Add(Item(kItemArms, 2));
  Add(Item(kItemLegs, 3));
  // Position 1 is the item with id 2, so 1 and 3 remain. Position 0 then takes id 1, and the
  // positions 5 and -1 change nothing.
  LOOT_ENTRY(LootDllItemTrash)(1, 32, 32);
  EXPECT_EQ(ChainIds(), (std::vector<int>{1, 3}));
  LOOT_ENTRY(LootDllItemTrash)(0, 32, 32);
  EXPECT_EQ(ChainIds(), (std::vector<int>{3}));
  LOOT_ENTRY(LootDllItemTrash)(5, 32, 32);
  LOOT_ENTRY(LootDllItemTrash)(-1, 32, 32);
  EXPECT_EQ(ChainIds(), (std::vector<int>{3}));
  // Map position 32 falls in cell 1 at 32 units per cell. The shield took serial 1, so these two
  // drops carry 2 and 3, listed in the order they were dropped.
  EXPECT_EQ(CellIds(1, 1), (std::vector<DWORD>{0xFF19999B, 0xFF19999C}));
  Deliver(Dropped(32, 32, kItemHead, 1));  // frames change nothing here
  // The shield and the two trashed items; a fourth would mean that the delivered frame had placed
  // one.
  EXPECT_EQ(MapItemIds().size(), 3u);
  EXPECT_TRUE(sent_.empty());
}

// The three drops get serials 1 to 3 in this order, and the pick-ups below name them by base plus
// serial. A refused pick-up must leave the item on the map, so the same id can be tried again once
// the bag is on and the trunk check agrees.
TEST_F(SoloItemsTest, APickUpMovesTheItemAtOnce) {
  LOOT_ENTRY(LootDllItemTrashBoxlist)(new ItemRecord(Item(kItemBody, 4, 15)), 64, 96);
  LOOT_ENTRY(LootDllItemTrashBoxlist)(new ItemRecord(Amount(kItemMoney, 50)), 64, 96);
  LOOT_ENTRY(LootDllItemTrashBoxlist)(new ItemRecord(Amount(kItemMinerals, 6)), 64, 96);
  auto pickUp = LOOT_ENTRY(LootDllItemPicup);
  pickUp(kMapItemIdBase + 1);
  EXPECT_EQ(MapItemIds().size(), 3u) << "no bag, no pick-up";
  EquipBag();
  BIND_EXPORT(neighbours_, LootNeighboursAnswerTrunkCheck)(0);
  pickUp(kMapItemIdBase + 1);
  EXPECT_EQ(MapItemIds().size(), 3u) << "the trunk cannot take it";
  BIND_EXPORT(neighbours_, LootNeighboursAnswerTrunkCheck)(1);
  pickUp(kMapItemIdBase + 1);
  EXPECT_EQ(ChainIds(), std::vector<int>{4});
  EXPECT_EQ(anchor_->next->kind, kItemBody);
  // The weight follows the pick-up by itself; the test makes no call to recalculate it.
  EXPECT_EQ(context_.bagWeight, 15);
  EXPECT_EQ(records_->repaints, 2);
  // Money and minerals add to what the player holds: the mission goal waits for a total.
  context_.money = 300;
  context_.minerals = 4;
  pickUp(kMapItemIdBase + 2);
  pickUp(kMapItemIdBase + 3);
  EXPECT_EQ(context_.money, 350u);
  EXPECT_EQ(context_.minerals, 10u);
  EXPECT_TRUE(MapItemIds().empty());
  pickUp(kMapItemIdBase + 2);  // gone already
  EXPECT_EQ(context_.money, 350u);
  EXPECT_TRUE(sent_.empty());
}

// 0xFFFFFF00 + 0x1000 does not fit in 32 bits and would wrap round to 0xF00, leaving the player
// almost nothing, so the sum has to stop at 0xFFFFFFFF.
TEST_F(SoloItemsTest, PickedUpAmountsStopAtTheLargestCount) {
  EquipBag();
  context_.money = 0xFFFFFF00u;
  LOOT_ENTRY(LootDllItemTrashBoxlist)(new ItemRecord(Amount(kItemMoney, 0x1000)), 64, 96);
  LOOT_ENTRY(LootDllItemPicup)(kMapItemIdBase + 1);
  EXPECT_EQ(context_.money, 0xFFFFFFFFu);
}

// Both builds: a second initialisation without a destroy is reported and
// starts afresh.
class LootBuildsTest : public LootTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LootBuildsTest, SecondInitialisationIsReportedAndStartsAfresh) {
  LoadBuild(GetParam());
  LOOT_ENTRY(LootDllItemTrashBoxlist)(new ItemRecord(Item(kItemShield, 6)), 64, 96);
  // The solo build ignores this frame and gets its item from the direct drop above, while the
  // server build places items from frames. Doing both gives either build something to forget.
  Deliver(Dropped(64, 96, kItemShield, 6));
  states_.assign(states_.size(), MapCellState{});  // the host reloads the map with the new manager
  BIND_EXPORT(loot_, LootDllInitialize)(&context_, main_, neighbours_);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], "item manage가 해지 되지 않았습니다");
  LOOT_ENTRY(LootDllSetMapInfo)(&header_, nullptr, states_.data());
  ClearLog();
  LOOT_ENTRY(LootDllDraw)();
  EXPECT_TRUE(Draws().empty());
  Deliver(Dropped(64, 96, kItemShield, 6));
  LOOT_ENTRY(LootDllItemTrashBoxlist)(new ItemRecord(Item(kItemShield, 6)), 64, 96);
  // (64, 96) lies in cell (2, 3), and the id is the base plus 1. A counter carried over from
  // before the second initialisation would give a higher id.
  EXPECT_EQ(CellIds(2, 3).at(0), 0xFF19999Au) << "serials start again at 1";
}

INSTANTIATE_TEST_SUITE_P(Builds, LootBuildsTest, ::testing::Values(kServerBuild, kSoloBuild));

}  // namespace
}  // namespace loot_test
