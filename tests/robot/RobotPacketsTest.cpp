// The robot's frames, byte for byte, and what it makes of the server's frames.
#include "RobotFixture.h"

namespace robot_test {
namespace {

// The second byte of each expected frame is its whole length, with the 0xF1 and 0xF2 ends counted
// in, and every number goes out low byte first.
TEST_F(RobotTest, SendsTheFramesOfItsCodes) {
  // Coordinates leave as 16 bits, so 65536 + 100 arrives as 100, while 300 is 0x012C and is sent
  // as 0x2C, 0x01.
  robot_->SetLocation({65536 + 100, 300});
  robot_->Own()->direction = 7;
  robot_->SendProtocol(4);
  robot_->SendProtocol(5);
  robot_->SendProtocol(3);  // no frame of its own
  // The last four bytes of frame 0x0B are signed and run against the sign of the points: 12 points
  // give -2, and -12 points give 2.
  robot_->Own()->points = 12;
  context_->lastAttackerId = 0x01020304;
  context_->attackAbility = 55;
  robot_->SendProtocol(11);
  robot_->Own()->points = -12;
  robot_->SendProtocol(11);
  const std::vector<Bytes> expected{
      {0xF1, 10, 0x04, 100, 0, 0x2C, 0x01, 7, 0, 0xF2},
      {0xF1, 4, 0x05, 0xF2},
      {0xF1, 16, 0x0B, 4, 3, 2, 1, 55, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0xF2},
      {0xF1, 16, 0x0B, 4, 3, 2, 1, 55, 0, 0, 0, 2, 0, 0, 0, 0xF2},
  };
  EXPECT_EQ(g.frames, expected);
}

TEST_F(RobotTest, FiresTheRightWeaponOncePerSecond) {
  context_->bodyEnergy = 100;
  // After the kind come the item id, energy, booster value, attack and defence, then pairs of
  // frame offset and byte. Offset 29 is the fire kind; the other weapon tests also set 26
  // (interval), 30 (ammunition) and 34 (burst size).
  Equip(kItemRightWeapon, 0x0203, 10, 0, 0, 0, {{29, kFireOncePerSecond}});
  EXPECT_EQ(context_->selectedWeaponSlot, kWeaponSlotRight);
  robot_->SetLocation({10, 20});
  g.frames.clear();
  robot_->GetWindowMessage(WM_LBUTTONDOWN, 0, 0);
  EXPECT_EQ(robot_->TakeLeftButtonDown(), 1);
  // The press at 999 ms is refused and the one at 1000 ms fires, so the interval's end is
  // inclusive. Each shot takes one from the weapon's energy: 10 becomes 8.
  plat::test::AdvanceClock(999);
  robot_->GetWindowMessage(WM_LBUTTONDOWN, 0, 0);
  plat::test::AdvanceClock(1);
  robot_->GetWindowMessage(WM_LBUTTONDOWN, 0, 0);
  // Position 10, 20 and direction 0 come first. The 5 marks the right weapon, where a shoulder
  // shot has 7 and a special one 8, and the item id 0x0203 follows.
  const Bytes shot{0xF1, 13, 0x04, 10, 0, 20, 0, 0, 1, 5, 0x03, 0x02, 0xF2};
  EXPECT_EQ(g.frames, (std::vector<Bytes>{shot, shot}));
  EXPECT_EQ(Slot(kSlotRightWeapon)->part.I32(part_field::kEnergy), 8);
  // A panel that takes the click keeps the weapons quiet.
  g.screenTakesClick = 1;
  // Two seconds is well past the interval, so only the panel can be what stops this shot.
  plat::test::AdvanceClock(2000);
  robot_->GetWindowMessage(WM_LBUTTONDOWN, 0, 0);
  EXPECT_EQ(g.frames.size(), 2u);
}

// The button state the game host hands the in-game message box once a
// frame: a click pressed and released between two frames counts once, a
// held button every frame, a released one not at all.
TEST_F(RobotTest, LeftButtonStateKeepsAShortClickForOneFrame) {
  EXPECT_EQ(robot_->TakeLeftButtonDown(), 0);
  robot_->GetWindowMessage(WM_LBUTTONDOWN, 0, 0);
  robot_->GetWindowMessage(WM_LBUTTONUP, 0, 0);
  EXPECT_EQ(robot_->TakeLeftButtonDown(), 1);
  // Reading the state uses up the remembered click, so a button that is already up gives 0 the
  // second time.
  EXPECT_EQ(robot_->TakeLeftButtonDown(), 0);
  robot_->GetWindowMessage(WM_LBUTTONDOWN, 0, 0);
  EXPECT_EQ(robot_->TakeLeftButtonDown(), 1);
  EXPECT_EQ(robot_->TakeLeftButtonDown(), 1);
  robot_->GetWindowMessage(WM_LBUTTONUP, 0, 0);
  // This press was already reported while held, so its release leaves nothing over, unlike the
  // short click above.
  EXPECT_EQ(robot_->TakeLeftButtonDown(), 0);
}

TEST_F(RobotTest, BurstWeaponFiresBurstSizeShotsPerInterval) {
  context_->bodyEnergy = 100;
  // Interval 10 (1 s), fire kind 2, ammunition 50, burst 3.
  Equip(kItemRightWeapon, 1, 100, 0, 0, 0, {{26, 10}, {29, kFireBurst}, {30, 50}, {34, 3}});
  g.frames.clear();
  // The presses at 0, 100 and 200 ms fire and the one at 300 ms is refused, because the burst of 3
  // is spent. The loop leaves the clock at 400 ms.
  for (int i = 0; i < 4; ++i) {
    robot_->GetWindowMessage(WM_LBUTTONDOWN, 0, 0);
    plat::test::AdvanceClock(100);
  }
  EXPECT_EQ(g.frames.size(), 3u);
  plat::test::AdvanceClock(600);  // 1 s after the burst's first shot
  robot_->GetWindowMessage(WM_LBUTTONDOWN, 0, 0);
  EXPECT_EQ(g.frames.size(), 4u);
  // One round goes per shot and none for the refused press: 50 - 4 = 46.
  EXPECT_EQ(Slot(kSlotRightWeapon)->part.I32(part_field::kAmmunition), 46);
}

TEST_F(RobotTest, ShoulderShotNamesTheTargetOrZero) {
  context_->bodyEnergy = 100;
  // An energy of 2 allows two shots. The burst of 3 lets the second follow after 200 ms, inside
  // the interval of 1 s.
  Equip(kItemShoulderWeapon, 0x0405, 2, 0, 0, 0, {{26, 10}, {29, 3}, {30, 9}, {34, 3}});
  EXPECT_EQ(context_->selectedWeaponSlot, kWeaponSlotShoulder);
  g.frames.clear();
  robot_->GetWindowMessage(WM_LBUTTONDOWN, 0, 0);
  // The fixture keeps only a pointer to this local record, so it has to live until the second
  // click has been handled.
  UserRecord target{};
  target.id = 0x0A0B0C0D;
  g.selected = &target;
  plat::test::AdvanceClock(200);
  robot_->GetWindowMessage(WM_LBUTTONDOWN, 0, 0);
  const std::vector<Bytes> expected{
      {0xF1, 17, 0x04, 0, 0, 0, 0, 0, 1, 7, 0x05, 0x04, 0, 0, 0, 0, 0xF2},
      {0xF1, 17, 0x04, 0, 0, 0, 0, 0, 1, 7, 0x05, 0x04, 0x0D, 0x0C, 0x0B, 0x0A, 0xF2},
      {0xF1, 9, 0x24, 7, 0, 0, 0, 0, 0xF2},  // the second shot used the weapon up
  };
  EXPECT_EQ(g.frames, expected);
  EXPECT_EQ(Slot(kSlotShoulderWeapon), nullptr);
  EXPECT_EQ(g.partExpired, 1);
}

TEST_F(RobotTest, SpecialWeaponFiresOnceAtTheCursorAndMovesTheSelection) {
  context_->bodyEnergy = 100;
  // The right weapon is there for the selection to fall back on once the special weapon is spent.
  Equip(kItemRightWeapon, 1, 10, 0, 0, 0, {{29, 3}});
  context_->equippedParts[kSlotSpecialWeapon] = new ItemRecord{};
  context_->equippedParts[kSlotSpecialWeapon]->itemId = 2;
  context_->selectedWeaponSlot = kWeaponSlotSpecial;
  robot_->SetLocation({1000, 1000});
  // The screen point 352, 252 stands for the robot's own position, so the shot aims at 1000 + 10
  // and 1000 + 20, sent as 0x03F2 and 0x03FC.
  g.cursor = {352 + 10, 252 + 20};
  g.frames.clear();
  robot_->GetWindowMessage(WM_LBUTTONDOWN, 0, 0);
  const Bytes expected{0xF1, 17, 0x04, 0xF2, 0x03, 0xFC, 0x03, 0, 1, 8, 2, 0, 0, 0, 0, 0, 0xF2};
  ASSERT_EQ(g.frames.size(), 1u);
  EXPECT_EQ(g.frames[0], expected);
  EXPECT_EQ(Slot(kSlotSpecialWeapon), nullptr);
  EXPECT_EQ(context_->selectedWeaponSlot, kWeaponSlotRight);
}

TEST_F(RobotTest, NoFireCellRefusesShots) {
  context_->bodyEnergy = 100;
  Equip(kItemRightWeapon, 1, 10, 0, 0, 0, {{29, 3}});
  // The robot has not been moved and stands at 0, 0, so this cell's flag applies to it. A refused
  // shot sends nothing and plays sound 123.
  CellAt(0, 0).bytes[1] = 0x80;
  g.frames.clear();
  robot_->GetWindowMessage(WM_LBUTTONDOWN, 0, 0);
  EXPECT_TRUE(g.frames.empty());
  EXPECT_EQ(g.sounds, std::vector<int>{123});
}

TEST_F(RobotTest, ZoneEnterAndZoneMove) {
  context_->dialogActive = 1;
  context_->dialogKind = 1;
  robot_->GetProtocol(Bytes{0xF1, 8, 0x01, 0, 0, 0, 0, 0xF2}.data());
  EXPECT_EQ(context_->dialogActive, 1);  // id 0 is ignored
  robot_->GetProtocol(Bytes{0xF1, 5, 0x01, 9, 0xF2}.data());
  EXPECT_EQ(context_->ownUserId, 0u);  // too short
  robot_->GetProtocol(Bytes{0xF1, 8, 0x01, 0x44, 0x33, 0x22, 0x11, 0xF2}.data());
  EXPECT_EQ(context_->ownUserId, 0x11223344u);
  EXPECT_EQ(robot_->Own()->id, 0x11223344u);
  EXPECT_EQ(context_->dialogActive, 0);
  EXPECT_EQ(context_->dialogKind, 0);
  EXPECT_EQ(g.repaints, 1);
  // The move gives a cell, not a point: at 32 units to a cell, 10 and 20 become 320 and 640.
  robot_->GetProtocol(Bytes{0xF1, 12, 0x22, 0, 0, 0, 0, 10, 0, 20, 0, 0xF2}.data());
  EXPECT_EQ(robot_->Location().x, 320);
  EXPECT_EQ(robot_->Location().y, 640);
}

TEST_F(RobotTest, EquippingFillsTheContextFromTheStore) {
  Equip(kItemHead, 3, 777, 5, 12, 4, {{26, 9}, {27, 8}});
  // The maximum comes from the part table, while the current energy is the 777 of the frame, so
  // the two are checked against different sources.
  HeadPartRecord table;
  context_->characterData.GetHeadData(3, &table, nullptr);
  EXPECT_EQ(context_->headEnergyMax, table.I32(part_field::kEnergy));
  EXPECT_EQ(context_->headEnergy, 777);
  const ItemRecord* head = Slot(kSlotHead);
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->kind, kItemHead);
  EXPECT_EQ(head->itemId, 3);
  EXPECT_EQ(head->part.U8(part_field::kHeadRange), 9);
  EXPECT_EQ(head->part.U8(part_field::kHeadLevel), 8);
  EXPECT_EQ(robot_->Own()->headId, 3);

