// The item frames of the normal build: drop and pick-up requests byte for
// byte, the server's answers and the items it places and takes away.
#include "LootFixture.h"

namespace loot_test {
namespace {

// Feeds server frames to the map-item plug-in and checks the frames it sends back, the box, the
// money and minerals, and the item lists in the map's cells. A dropped-item frame creates a map
// item with the next serial number, a pick-up by that object id sends a request, and only the
// server's answer fills the box or pays the amount. Drops work the other way round: the item
// leaves first and a refusal brings it back. Requests still waiting for an answer hold box slots,
// so the order of calls and answers matters in these tests.
class ItemFramesTest : public LootTest {
 protected:
  void SetUp() override {
    LootTest::SetUp();
    LoadBuild(kServerBuild);
    box_ = LOOT_ENTRY(LootDllGetItemBoxList)();
    // The requests carry the own robot's position and direction, so these values reappear in the
    // expected frames as 0x34, 0x12, 0x67, 0x05, 9.
    UserRecord* own = BIND_EXPORT(neighbours_, RobotDllGetMytypeData)();
    own->x = 0x11234;  // only the low 16 bits go out
    own->y = 0x0567;
    own->direction = 9;
  }
  // Frees the box's slot `index` as a caller does after LootDllItemTrash.
  void TrashSlot(int index, int x, int y) {
    // The request is built from the record in the slot, so it has to come before the removal.
    LOOT_ENTRY(LootDllItemTrash)(index, x, y);
    ItemRecord out{};
    LOOT_ENTRY(LootDllRemoveBoxItem)(&out, index);
  }
  int CountKind(BYTE kind) const {
    int n = 0;
    for (int i = 0; i < kItemBoxSlots; ++i) n += box_[i].kind == kind;
    return n;
  }

