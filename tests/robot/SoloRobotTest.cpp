// The solo-mission robot: its preset, the cell reports to the event
// processor, the local shot frames, the booster and hits of the solo builds,
// its robot-data frames and the item-box chain. Started as the solo host
// starts it: the own id is in the context before the robot is initialised.
#include "RobotFixture.h"
#include "gamehost/SpriteRecord.h"

namespace robot_test {
namespace {

constexpr robot::RobotVariant kSolo1 = robot::SoloRobot(robot::kPresetSolo1, "solo 1");
constexpr robot::RobotVariant kSolo2 = robot::SoloRobot(robot::kPresetSolo2, "solo 2");

class SoloRobotTest : public RobotTest {
 protected:
  const robot::RobotVariant& Variant() const override { return kSolo2; }
  void BeforeInitialize() override { context_->ownUserId = 258; }
  void TearDown() override {
    RobotTest::TearDown();
    // What the robot linked into the test's chain is the chain's.
    for (ItemRecord* r = g.itemBox.next; r;) {
      ItemRecord* next = r->next;
      delete r;
      r = next;
    }
    g.itemBox.next = nullptr;
  }

  void Click() { robot_->GetWindowMessage(WM_LBUTTONDOWN, 0, 0); }
};

class Solo1RobotTest : public SoloRobotTest {
 protected:
  const robot::RobotVariant& Variant() const override { return kSolo1; }
};

TEST_F(SoloRobotTest, StartsWithItsOwnIdAndTheMissionsPreset) {
  EXPECT_EQ(robot_->Own()->id, 258u);
  for (int slot : {kSlotHead, kSlotBody, kSlotArms, kSlotLegs, kSlotBooster, kSlotBag, kSlotRightWeapon})
    EXPECT_NE(Slot(slot), nullptr) << slot;
  for (int slot : {kSlotLeftWeapon, kSlotShoulderWeapon, kSlotSpecialWeapon})
    EXPECT_EQ(Slot(slot), nullptr) << slot;
  EXPECT_EQ(context_->selectedWeaponSlot, kWeaponSlotRight);
  EXPECT_EQ(Slot(kSlotRightWeapon)->itemId, 5);
  EXPECT_EQ(Slot(kSlotBag)->itemId, 2);
  EXPECT_EQ(robot_->Own()->bodyPicture, 2);
  // Mission 2 overwrites the body's booster value, the legs' weight and the bag's capacity.
  EXPECT_EQ(Slot(kSlotBody)->part.I32(part_field::kBoosterValue), 2000);
  EXPECT_EQ(Slot(kSlotLegs)->part.I32(part_field::kWeight), 3000);
  EXPECT_EQ(Slot(kSlotBag)->part.I32(part_field::kBagCapacity), 1000);
  // The parts' pictures, the legs' and booster's among them.
  const UserRecord& own = *robot_->Own();
  EXPECT_EQ(own.headPicture, Picture(kItemHead, 0));
  EXPECT_EQ(own.armsPicture, Picture(kItemArms, 0));
  EXPECT_EQ(own.armsExtra, 35);
  EXPECT_EQ(own.rightWeaponPicture, Picture(kItemRightWeapon, 5));
  EXPECT_EQ(robot_->Pictures().legs, Picture(kItemLegs, 0));
  EXPECT_EQ(robot_->Pictures().booster, Picture(kItemBooster, 0));
  EXPECT_EQ(own.beginner, Picture(kItemBag, 2));  // the bag's picture takes the shield's word
  EXPECT_EQ(context_->bodyEnergy, Energy(kItemBody, 0));
  EXPECT_FLOAT_EQ(static_cast<float>(robot_->MaxSpeed()), 0.2f);  // the legs' speed class 1
  // The solo ability computation, with no level: the body's 2000 less what
  // the other parts draw; the booster step's half of the booster's half stays.
  EXPECT_EQ(context_->boosterCapacity, 2000 - (1 + 3 + 4 + 9 + 10 + 5));
  EXPECT_EQ(context_->boosterEnergy, (9 >> 1) >> 1);
  EXPECT_FLOAT_EQ(robot_->BoosterFactor(), 0.0f);  // the solo presets leave the factor alone
  EXPECT_EQ(robot_->Own()->level, 0);
  // The second stage takes the item box's anchor.
  EXPECT_EQ(robot_->ItemBox(), &g.itemBox);
}

TEST_F(Solo1RobotTest, MissionOneKeepsTheTablesValues) {
  EXPECT_EQ(Slot(kSlotBody)->part.I32(part_field::kBoosterValue), 2500);
  EXPECT_EQ(Slot(kSlotLegs)->part.I32(part_field::kWeight), 0);
  EXPECT_EQ(Slot(kSlotBag)->part.I32(part_field::kBagCapacity), 502);
  EXPECT_EQ(robot_->Own()->bodyPicture, 0);
  EXPECT_EQ(Slot(kSlotRightWeapon)->itemId, 5);
}

TEST_F(SoloRobotTest, ReportsEachNewOccupancyCellOnce) {
  context_->bodyEnergy = 100;
  robot_->SetVelocity(0, 0);
  robot_->SetLocation({5 * 32 + 4, 7 * 32 + 4});
  Idle();
  EXPECT_EQ(g.cellChanges, (std::vector<std::pair<int, int>>{{5, 7}}));
  EXPECT_EQ(robot_->Own()->cellX, 5);
  EXPECT_EQ(robot_->Own()->cellY, 7);
  EXPECT_EQ(robot_->Occupants(5, 8), std::vector<std::uint32_t>{258});
  robot_->SetLocation({5 * 32 + 20, 7 * 32 + 20});  // the same cell
  Idle();
  Idle();
  EXPECT_EQ(g.cellChanges.size(), 1u);
  robot_->SetLocation({6 * 32, 7 * 32});
  Idle();
  EXPECT_EQ(g.cellChanges.back(), (std::pair<int, int>{6, 7}));
  EXPECT_EQ(g.cellChanges.size(), 2u);
  EXPECT_TRUE(g.frames.empty());  // no movement report leaves
}

TEST_F(SoloRobotTest, ShotsGoToTheWeaponsAsLocalFramesAndNothingIsSent) {
  context_->bodyEnergy = 100;
  Equip(kItemRightWeapon, 3, 10, 0, 40, 0, {{27, 0xAA}, {28, 0xBB}, {29, kFireFree}});
  EXPECT_EQ(context_->attackAbility, 40);
  robot_->SetLocation({100, 200});
  robot_->Own()->direction = 9;
  Click();
  const Bytes expected{0xF1, 0x1C, 0x04, 0x02, 0x01, 0x00, 0x00, 0x64, 0x00, 0xC8, 0x00, 0x09, 0x01, 0x05,
                       0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x28, 0x00, 0x00, 0x00, 0x01, 0xAA, 0xBB, 0x00};
  EXPECT_EQ(g.localShots, std::vector<Bytes>{expected});
  EXPECT_TRUE(g.frames.empty());
  robot_->SendProtocol(4);
  robot_->SendProtocol(11);
  EXPECT_TRUE(g.frames.empty());
}

// The last use of a weapon releases it; the shot it fired still carries
// what the weapon was (built before the release, not read from freed memory).
TEST_F(SoloRobotTest, TheShotThatUsesAWeaponUpCarriesItsValues) {
  context_->bodyEnergy = 100;
  Equip(kItemRightWeapon, 0x0203, 1, 0, 0, 0, {{27, 0x11}, {28, 0x22}, {29, kFireFree}});
  Click();
  EXPECT_EQ(Slot(kSlotRightWeapon), nullptr);
  ASSERT_EQ(g.localShots.size(), 1u);
  EXPECT_EQ(g.localShots[0][14], 0x03);
  EXPECT_EQ(g.localShots[0][15], 0x02);
  EXPECT_EQ(g.localShots[0][25], 0x11);
  EXPECT_EQ(g.localShots[0][26], 0x22);

  Equip(kItemShoulderWeapon, 0x0407, 1, 0, 0, 0, {{27, 0x33}, {28, 0x44}, {30, 5}, {34, 3}});
  EXPECT_EQ(context_->selectedWeaponSlot, kWeaponSlotShoulder);
  Click();
  EXPECT_EQ(Slot(kSlotShoulderWeapon), nullptr);
  ASSERT_EQ(g.localShots.size(), 2u);
  const Bytes& shoulder = g.localShots[1];
  ASSERT_EQ(shoulder.size(), 27u);
  EXPECT_EQ(shoulder[13], 7);
  EXPECT_EQ(shoulder[14], 0);  // the shoulder column carries no item id
  EXPECT_EQ(shoulder[24], 0x33);
  EXPECT_EQ(shoulder[25], 0x44);
  EXPECT_EQ(shoulder[26], 0);
  EXPECT_TRUE(g.frames.empty());
}

TEST_F(SoloRobotTest, WeaponsFireWithoutBursts) {
  context_->bodyEnergy = 100;
  // Kind 2 with interval 10 and burst size 3: one shot per second, then the empty magazine refuses.
  Equip(kItemRightWeapon, 1, 50, 0, 0, 0, {{26, 10}, {29, kFireBurst}, {30, 2}, {34, 3}});
  plat::test::AdvanceClock(2000);
  Click();
  plat::test::AdvanceClock(200);
  Click();
  EXPECT_EQ(g.localShots.size(), 1u);
  plat::test::AdvanceClock(800);
  Click();
  EXPECT_EQ(g.localShots.size(), 2u);
  plat::test::AdvanceClock(1000);
  Click();
  EXPECT_EQ(g.localShots.size(), 2u);
  EXPECT_EQ(g.sounds, std::vector<int>{123});
  // Kind 5 fires on every click.
  Equip(kItemRightWeapon, 1, 50, 0, 0, 0, {{26, 10}, {29, kFireBurstAlt}, {30, 0}, {34, 1}});
  for (int i = 0; i < 3; ++i) Click();
  EXPECT_EQ(g.localShots.size(), 5u);
}

TEST_F(SoloRobotTest, BoosterDrainsByTenAndStartsAboveZero) {
  context_->bodyEnergy = 100;
  // Sub-id 8 is a booster here: capacity and energy from the table's value, halved.
  Equip(kItemSpecialWeapon, 0, 50, 0, 0, 0, {{26, 50}});
  ASSERT_NE(Slot(kSlotBooster), nullptr);
  EXPECT_EQ(Slot(kSlotSpecialWeapon), nullptr);
  context_->boosterEnergy = 15;
  robot_->SetVelocity(0, 0);
  robot_->GetWindowMessage(WM_RBUTTONDOWN, 0, 0);
  EXPECT_EQ(robot_->BoosterInUse(), 1);
  Idle(301);
  EXPECT_EQ(context_->boosterEnergy, 6);  // recharged by one, then drained by ten
  EXPECT_EQ(robot_->BoosterInUse(), 1);
  Idle(301);
  EXPECT_EQ(context_->boosterEnergy, -10);
  EXPECT_EQ(robot_->BoosterInUse(), 0);
  context_->boosterEnergy = 1;
  robot_->GetWindowMessage(WM_RBUTTONDOWN, 0, 0);
  EXPECT_EQ(robot_->BoosterInUse(), 1);
}

TEST_F(SoloRobotTest, ProjectileHitsKnockByAQuarterOfTheDamage) {
  SpriteRecord sprite{};
  sprite.width = sprite.height = 10;
  robot_->SetLocation({500, 500});
  robot_->SetVelocity(0, 0);
  context_->bodyEnergy = 1000;
  ProjectileRecord p{};
  p.ownerId = 9;
  p.sprite = &sprite;
  p.direction = 18;  // pushes west
  p.damage = 64;
  p.x = p.y = 520;
  robot_->CheckBombCrash(&p);
  EXPECT_EQ(p.hit, 1);
  EXPECT_EQ(g.shakes, std::vector<int>{10});  // k = 16, capped
  EXPECT_NEAR(robot_->VelocityX(), -0.015 * 0.7 * 16, 1e-9);
  EXPECT_TRUE(g.frames.empty());
}

TEST_F(SoloRobotTest, RobotDataComesAsIdOneAndBagItemsJoinTheChain) {
  // Sub-id 13 takes the three values only; in an id 0x02 frame nothing.
  robot_->Own()->points = 77;
  const WORD shield = robot_->Own()->beginner;
  Bytes values{0xF1, 22, 0x02, 13, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 0x50, 0, 0, 0, 1, 0xF2};
  robot_->GetProtocol(values.data());
  EXPECT_EQ(robot_->Own()->statS, 0);
  values[2] = 0x01;
  robot_->GetProtocol(values.data());
  EXPECT_EQ(robot_->Own()->statS, 1);
  EXPECT_EQ(robot_->Own()->statS2, 3);
  EXPECT_EQ(robot_->Own()->points, 77);
  EXPECT_EQ(robot_->Own()->beginner, shield);

  // Into the bag: appended to the chain behind what it holds.
  auto* first = new ItemRecord{};
  g.itemBox.next = first;
  Bytes bag(48, 0);
  bag[0] = 0xF1, bag[1] = 48, bag[2] = 0x01, bag[3] = kItemShield;
  common::StoreU16(&bag[4], 6);
  bag[28] = 1;  // into the bag
  bag.back() = 0xF2;
  robot_->GetProtocol(bag.data());
  ASSERT_NE(first->next, nullptr);
  EXPECT_EQ(first->next->kind, kItemShield);
  EXPECT_EQ(first->next->itemId, 6);
  EXPECT_EQ(first->next->next, nullptr);
  EXPECT_TRUE(g.boxed.empty());
  // A frame too short for its sub-id changes nothing.
  robot_->GetProtocol(Bytes{0xF1, 10, 0x01, kItemShield, 7, 0, 0, 0, 0, 0xF2}.data());
  EXPECT_EQ(first->next->next, nullptr);
}

}  // namespace
}  // namespace robot_test