  Equip(kItemBody, 1, 300, 100, 20, 30);
  Equip(kItemArms, 2, 50, 10, 7, 8);
  EXPECT_EQ(context_->attackAbility, 12 + 20 + 7);
  EXPECT_EQ(context_->defenceAbility, 4 + 30 + 8);
  // The body supplies booster capacity and the other parts draw on it, so the head's 5 and the
  // arms' 10 come off the body's 100.
  EXPECT_EQ(context_->boosterCapacity, 100 - 5 - 10);
  EXPECT_EQ(context_->boosterEnergy, 85);

  // A second equip of a slot replaces the first record.
  Equip(kItemHead, 4, 100);
  EXPECT_EQ(Slot(kSlotHead)->itemId, 4);
}

// A hostile server's part values: the booster's sums and the weapons' counts
// stop at the limits of 32 bits instead of wrapping round to the other sign.
TEST_F(RobotTest, PartValuesAtTheLimitsDoNotWrap) {
  context_->bodyEnergy = 100;
  Equip(kItemBody, 0, 100, 100);
  // A gun that draws -2^31 from the booster: the capacity stops at the top.
  const Bytes gun{0xF1, 0x2A, 0x02, 0x05, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                  0x00, 0x00, 0x00, 0x80, 0x64, 0x00, 0x00, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x05, 0x01,
                  0x14, 0x02, 0x64, 0x00, 0x00, 0x00, 0x03, 0x01, 0x00, 0x05, 0x00, 0x00, 0x00, 0xF2};
  // Taking away a draw of -2^31 adds it instead: 100 + 2^31 is beyond INT32_MAX, so the sum is
  // held there.
  robot_->GetProtocol(gun.data());
  EXPECT_EQ(context_->boosterCapacity, INT32_MAX);
  EXPECT_EQ(context_->boosterEnergy, INT32_MAX);
  // The recharge stops at the capacity.
  Equip(kItemBooster, 0, 50, 0, 0, 0, {{26, 50}});
  context_->boosterEnergy = INT32_MAX - 1;
  Idle(100);
  EXPECT_EQ(context_->boosterEnergy, INT32_MAX);

  // A shot whose booster cost is -2^31 leaves the booster full.
  Equip(kItemRightWeapon, 1, 10, INT32_MIN, 0, 0, {{29, kFireBoosterEnergy}});
  context_->boosterEnergy = INT32_MAX;
  g.frames.clear();
  // A negative cost pays energy back. The booster is already at INT32_MAX, so the sum has to stop
  // there.
  robot_->GetWindowMessage(WM_LBUTTONDOWN, 0, 0);
  EXPECT_EQ(g.frames.size(), 1u);
  EXPECT_EQ(context_->boosterEnergy, INT32_MAX);

  // Ammunition and uses at the bottom of the range stay there.
  Equip(kItemRightWeapon, 1, INT32_MIN, 0, 0, 0, {{29, kFireBurst}, {34, 3}});
  Slot(kSlotRightWeapon)->part.SetU32(part_field::kAmmunition, 0x80000000u);
  plat::test::AdvanceClock(2000);
  robot_->GetWindowMessage(WM_LBUTTONDOWN, 0, 0);
  // The second shot does leave, yet neither count moves: one less than -2^31 would come out as a
  // large positive number. The weapon also stays in its slot.
  EXPECT_EQ(g.frames.size(), 2u);
  ASSERT_NE(Slot(kSlotRightWeapon), nullptr);
  EXPECT_EQ(Slot(kSlotRightWeapon)->part.I32(part_field::kAmmunition), INT32_MIN);
  EXPECT_EQ(Slot(kSlotRightWeapon)->part.I32(part_field::kEnergy), INT32_MIN);
}

TEST_F(RobotTest, LegsSetTheSpeedLimitFromTheTableWhenTheClassIsInIt) {
  Equip(kItemLegs, 1, 100, 0, 0, 0, {{26, 2}});
  EXPECT_NEAR(robot_->MaxSpeed(), 0.3, 1e-6);
  // Speed class 2 gave 0.3 from the table. Class 200 has no entry, so the earlier limit must
  // survive the new legs.
  Equip(kItemLegs, 1, 100, 0, 0, 0, {{26, 200}});  // outside the table: kept
  EXPECT_NEAR(robot_->MaxSpeed(), 0.3, 1e-6);
}

TEST_F(RobotTest, BagItemsGoToTheItemBox) {
  Bytes f(42, 0);
  f[0] = 0xF1, f[1] = 42, f[2] = 0x02, f[3] = kItemRightWeapon, f[4] = 9;
  f[29] = 1;   // fire kind
  f[30] = 40;  // ammunition
  f[36] = 1;   // into the bag, not equipped
  // The instance id is four bytes at offset 37, right behind the bag flag, and reaches the item
  // box unchanged.
  common::StoreU32(&f[37], 0xCAFE);
  f[41] = 0xF2;
  robot_->GetProtocol(f.data());
  ASSERT_EQ(g.boxed.size(), 1u);
  EXPECT_EQ(g.boxed[0].kind, kItemRightWeapon);
  EXPECT_EQ(g.boxed[0].itemId, 9);
  EXPECT_EQ(g.boxed[0].instanceId, 0xCAFEu);
  EXPECT_EQ(g.boxed[0].part.U8(part_field::kFireKind), 1);
  EXPECT_EQ(g.boxed[0].part.I32(part_field::kAmmunition), 40);
  EXPECT_EQ(Slot(kSlotRightWeapon), nullptr);
}

TEST_F(RobotTest, SpecialWeaponsGoToTheItemBoxWithTheCataloguesName) {
  // The catalogue has to be filled before the frame arrives, since the item's type is looked up in
  // it.
  context_->gadgets.CreateEntries();
  Bytes f(40, 0);
  f[0] = 0xF1, f[1] = 40, f[2] = 0x02, f[3] = kItemSpecialWeapon, f[4] = kGadgetNuke;
  f[6] = 15;  // weight
  common::StoreU32(&f[27], 0xBEEF);
  std::memcpy(&f[31], "Nova", 5);
  f[39] = 0xF2;
  robot_->GetProtocol(f.data());
  ASSERT_EQ(g.boxed.size(), 1u);
  EXPECT_EQ(g.boxed[0].kind, kItemSpecialWeapon);
  EXPECT_EQ(g.boxed[0].itemId, kGadgetNuke);
  EXPECT_EQ(g.boxed[0].Weight(), 15);
  EXPECT_EQ(g.boxed[0].instanceId, 0xBEEFu);
  EXPECT_STREQ(reinterpret_cast<const char*>(g.boxed[0].image.bytes), "Nova");
  // A type the catalogue does not have: an empty name, nothing else read.
  f[4] = 9;
  // The frame still carries "Nova", so the empty name shows that its text alone is not enough. The
  // item is boxed all the same.
  robot_->GetProtocol(f.data());
  ASSERT_EQ(g.boxed.size(), 2u);
  EXPECT_STREQ(reinterpret_cast<const char*>(g.boxed[1].image.bytes), "");
}

TEST_F(RobotTest, MoneyMineralsAndRecordValues) {
  robot_->GetProtocol(Bytes{0xF1, 9, 0x02, 11, 5, 0, 0, 0, 0xF2}.data());
  robot_->GetProtocol(Bytes{0xF1, 9, 0x02, 12, 0, 1, 0, 0, 0xF2}.data());
  EXPECT_EQ(context_->minerals, 5u);
  EXPECT_EQ(context_->money, 256u);
  Bytes f(22, 0);
  f[0] = 0xF1, f[1] = 22, f[2] = 0x02, f[3] = 13;
  // The points sit at offset 16 and the beginner flag at 20. The frame names no level: the 2 is
  // worked out from the 101 points.
  common::StoreU32(&f[16], 101);
  f[20] = 1;
  f[21] = 0xF2;
  robot_->GetProtocol(f.data());
  EXPECT_EQ(robot_->Own()->points, 101);
  EXPECT_EQ(robot_->Own()->level, 2);
  EXPECT_EQ(robot_->Own()->beginner, kBeginnerShieldActive);
  EXPECT_EQ(context_->defenceAbility, 10);
}

}  // namespace
}  // namespace robot_test