  ItemRecord* box_ = nullptr;
};

TEST_F(ItemFramesTest, DropRequestsAreByteExact) {
  ItemRecord shield = Item(kItemShield, 0x0A0B, 5, 0xDDCCBBAA);
  LOOT_ENTRY(LootDllAddItemBoxList)(&shield);
  LOOT_ENTRY(LootDllItemTrash)(0, 0x0102, 0x0304);
  EXPECT_EQ(box_[0].kind, kItemShield) << "the slot is left to the caller";
  // The record is handed over: it is made with new and the test does not touch it again.
  LOOT_ENTRY(LootDllItemTrashBoxlist)(new ItemRecord(Amount(kItemMoney, 500)), 0x0506, 0x0708);
  ASSERT_EQ(sent_.size(), 2u);
  // Between the marks 0xF1 and 0xF2 stand the length of the whole frame, the message number, the
  // robot's x, y and direction, the action (2 for a drop), the drop position, the kind, the item
  // id and the instance number. Numbers go out low byte first, so 0x0102 becomes 0x02, 0x01.
  EXPECT_EQ(sent_[0], (Bytes{0xF1, 21,   0x04, 0x34, 0x12, 0x67, 0x05, 9,    2,    0x02, 0x01,
                             0x04, 0x03, 6,    0x0B, 0x0A, 0xAA, 0xBB, 0xCC, 0xDD, 0xF2}));
  // Money has a four-byte amount in place of id and instance number, which makes the frame two
  // bytes shorter: 500 is 0x1F4, sent as 0xF4, 0x01, 0, 0.
  EXPECT_EQ(sent_[1], (Bytes{0xF1, 19, 0x04, 0x34, 0x12, 0x67, 0x05, 9, 2, 0x06, 0x05, 0x08, 0x07, 12, 0xF4,
                             0x01, 0x00, 0x00, 0xF2}));
}

TEST_F(ItemFramesTest, PickUpRequestsAreByteExact) {
  // Object ids follow the order of arrival from 0xFF19999A, so the weapon gets that one and the
  // money 0xFF19999B.
  Deliver(Dropped(0x0140, 0x00A0, kItemRightWeapon, 7));
  Deliver(Dropped(0x0141, 0x00A1, kItemMoney, 50));
  auto pickUp = LOOT_ENTRY(LootDllItemPicup);
  pickUp(0xFF19999A);
  pickUp(0xFF19999B);
  EXPECT_TRUE(sent_.empty()) << "without a bag nothing can be picked up";
  EquipBag();
  pickUp(0xFF19999A);
  EXPECT_EQ(records_->trunkChecks, 1);
  EXPECT_EQ(records_->lastChecked.kind, kItemRightWeapon);
  EXPECT_EQ(records_->lastChecked.itemId, 7);
  pickUp(0xFF19999B);
  EXPECT_EQ(records_->trunkChecks, 1) << "money asks no trunk check";
  pickUp(0xFF19999C);  // no such item
  ASSERT_EQ(sent_.size(), 2u);
  // Action 3 is the pick-up. The position after it is the item's own from the dropped-item frame,
  // and the item is named by kind and id without an instance number.
  EXPECT_EQ(sent_[0],
            (Bytes{0xF1, 17, 0x04, 0x34, 0x12, 0x67, 0x05, 9, 3, 0x40, 0x01, 0xA0, 0x00, 5, 7, 0, 0xF2}));
  EXPECT_EQ(sent_[1], (Bytes{0xF1, 19, 0x04, 0x34, 0x12, 0x67, 0x05, 9, 3, 0x41, 0x01, 0xA1, 0x00, 12, 50, 0,
                             0, 0, 0xF2}));
}

TEST_F(ItemFramesTest, PickUpIsNotAskedForWhatTheTrunkCannotTake) {
  EquipBag();
  Deliver(Dropped(64, 64, kItemHead, 1));
  // Makes the neighbours' trunk check answer no, the first of two conditions; the second, a free
  // slot in the box, is tested once the check says yes again.
  BIND_EXPORT(neighbours_, LootNeighboursAnswerTrunkCheck)(0);
  LOOT_ENTRY(LootDllItemPicup)(0xFF19999A);
  EXPECT_TRUE(sent_.empty());
  // A full box: the answer could not be stored, so nothing is asked.
  BIND_EXPORT(neighbours_, LootNeighboursAnswerTrunkCheck)(1);
  ItemRecord filler = Item(kItemArms, 1);
  for (int i = 0; i < kItemBoxSlots; ++i) LOOT_ENTRY(LootDllAddItemBoxList)(&filler);
  LOOT_ENTRY(LootDllItemPicup)(0xFF19999A);
  EXPECT_TRUE(sent_.empty());
  Deliver(Dropped(64, 64, kItemMinerals, 8));
  LOOT_ENTRY(LootDllItemPicup)(0xFF19999B);
  EXPECT_EQ(sent_.size(), 1u) << "minerals need no slot";
}

TEST_F(ItemFramesTest, DropAnswersKeepWhatDidNotGo) {
  struct Case {
    ItemRecord item;
    BYTE answer;
    int shieldsInBox;
    DWORD moneyAfter;
  };
  // Handing over a drop leaves the money count alone, so an accepted drop of 300 ends at the
  // starting 100 and a refused one at 100 + 300 = 400. Only answer 1 lets the item go.
  const Case cases[] = {
      {Item(kItemShield, 3), 1, 0, 100},     // accepted: gone
      {Item(kItemShield, 3), 2, 1, 100},     // refused: back into the box
      {Item(kItemShield, 3), 7, 1, 100},     // an unknown answer keeps it too
      {Amount(kItemMoney, 300), 1, 0, 100},  // accepted
      {Amount(kItemMoney, 300), 2, 0, 400},  // refused: the money comes back
      {Amount(kItemMoney, 300), 0, 0, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.item.kind) + " answered " + std::to_string(c.answer));
    // A shield that came back in the round before would otherwise be counted again.
    LOOT_ENTRY(LootDllRemoveAllItem)();
    context_.money = 100;
    LOOT_ENTRY(LootDllItemTrashBoxlist)(new ItemRecord(c.item), 32, 32);
    Deliver(Frame(kMsgDropAck, {c.answer}));
    EXPECT_EQ(CountKind(kItemShield), c.shieldsInBox);
    EXPECT_EQ(context_.money, c.moneyAfter);
  }
  // Each round used up its own drop, so this refusal has nothing to give back.
  Deliver(Frame(kMsgDropAck, {2}));  // nothing pending
  EXPECT_EQ(CountKind(kItemShield), 0);
}

TEST_F(ItemFramesTest, ARefusedDropReturnsToTheFirstFreeSlotInTurn) {
  ItemRecord a = Item(kItemShield, 1), b = Item(kItemHead, 2);
  LOOT_ENTRY(LootDllAddItemBoxList)(&a);
  LOOT_ENTRY(LootDllAddItemBoxList)(&b);
  // Answers are matched to drops in the order they were sent: the first one accepts the head, the
  // second refuses the shield. Matching the latest drop first would bring the head back into slot
  // 0 instead.
  TrashSlot(1, 0, 0);  // the head first
  TrashSlot(0, 0, 0);  // then the shield
  Deliver(Frame(kMsgDropAck, {1}));
  Deliver(Frame(kMsgDropAck, {2}));
  EXPECT_EQ(box_[0].kind, kItemShield);
  EXPECT_EQ(box_[1].kind, kItemNone);
}

// MsgPickupResult of a right weapon with every per-item field distinct.
Bytes WeaponResult(BYTE result, int cut = 0) {
  // The payload is the result, the kind and then the item block, with numbers low byte first:
  // 0xE8, 3 is 1000. The distinct values show up any mix-up of fields.
  Bytes p{result, kItemRightWeapon,
          3,      0,
          25,     0,
          0,      0,
          0xE8,   3,
          0,      0,
          7,      0,
          0,      0,
          40,     0,
          0,      0,  // weight, second, generator, energy
          11,     0,
          12,     0,  // attack, defence
          0x62,   0x63,
          0x60,   1,
          4,      3,
          2,      1,
          0x61,   0,
          0,  // [27..37]
          0xBE,   0xBA,
          0xFE,   0xCA};  // instance
  // Cut before framing, so the frame itself is built around the shorter payload.
  p.resize(p.size() - cut);
  return LootTest::Frame(kMsgPickupResult, p);
}

TEST_F(ItemFramesTest, AnAcceptedPickUpFillsTheRecordFromTheFrame) {
  Deliver(WeaponResult(1));
  ASSERT_EQ(box_[0].kind, kItemRightWeapon);
  const ItemRecord& r = box_[0];
  EXPECT_EQ(r.itemId, 3);
  EXPECT_EQ(r.instanceId, 0xCAFEBABEu);
  // The offsets are those of the record's part data and differ from the frame's: the weight 25
  // lies in payload bytes 4 to 7 and is stored at 32.
  EXPECT_EQ(r.part.U32(32), 25u);
  EXPECT_EQ(r.part.U32(36), 1000u);
  EXPECT_EQ(r.part.U32(40), 7u);
  EXPECT_EQ(r.part.U32(44), 40u);
  EXPECT_EQ(r.part.U16(48), 11);
  EXPECT_EQ(r.part.U16(50), 12);
  EXPECT_EQ(r.part.U8(62), 0x62);
  EXPECT_EQ(r.part.U8(63), 0x63);
  EXPECT_EQ(r.part.U8(60), 0x60);
  EXPECT_EQ(r.part.U8(54), 1);
  // The payload bytes 4, 3, 2, 1 read low byte first give 0x01020304.
  EXPECT_EQ(r.part.U32(56), 0x01020304u);
  EXPECT_EQ(r.part.U8(61), 0x61);
  EXPECT_EQ(records_->repaints, 1);
  // No weighing entry is called here; storing the item brings the weight up to date by itself.
  EXPECT_EQ(context_.bagWeight, 25);
}

TEST_F(ItemFramesTest, OnlyARefusalKeepsAPickedUpItemOut) {
  // Result 2 is the refusal. The next frame is accepted but ends inside the instance number, and
  // then the item is not stored at all, not even in part.
  Deliver(WeaponResult(2));
  Deliver(WeaponResult(1, 1));  // one byte short of the instance number
  EXPECT_EQ(CountKind(kItemRightWeapon), 0);
  // Any result other than 2 stores the item, even the unknown 9.
  for (BYTE result : {BYTE{0}, BYTE{1}, BYTE{9}}) Deliver(WeaponResult(result));
  EXPECT_EQ(CountKind(kItemRightWeapon), 3);
  Deliver(Frame(kMsgPickupResult, {0, kItemMoney, 50, 0, 0, 0}));
  Deliver(Frame(kMsgPickupResult, {2, kItemMinerals, 50, 0, 0, 0}));
  Deliver(Frame(kMsgPickupResult, {1, kItemMinerals, 5, 0, 0}));  // short
  // Only the first frame pays: result 0 counts as accepted, the second is refused and the third
  // has three of its four amount bytes. The three repaints below come from the three stored
  // weapons.
  EXPECT_EQ(context_.money, 50u);
  EXPECT_EQ(context_.minerals, 0u);
  EXPECT_EQ(records_->repaints, 3) << "money leaves the box panel alone";
}

TEST_F(ItemFramesTest, AnswersStillToComeHoldTheirSlots) {
  EquipBag();
  ItemRecord filler = Item(kItemArms, 1);
  // Leaves two slots free, so the first two heads claim both and the requests for heads 3 and 4
  // are held back.
  for (int i = 0; i < kItemBoxSlots - 2; ++i) LOOT_ENTRY(LootDllAddItemBoxList)(&filler);
  // Four items in one cell, as the robot asks for them, and money beside them.
  for (WORD id = 1; id <= 4; ++id) Deliver(Dropped(64, 64, kItemHead, id));
  Deliver(Dropped(64, 64, kItemMoney, 10));
  auto pickUp = LOOT_ENTRY(LootDllItemPicup);
  for (DWORD serial = 1; serial <= 5; ++serial) pickUp(kMapItemIdBase + serial);
  ASSERT_EQ(sent_.size(), 3u) << "two free slots: two items asked for, and the money";
  // Byte 13 of a request is the item kind.
  EXPECT_EQ(sent_[2][13], kItemMoney);
  // The money's answer frees no slot; a refusal does.
  Deliver(Frame(kMsgPickupResult, {1, kItemMoney, 10, 0, 0, 0}));
  pickUp(kMapItemIdBase + 3);
  EXPECT_EQ(sent_.size(), 3u);
  // This releases one claim, so head 3 can now be asked for. The answer names a weapon although
  // heads were requested: it is counted whatever kind it carries, and the record is built from the
  // answer alone.
  Deliver(WeaponResult(2));
  pickUp(kMapItemIdBase + 3);
  EXPECT_EQ(sent_.size(), 4u);
  // Two requests are open, for one of the first two heads and for head 3; these answers fill the
  // last two slots.
  Deliver(WeaponResult(1));
  Deliver(WeaponResult(0));
  EXPECT_EQ(CountKind(kItemRightWeapon), 2) << "both accepted items found room";
  // A drop awaiting its answer may come back: its slot stays claimed.
  TrashSlot(0, 64, 64);
  pickUp(kMapItemIdBase + 4);
  // Slot 0 is empty, but the pending drop may need it, so the pick-up sends nothing and the fifth
  // frame is the drop itself.
  EXPECT_EQ(sent_.size(), 5u) << "the drop request only";
  Deliver(Frame(kMsgDropAck, {2}));
  EXPECT_EQ(box_[0].kind, kItemArms);
}

TEST_F(ItemFramesTest, AmountsStopAtTheLargestCount) {
  // 0xFFFFFF00 + 0x1000 would wrap round to 0xF00 in 32 bits; the count stops at the top instead.
  context_.money = 0xFFFFFF00u;
  context_.minerals = 0xFFFFFFF0u;
  Deliver(Frame(kMsgPickupResult, {1, kItemMoney, 0x00, 0x10, 0, 0}));
  Deliver(Frame(kMsgPickupResult, {1, kItemMinerals, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(context_.money, 0xFFFFFFFFu);
  EXPECT_EQ(context_.minerals, 0xFFFFFFFFu);
  context_.money = 5;
  // A refused drop is paid back through the same limit: 5 + 0xFFFFFFFF would wrap to 4.
  LOOT_ENTRY(LootDllItemTrashBoxlist)(new ItemRecord(Amount(kItemMoney, 0xFFFFFFFFu)), 32, 32);
  Deliver(Frame(kMsgDropAck, {2}));
  EXPECT_EQ(context_.money, 0xFFFFFFFFu);
}

TEST_F(ItemFramesTest, MapItemsComeAndGoWithTheServersFrames) {
  Deliver(Dropped(40, 70, kItemHead, 4));
  Deliver(Dropped(40, 70, kItemHead, 4));
  Deliver(Dropped(40, 70, kItemMinerals, 9));
  // Cells are 32 pixels wide and high, so (40, 70) lies in cell (40 / 32, 70 / 32) = (1, 2). Two
  // equal heads remain two separate items.
  EXPECT_EQ(CellIds(1, 2), (std::vector<DWORD>{0xFF19999A, 0xFF19999B, 0xFF19999C}));
  // The removal frame names no serial number, only position, kind and id, so both heads match and
  // the oldest match is taken.
  Deliver(Dropped(40, 70, kItemHead, 4, kMsgItemRemoved));
  EXPECT_EQ(CellIds(1, 2), (std::vector<DWORD>{0xFF19999B, 0xFF19999C})) << "the older one goes";
  Deliver(Dropped(40, 70, kItemMinerals, 8, kMsgItemRemoved));  // another amount: no match
  Deliver(Dropped(41, 70, kItemHead, 4, kMsgItemRemoved));      // another place: no match
  EXPECT_EQ(CellIds(1, 2).size(), 2u);
  // Relayed actions of another player: the item fields from [13].
  auto relayed = [](BYTE action, const Bytes& item) {
    // Ten bytes, the last of them the action, come before the item fields. Action 2 puts an item
    // on the map and 3 takes one away, the same numbers as in the requests.
    Bytes p{1, 0, 0, 0, 0, 0, 0, 0, 0, action};
    p.insert(p.end(), item.begin(), item.end());
    return LootTest::Frame(kMsgUserAction, p);
  };
  const Bytes money{0x20, 0x01, 0xE0, 0x00, kItemMoney, 70, 0, 0, 0};  // (288, 224): cell (9, 7)
  Deliver(relayed(2, money));
  EXPECT_EQ(CellIds(9, 7), (std::vector<DWORD>{0xFF19999D}));
  Deliver(relayed(1, money));  // not the items' business
  EXPECT_EQ(CellIds(9, 7).size(), 1u);
  Deliver(relayed(3, money));
  EXPECT_TRUE(CellIds(9, 7).empty());
  Deliver(Dropped(40, 70, kItemHead, 4, kMsgItemRemoved));
  Deliver(Dropped(40, 70, kItemMinerals, 9, kMsgItemRemoved));
  for (const MapCellState& cell : states_) EXPECT_EQ(cell.first, nullptr);
}

TEST_F(ItemFramesTest, PositionsOutsideTheMapAndShortFramesAreHarmless) {
  // Past the right and bottom edges, and at the last pixel inside.
  Deliver(Dropped(kMapWidth * 32, 0, kItemHead, 1));
  // The map is 320 x 256 pixels, so x = 320 would be column 10 and y = 256 row 8, each one past
  // the end. Used as an index unchecked, they would reach another row or leave the array.
  Deliver(Dropped(0, kMapHeight * 32, kItemHead, 1));
  Deliver(Dropped(0xFFFF, 0xFFFF, kItemHead, 1));
  Deliver(Dropped(kMapWidth * 32 - 1, kMapHeight * 32 - 1, kItemHead, 2));
  for (int i = 0; i < kMapWidth * kMapHeight - 1; ++i) EXPECT_EQ(states_[i].first, nullptr);
  // The item at (319, 255) has the fourth serial number, because the three outside the map used up
  // theirs too.
  EXPECT_EQ(CellIds(kMapWidth - 1, kMapHeight - 1), (std::vector<DWORD>{0xFF19999D}));
  // The items outside the map still count: they can be picked up and removed.
  EquipBag();
  LOOT_ENTRY(LootDllItemPicup)(0xFF19999C);
  EXPECT_EQ(sent_.size(), 1u);
  Deliver(Dropped(0xFFFF, 0xFFFF, kItemHead, 1, kMsgItemRemoved));
  // Frames cut short before their fields end.
  Bytes dropped = Dropped(32, 32, kItemMoney, 5);
  // Takes two of the four amount bytes out but keeps the closing byte; the length is then
  // corrected, so only the missing amount can make the frame fail.
  dropped.erase(dropped.end() - 3, dropped.end() - 1);
  dropped[1] = static_cast<BYTE>(dropped.size());
  Deliver(dropped);
  Deliver(Frame(kMsgItemDropped, {32, 0}));
  Deliver(Frame(kMsgDropAck, {}));
  Deliver(Frame(kMsgUserAction, {1, 0, 0, 0}));
  EXPECT_EQ(CellIds(1, 1).size(), 0u);
}

TEST_F(ItemFramesTest, DestroyLeavesNoNodeInTheMapsCells) {
  MapCellNode other{7, nullptr};
  // Cell (1, 2) is element 2 * 10 + 1 = 21. The node belongs to the test, so the plug-in must
  // unlink its own two items and leave this one in the list.
  states_[2 * kMapWidth + 1].first = &other;  // a robot standing there
  Deliver(Dropped(40, 70, kItemHead, 4));
  Deliver(Dropped(40, 70, kItemHead, 5));
  ASSERT_EQ(CellIds(1, 2).size(), 3u);
  LOOT_ENTRY(LootDllDestroy)();
  EXPECT_EQ(CellIds(1, 2), std::vector<DWORD>{7});
}

TEST_F(ItemFramesTest, ANewMapStartsWithoutTheOldMapsItems) {
  Deliver(Dropped(40, 70, kItemHead, 4));
  std::vector<MapCellState> next(kMapWidth * kMapHeight);
  states_.assign(states_.size(), MapCellState{});  // the map plug-in's new lists
  LOOT_ENTRY(LootDllSetMapInfo)(&header_, nullptr, next.data());
  LOOT_ENTRY(LootDllDraw)();
  EXPECT_TRUE(Draws().empty());
  Deliver(Dropped(40, 70, kItemHead, 4));
  // The first item had 0xFF19999A; the new map goes on with the next number and does not start
  // over.
  EXPECT_EQ(next[2 * kMapWidth + 1].first->objectId, 0xFF19999Bu) << "serials go on";
  LOOT_ENTRY(LootDllSetMapInfo)(nullptr, nullptr, nullptr);  // a map that failed to load
  // There are no cells to link the item into now, so this frame must be taken without touching the
  // map.
  Deliver(Dropped(40, 70, kItemHead, 4));
  // `next` is about to go out of scope while TearDown still calls LootDllDestroy, so the plug-in
  // is pointed back at the fixture's cells.
  LOOT_ENTRY(LootDllSetMapInfo)(&header_, nullptr, states_.data());
}

}  // namespace
}  // namespace loot_test
