// The event builds of the own robot (private combat, August-15, Velka):
// their robot-data frames, the server's admission, the preset equipment on
// every new life, the team score and the defeat reports. Started as the event
// hosts start them: nothing is admitted until the server says so.
#include "RobotFixture.h"

namespace robot_test {
namespace {

constexpr robot::RobotVariant kPrivateCombat = robot::PrivateCombatRobot();
constexpr robot::RobotVariant kAugust15 = robot::August15Robot();
constexpr robot::RobotVariant kVelka = robot::VelkaRobot();

Bytes RobotData(DWORD id, std::int32_t value, BYTE last) {
  Bytes f{0xF1, 13, 0x02, 0, 0, 0, 0, 0, 0, 0, 0, last, 0xF2};
  common::StoreU32(&f[3], id);
  common::StoreU32(&f[7], static_cast<DWORD>(value));
  return f;
}

Bytes August15Data(DWORD id, BYTE teamFlag, std::int32_t value) {
  Bytes f{0xF1, 13, 0x02, 0, 0, 0, 0, teamFlag, 0, 0, 0, 0, 0xF2};
  common::StoreU32(&f[3], id);
  common::StoreU32(&f[8], static_cast<DWORD>(value));
  return f;
}

class EventRobotTest : public RobotTest {
 protected:
  // The right weapon as a kind-2 weapon with `ammunition` shots.
  void ArmRightWeapon(std::int32_t ammunition) {
    ItemPartEntry& part = Slot(kSlotRightWeapon)->part;
    part.SetU8(part_field::kFireKind, 2);
    part.SetU32(part_field::kAmmunition, static_cast<DWORD>(ammunition));
    part.SetU32(part_field::kEnergy, 50);
  }
  void TearDown() override {
    RobotTest::TearDown();
    robot::Module() = robot::ModuleState{};
  }
  std::vector<BYTE> SentIds() {
    std::vector<BYTE> ids;
    for (const Bytes& f : g.frames) ids.push_back(f[2]);
    g.frames.clear();
    return ids;
  }
};

class PrivateCombatRobotTest : public EventRobotTest {
 protected:
  const robot::RobotVariant& Variant() const override { return kPrivateCombat; }
};
class August15RobotTest : public EventRobotTest {
 protected:
  const robot::RobotVariant& Variant() const override { return kAugust15; }
};
class VelkaRobotTest : public EventRobotTest {
 protected:
  const robot::RobotVariant& Variant() const override { return kVelka; }
};

// Before the server's admission a private-combat robot sends nothing at all,
// item-used reports included, takes no hits and finds 1000 at a booster start.
TEST_F(PrivateCombatRobotTest, WaitsForTheServersAdmission) {
  EXPECT_EQ(robot_->Entered(), 0);
  // A frame one byte short of the admission byte is not read.
  Bytes shortFrame = RobotData(12, 7, 1);
  shortFrame.erase(shortFrame.begin() + 11);
  shortFrame[1] = 12;
  robot_->GetProtocol(shortFrame.data());
  EXPECT_EQ(robot_->Entered(), 0);
  EXPECT_EQ(context_->ownUserId, 0u);
  robot_->GetProtocol(RobotData(12, 7, 0).data());
  EXPECT_EQ(context_->ownUserId, 12u);
  EXPECT_EQ(robot_->Own()->points, 7);
  EXPECT_EQ(robot_->Own()->bodyPicture, 12 % 5);
  // Only head, body, arms, legs and booster before admission.
  for (int slot : {kSlotHead, kSlotBody, kSlotArms, kSlotLegs, kSlotBooster}) EXPECT_NE(Slot(slot), nullptr);
  for (int slot : {kSlotRightWeapon, kSlotBag, kSlotLeftWeapon, kSlotShoulderWeapon})
    EXPECT_EQ(Slot(slot), nullptr);
  EXPECT_EQ(context_->boosterEnergy, 1000);

  context_->bodyEnergy = 500;
  context_->boosterEnergy = 5;
  Slot(kSlotBooster)->part.SetU32(part_field::kEnergy, 100);
  robot_->GetWindowMessage(WM_RBUTTONDOWN, 0, 0);  // a dash, and the booster's use is reported
  EXPECT_EQ(context_->boosterEnergy, 1000);
  EXPECT_EQ(robot_->BoosterInUse(), 1);
  for (int code : {4, 5, 11}) robot_->SendProtocol(code);
  EXPECT_EQ(robot_->Own()->points, 7);  // no defeat report was built
  ProjectileRecord shot{};
  shot.x = robot_->Own()->x, shot.y = robot_->Own()->y, shot.damage = 100;
  robot_->CheckBombCrash(&shot);
  EXPECT_EQ(shot.hit, 0);
  EXPECT_EQ(context_->bodyEnergy, 500);
  // A weapon reports its use: not before admission either.
  robot_->GetWindowMessage(WM_LBUTTONDOWN, 0, 0);
  EXPECT_EQ(SentIds(), std::vector<BYTE>{});

  // Admitted: the weapons and the bag arrive, the frames leave.
  robot_->GetProtocol(RobotData(12, 7, 1).data());
  context_->bodyEnergy = 500;
  EXPECT_EQ(robot_->Entered(), 1);
  ASSERT_NE(Slot(kSlotRightWeapon), nullptr);
  EXPECT_EQ(Slot(kSlotRightWeapon)->itemId, 3);
  EXPECT_EQ(Slot(kSlotBag)->itemId, 2);
  EXPECT_EQ(Slot(kSlotBag)->part.I32(part_field::kBagCapacity), 2000);
  EXPECT_EQ(Slot(kSlotLeftWeapon)->itemId, 1);
  EXPECT_EQ(Slot(kSlotShoulderWeapon)->itemId, 3);
  for (int code : {4, 5}) robot_->SendProtocol(code);
  EXPECT_EQ(SentIds(), (std::vector<BYTE>{0x04, 0x05}));
  robot_->CheckBombCrash(&shot);
  EXPECT_EQ(shot.hit, 1);
}

// The defeat report carries |score / 2| and the score halves, toward zero.
TEST_F(PrivateCombatRobotTest, DefeatCostsHalfTheScore) {
  robot_->GetProtocol(RobotData(12, 0, 1).data());
  const struct {
    std::int32_t score, reported, after;
  } cases[] = {{7, 3, 3}, {-7, 3, -3}, {1, 0, 0}, {INT32_MIN, 1 << 30, INT32_MIN / 2}};
  for (const auto& c : cases) {
    robot_->Own()->points = c.score;
    g.frames.clear();
    robot_->SendProtocol(11);
    ASSERT_EQ(g.frames.size(), 1u);
    EXPECT_EQ(static_cast<std::int32_t>(common::LoadU32(&g.frames[0][11])), c.reported) << c.score;
    EXPECT_EQ(robot_->Own()->points, c.after) << c.score;
  }
}

// A kind-2 right weapon out of ammunition leaves its slot at the first click.
TEST_F(PrivateCombatRobotTest, AnEmptyWeaponLeavesItsSlot) {
  robot_->GetProtocol(RobotData(12, 0, 1).data());
  ArmRightWeapon(0);
  robot_->GetWindowMessage(WM_LBUTTONDOWN, 0, 0);
  EXPECT_EQ(Slot(kSlotRightWeapon), nullptr);
  EXPECT_EQ(g.sounds, std::vector<int>{123});
  robot_->GetWindowMessage(WM_LBUTTONDOWN, 0, 0);
  EXPECT_EQ(g.sounds, std::vector<int>{123});
  EXPECT_TRUE(g.frames.empty());
}

// A new life: the host calls RobotDllSetNewUser on the end mark; the preset
// replaces -2 with the parts' energies and every slot with a fresh record.
// Each replaced record is freed once (the sanitizer build checks it).
TEST_F(PrivateCombatRobotTest, RespawnsWithFreshPresetEquipment) {
  robot_->GetProtocol(RobotData(12, 0, 1).data());
  context_->bodyEnergy = 500;
  ArmRightWeapon(2);
  robot_->GetWindowMessage(WM_LBUTTONDOWN, 0, 0);
  EXPECT_EQ(Slot(kSlotRightWeapon)->part.I32(part_field::kAmmunition), 1);
  Slot(kSlotBody)->part.SetU32(part_field::kEnergy, 77);
  context_->bodyEnergy = -2;
  context_->boosterEnergy = 0;
  for (int life = 0; life < 3; ++life) robot_->RunPreset(*Variant().preset);
  // The table's values come back.
  EXPECT_EQ(context_->bodyEnergy, Energy(kItemBody, 0));
  EXPECT_EQ(Slot(kSlotBody)->part.I32(part_field::kEnergy), Energy(kItemBody, 0));
  EXPECT_EQ(Slot(kSlotBody)->part.I32(part_field::kBoosterValue), 2000);
  EXPECT_EQ(context_->boosterEnergy, 1000);
  EXPECT_EQ(Slot(kSlotRightWeapon)->part.I32(part_field::kAmmunition), 20);
  EXPECT_EQ(Slot(kSlotRightWeapon)->itemId, 3);
  // The records start zero-filled: the shoulder weapon's too.
  const ItemRecord* shoulder = Slot(kSlotShoulderWeapon);
  EXPECT_EQ(shoulder->next, nullptr);
  EXPECT_EQ(shoulder->instanceId, 0u);
  EXPECT_EQ(shoulder->unused, 0);
}

TEST_F(August15RobotTest, PlaysForItsTeam) {
  EXPECT_EQ(robot_->Entered(), 1);
  robot_->GetProtocol(August15Data(9, 0, 40).data());
  EXPECT_EQ(robot_->Own()->points, -40);
  EXPECT_EQ(robot_->Location().x, 7968);
  EXPECT_EQ(robot_->Location().y, 2048);
  EXPECT_EQ(robot_->Own()->bodyPicture, 3);
  robot_->GetProtocol(August15Data(9, 1, 100).data());
  EXPECT_EQ(robot_->Own()->points, 100);
  EXPECT_EQ(robot_->Location().x, 2272);
  EXPECT_EQ(robot_->Location().y, 7456);

  // Team points: byte 3, amount, and what a team-2 robot then does.
  const struct {
    BYTE side;
    std::int32_t amount, after;
    bool report;
  } cases[] = {{1, 50, 150, true}, {0, 50, 150, false}, {2, 50, 150, false}, {1, INT32_MAX, INT32_MAX, true}};
  for (const auto& c : cases) {
    Bytes f{0xF1, 9, 0x29, c.side, 0, 0, 0, 0, 0xF2};
    common::StoreU32(&f[4], static_cast<DWORD>(c.amount));
    g.frames.clear();
    robot_->GetProtocol(f.data());
    EXPECT_EQ(robot_->Own()->points, c.after) << int(c.side);
    if (c.report) {
      Bytes report{0xF1, 0x0D, 0x20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF2};
      common::StoreU32(&report[4], static_cast<DWORD>(c.amount));
      common::StoreU32(&report[8], static_cast<DWORD>(c.amount));
      EXPECT_EQ(g.frames, std::vector<Bytes>{report});
    } else {
      EXPECT_TRUE(g.frames.empty()) << int(c.side);
    }
  }
  // A short frame is not read.
  g.frames.clear();
  robot_->GetProtocol(Bytes{0xF1, 5, 0x29, 1, 0xF2}.data());
  EXPECT_TRUE(g.frames.empty());
}

// The first preset (at the second stage) keeps the item box's chain; each
// new life cuts it and brings the robot back to its team's start.
TEST_F(August15RobotTest, NewLifeAtTheTeamStart) {
  ItemRecord pending{};
  g.itemBox.next = &pending;
  robot_->GetProtocol(August15Data(9, 0, 0).data());
  robot_->SetLocation(POINT{10, 10});
  context_->bodyEnergy = -2;
  robot_->RunPreset(*Variant().preset);
  EXPECT_EQ(context_->bodyEnergy, Energy(kItemBody, 0));
  EXPECT_EQ(robot_->Location().x, 7968);
  EXPECT_EQ(robot_->Location().y, 2048);
  EXPECT_EQ(g.itemBox.next, nullptr);
  EXPECT_EQ(Slot(kSlotRightWeapon)->itemId, 5);
  // The event presets write the legs' and the booster's pictures, and of the
  // shoulder weapon only its id.
  EXPECT_EQ(robot_->Own()->shoulderWeaponId, 3);
  EXPECT_EQ(robot_->Pictures().shoulderWeapon, 0);
  EXPECT_EQ(robot_->Pictures().legs, Picture(kItemLegs, 0));
  EXPECT_EQ(robot_->Pictures().booster, Picture(kItemBooster, 0));
}

TEST_F(August15RobotTest, TheFirstPresetKeepsTheChain) {
  // The fixture's second stage ran the first preset before the chain existed;
  // a fresh module's first preset leaves what is linked there.
  robot::Module().firstPreset = true;
  ItemRecord pending{};
  g.itemBox.next = &pending;
  robot_->RunPreset(*Variant().preset);
  EXPECT_EQ(g.itemBox.next, &pending);
  robot_->RunPreset(*Variant().preset);
  EXPECT_EQ(g.itemBox.next, nullptr);
}

// Velka: a robot left out waits at its cell without weapons; the preset
// empties every slot of the item box, the last ones included.
TEST_F(VelkaRobotTest, WaitsOutsideAndEmptiesTheWholeBox) {
  static ItemRecord box[kItemBoxSlots];
  for (ItemRecord& r : box) r.kind = kItemRightWeapon;
  robot_->Links().itemBoxList = [] { return box; };
  EXPECT_EQ(robot_->Entered(), 1);
  robot_->SetLocation(POINT{640, 320});
  robot_->GetProtocol(RobotData(7, 33, 1).data());
  EXPECT_EQ(robot_->Own()->statS, 33);
  EXPECT_EQ(robot_->Own()->bodyPicture, 2);
  EXPECT_EQ(robot_->Location().x, 640);
  EXPECT_EQ(Slot(kSlotRightWeapon)->itemId, 3);
  for (int i = 0; i < kItemBoxSlots; ++i) EXPECT_EQ(box[i].kind, 0) << i;

  robot_->GetProtocol(RobotData(7, 33, 0).data());
  EXPECT_EQ(robot_->Location().x, 1792);
  EXPECT_EQ(robot_->Location().y, 3136);
  // The preset does not take the weapons it gave: they stay until replaced.
  robot_->Own()->points = 12345;
  g.frames.clear();
  robot_->SendProtocol(11);
  ASSERT_EQ(g.frames.size(), 1u);
  EXPECT_EQ(common::LoadU32(&g.frames[0][11]), 50u);
  EXPECT_EQ(robot_->Own()->points, 12345);
}

// The event robots learn their id from the robot-data frame, and the block
// they stand on carries it at once, as after a zone entry: until they
// stepped into another cell, the others' shots would pass through them.
struct IdCase {
  const char* name;
  robot::RobotVariant variant;
  Bytes robotData;
};

// Robot data with id 12.
const IdCase kIdCases[] = {
    {"PrivateCombat", kPrivateCombat, RobotData(12, 7, 1)},
    {"August15", kAugust15, August15Data(12, 0, 40)},
    {"Velka", kVelka, RobotData(12, 7, 1)},
};

void PrintTo(const IdCase& c, std::ostream* os) { *os << c.name; }

class EventRobotIdTest : public EventRobotTest, public ::testing::WithParamInterface<IdCase> {
 protected:
  const robot::RobotVariant& Variant() const override { return GetParam().variant; }
  int MapCells() const override { return 256; }  // the August-15 start cells lie far out
};

TEST_P(EventRobotIdTest, TheBlockItStandsOnTakesTheId) {
  // As the game starts: the robot stands on its start cell for a while.
  for (int i = 0; i < 3; ++i) Idle();
  const POINT at = robot_->Location();
  const int cx = at.x >> 5, cy = at.y >> 5;
  ASSERT_EQ(robot_->Occupants(cx, cy + 1), std::vector<std::uint32_t>{0});
  robot_->GetProtocol(GetParam().robotData.data());
  EXPECT_EQ(context_->ownUserId, 12u);
  for (int row = 1; row <= 2; ++row) {
    for (int column = 0; column < 3; ++column)
      EXPECT_EQ(robot_->Occupants(cx + column, cy + row), std::vector<std::uint32_t>{12})
          << column << "," << row;
  }
}

INSTANTIATE_TEST_SUITE_P(Builds, EventRobotIdTest, ::testing::ValuesIn(kIdCases),
                         [](const ::testing::TestParamInfo<IdCase>& info) { return info.param.name; });

}  // namespace
}  // namespace robot_test
