// The own robot of the matches and of the beginner field: the match frames
// byte for byte, damage cells, the standard match's preset and shot rule,
// and what cannot hurt a beginner.
#include <climits>

#include "RobotFixture.h"
#include "gamehost/SpriteRecord.h"

namespace robot_test {
namespace {

constexpr robot::RobotVariant kFree = robot::FreeMatchRobot();
constexpr robot::RobotVariant kStandard = robot::StandardMatchRobot();
constexpr robot::RobotVariant kBeginner = robot::BeginnerRobot();

inline int g_leftDowns = 0;

class MatchRobotTest : public RobotTest {
 protected:
  const robot::RobotVariant& Variant() const override { return kFree; }

  void SetUp() override {
    RobotTest::SetUp();
    g_leftDowns = 0;
    robot_->Links().screenLeftDown = []() -> std::int32_t {
      ++g_leftDowns;
      return g.screenTakesClick;
    };
  }

  // Fresh head, body, arms and legs of energy `energy`; the legs carry the defence.
  void Refit(std::int32_t energy = 100, WORD defence = 0) {
    Equip(kItemHead, 0, energy);
    Equip(kItemBody, 0, energy);
    Equip(kItemArms, 0, energy);
    Equip(kItemLegs, 0, energy, 0, 0, defence);
    g.frames.clear();
  }

  // Robot-data sub-id 13: the record values, the score and the beginner shield byte.
  void SendRecordValues(std::int32_t score, BYTE shield) {
    Bytes f(22, 0);
    f[0] = 0xF1, f[1] = 22, f[2] = Variant().frames.robotData, f[3] = 13, f[20] = shield, f[21] = 0xF2;
    common::StoreU32(&f[16], static_cast<DWORD>(score));
    robot_->GetProtocol(f.data());
  }

  // The robot's blocking test stands on cell (2, 2), then steps onto (3, 2),
  // which holds `cell`; the robot itself does not move.
  void StepOnto(MapCell cell) {
    CellAt(3, 2) = cell;
    robot_->SetVelocity(0, 0);
    robot_->SetLocation({50, 50});
    Idle();
    robot_->SetLocation({82, 50});
    Idle();
  }
};

class StandardMatchRobotTest : public MatchRobotTest {
 protected:
  const robot::RobotVariant& Variant() const override { return kStandard; }
};

TEST_F(MatchRobotTest, TakesItsIdFromTheMatchPosition) {
  robot_->SetLocation({40, 40});
  robot_->GetProtocol(Bytes{0xF1, 8, 0x01, 5, 0, 0, 0, 0xF2}.data());
  robot_->GetProtocol(Bytes{0xF1, 7, 0x30, 6, 0, 0, 0xF2}.data());  // too short for an id
  robot_->GetProtocol(Bytes{0xF1, 8, 0x30, 0, 0, 0, 0, 0xF2}.data());
  robot_->GetProtocol(Bytes{0xF1, 12, 0x22, 0, 0, 0, 0, 10, 0, 20, 0, 0xF2}.data());
  EXPECT_EQ(context_->ownUserId, 0u);
  EXPECT_EQ(robot_->Own()->id, 0u);
  EXPECT_EQ(robot_->Location().x, 40);  // no zone move in a match
  context_->dialogActive = 1;
  context_->dialogKind = 3;
  robot_->GetProtocol(Bytes{0xF1, 8, 0x30, 7, 0, 0, 0, 0xF2}.data());
  EXPECT_EQ(context_->ownUserId, 7u);
  EXPECT_EQ(robot_->Own()->id, 7u);
  EXPECT_EQ(context_->dialogActive, 0);
  EXPECT_EQ(context_->dialogKind, 0);
  EXPECT_EQ(g.repaints, 1);
  EXPECT_EQ(robot_->Occupants(0, 1), std::vector<std::uint32_t>{7});
}

TEST_F(MatchRobotTest, SendsTheMatchFramesByteExact) {
  Equip(kItemRightWeapon, 0x0203, 10);
  robot_->SetLocation({65536 + 0x1234, 0x0567});
  robot_->Own()->direction = 9;
  robot_->Own()->points = 11;
  context_->bodyEnergy = 100;
  context_->lastAttackerId = 0x01020304;
  context_->attackAbility = 55;
  struct Case {
    int code;  // -1: a left click
    std::vector<Bytes> frames;
  };
  const Case cases[] = {
      {0x35, {{0xF1, 10, 0x35, 0x34, 0x12, 0x67, 0x05, 9, 0, 0xF2}}},
      {-1, {{0xF1, 13, 0x35, 0x34, 0x12, 0x67, 0x05, 9, 1, 5, 0x03, 0x02, 0xF2}}},
      {0x3A, {{0xF1, 16, 0x3A, 4, 3, 2, 1, 55, 0, 0, 0, 0xFB, 0xFF, 0xFF, 0xFF, 0xF2}}},  // -(11 / 2)
      {0x3D, {{0xF1, 4, 0x3D, 0xF2}}},
      {4, {}},
      {5, {}},
      {11, {}},
  };
  for (const Case& c : cases) {
    g.frames.clear();
    if (c.code < 0) {
      robot_->GetWindowMessage(WM_LBUTTONDOWN, 0, 0);
    } else {
      robot_->SendProtocol(c.code);
    }
    EXPECT_EQ(g.frames, c.frames) << c.code;
  }
}

TEST_F(MatchRobotTest, RobotDataKeepsTheBoosterAndLeavesTheBagWeight) {
  Equip(kItemBody, 0, 100, 500);
  context_->boosterEnergy = 5;
  Equip(kItemArms, 0, 100);
  EXPECT_EQ(context_->boosterEnergy, 5);  // no refill after robot data
  context_->boosterEnergy = 0;
  Equip(kItemArms, 0, 100);
  EXPECT_EQ(context_->boosterEnergy, 500);  // an empty booster is filled

  // A part into the bag is copied; the bag weight is left alone.
  Bytes legs(48, 0);
  legs[0] = 0xF1, legs[1] = 48, legs[2] = 0x02, legs[3] = kItemLegs, legs[28] = 1, legs[47] = 0xF2;
  robot_->GetProtocol(legs.data());
  EXPECT_EQ(g.boxed.size(), 1u);
  // No special weapons in the free match.
  Bytes special(40, 0);
  special[0] = 0xF1, special[1] = 40, special[2] = 0x02, special[3] = kItemSpecialWeapon, special[39] = 0xF2;
  robot_->GetProtocol(special.data());
  EXPECT_EQ(g.boxed.size(), 1u);
  EXPECT_EQ(g.bagWeights, 0);

  // Record values and score, but no beginner shield.
  SendRecordValues(101, 1);
  EXPECT_EQ(robot_->Own()->points, 101);
  EXPECT_EQ(robot_->Own()->level, 2);
  EXPECT_NE(robot_->Own()->beginner, kBeginnerShieldActive);
}

TEST_F(MatchRobotTest, DamageCellsHurtWithoutKnockbackOrFlash) {
  struct Case {
    WORD defence;
    int shake;
    std::int32_t body;
  };
  // D = 80 - defence / 2; head, arms and legs take D / 4 each.
  const Case cases[] = {{40, 0, 100 - 15}, {0, 1, 100 - 20}};
  for (const Case& c : cases) {
    Refit(100, c.defence);
    context_->lastAttackerId = 77;
    g.shakes.clear();
    g.sounds.clear();
    StepOnto(MapCell{{0xA0, 0, 0, 0, 0, 0}});
    EXPECT_EQ(g.shakes, std::vector<int>{c.shake}) << c.defence;
    EXPECT_EQ(g.sounds, std::vector<int>{406});
    EXPECT_EQ(context_->bodyEnergy, c.body);
    EXPECT_EQ(robot_->VelocityX(), 0.0);
    EXPECT_EQ(robot_->VelocityY(), 0.0);
    EXPECT_EQ(context_->lastAttackerId, 77u);
    EXPECT_EQ(g.defeatUsers, 0);
    Idle();
    EXPECT_TRUE(g.fades.empty());
  }

  // The last of the body goes: the defeat report, once.
  Refit(100);
  context_->bodyEnergy = 1;
  robot_->Own()->points = 11;
  StepOnto(MapCell{{0xA0, 0, 0, 0, 0, 0}});
  EXPECT_EQ(context_->bodyEnergy, kBodyDestroyedReported);
  std::vector<Bytes> defeats;
  for (const Bytes& f : g.frames)
    if (f[2] == 0x3A) defeats.push_back(f);
  ASSERT_EQ(defeats.size(), 1u);
  EXPECT_EQ(common::LoadU32(&defeats[0][11]), static_cast<DWORD>(-5));
}

TEST_F(MatchRobotTest, CellsNeitherPushNorSlowAndWallsBounceAfterTheDamage) {
  Refit(1000);
  // Friction class 2 does not slow the robot in a match (a push cell hurts instead, above).
  StepOnto(MapCell{{0x90, 0, 0x20, 0, 0, 0}});
  robot_->SetVelocity(0, 0.0105);
  robot_->SetLocation({50, 50});
  Idle();
  robot_->SetLocation({82, 50});
  Idle();
  EXPECT_NEAR(robot_->VelocityY(), 0.0105 - 2 * 0.0005, 1e-9);

  // A hurting wall: the damage first, then the bounce.
  g.shakes.clear();
  StepOnto(MapCell{{0xE0, 0x40, 0, 0, 0, 0}});
  EXPECT_EQ(g.shakes.size(), 1u);
  EXPECT_EQ(robot_->Location().x, 3 * 32 - 24);
  // A solid cell without the wall bits is crossed.
  g.shakes.clear();
  StepOnto(MapCell{{0xC0, 0x80, 0, 0, 0, 0}});
  EXPECT_TRUE(g.shakes.empty());
  EXPECT_EQ(robot_->Location().x, 82);
}

// The shake of a damage cell: D >> 6 at most 10 in the free match, D >> 4 in
// the standard match, which the signed shake byte must hold without wrapping.
struct ShakeCase {
  const char* name;
  robot::RobotVariant variant;
  std::int32_t attack;
  int shake;
};

void PrintTo(const ShakeCase& c, std::ostream* os) { *os << c.name; }

class DamageCellShakeTest : public MatchRobotTest, public ::testing::WithParamInterface<ShakeCase> {
 protected:
  DamageCellShakeTest() : variant_(GetParam().variant) {
    variant_.combat.damageCellAttack = GetParam().attack;
  }
  const robot::RobotVariant& Variant() const override { return variant_; }
  robot::RobotVariant variant_;
};

TEST_P(DamageCellShakeTest, ShakesByItsShift) {
  Refit(INT32_MAX);
  StepOnto(MapCell{{0xA0, 0, 0, 0, 0, 0}});
  EXPECT_EQ(g.shakes, std::vector<int>{GetParam().shake});
}

const ShakeCase kShakeCases[] = {
    {"FreeMatch", kFree, 80, 1},
    {"FreeMatchLargeAttack", kFree, 1 << 20, 10},
    {"StandardMatch", kStandard, 80, 5},
    {"StandardMatchShakeAboveTen", kStandard, 400, 25},
    {"StandardMatchLargeAttack", kStandard, 4000, 127},
    {"StandardMatchLargestAttack", kStandard, INT32_MAX, 127},
};

INSTANTIATE_TEST_SUITE_P(Builds, DamageCellShakeTest, ::testing::ValuesIn(kShakeCases),
                         [](const ::testing::TestParamInfo<ShakeCase>& info) { return info.param.name; });

TEST_F(StandardMatchRobotTest, EquipsItselfWhenTheFieldIsReady) {
  for (int slot : {kSlotHead, kSlotBody, kSlotArms, kSlotLegs, kSlotBooster, kSlotBag, kSlotRightWeapon,
                   kSlotLeftWeapon, kSlotShoulderWeapon})
    EXPECT_NE(Slot(slot), nullptr) << slot;
  EXPECT_EQ(Slot(kSlotSpecialWeapon), nullptr);
  EXPECT_EQ(context_->selectedWeaponSlot, kWeaponSlotRight);
  const UserRecord& own = *robot_->Own();
  EXPECT_EQ(own.rightWeaponId, 5);
  EXPECT_EQ(own.leftWeaponId, 2);
  EXPECT_EQ(own.shoulderWeaponId, 3);
  EXPECT_EQ(own.bagId, 2);
  EXPECT_EQ(own.bodyPicture, 1);
  // A second right weapon goes into the bag, and the bag weight is left alone.
  ASSERT_EQ(g.boxed.size(), 1u);
  EXPECT_EQ(g.boxed[0].kind, kItemRightWeapon);
  EXPECT_EQ(g.boxed[0].itemId, 2);
  EXPECT_EQ(Slot(kSlotBody)->part.I32(part_field::kBoosterValue), 2000);
  EXPECT_EQ(Slot(kSlotLegs)->part.I32(part_field::kWeight), 3000);
  EXPECT_EQ(Slot(kSlotBag)->part.I32(part_field::kBagCapacity), 1000);
  // The parts' pictures, and the booster's factor.
  EXPECT_EQ(own.headPicture, Picture(kItemHead, 0));
  EXPECT_EQ(own.armsPicture, Picture(kItemArms, 0));
  EXPECT_EQ(own.rightWeaponPicture, Picture(kItemRightWeapon, 5));
  EXPECT_EQ(own.leftWeaponPicture, Picture(kItemShield, 2));
  EXPECT_EQ(robot_->Pictures().legs, Picture(kItemLegs, 0));
  EXPECT_EQ(robot_->Pictures().booster, Picture(kItemBooster, 0));
  EXPECT_EQ(robot_->Pictures().shoulderWeapon, Picture(kItemShoulderWeapon, 3));
  EXPECT_EQ(own.beginner, Picture(kItemBag, 2));
  EXPECT_FLOAT_EQ(robot_->BoosterFactor(), 0.6f);
  // The abilities afterwards: the body's 2000 less what the other parts draw.
  EXPECT_EQ(context_->boosterCapacity, 2000 - (1 + 3 + 4 + 9 + 10 + 5 + 6 + 7));
  EXPECT_EQ(context_->boosterEnergy, (9 >> 1) >> 1);
}

// One hard hit in a match, where no floor slows the robot, throws it across
// the map and through its walls: it stops at the map's edge.
TEST_F(StandardMatchRobotTest, AHardHitLeavesTheRobotOnTheMap) {
  const int edge = kMapSize * 32 - robot::CPlayerRobot::kSize;
  robot_->SetLocation({200, 200});
  robot_->SetVelocity(0, 0);
  Idle();
  context_->bodyEnergy = 1000000;  // it lives through the hit
  ProjectileRecord shot{};
  shot.x = shot.y = 200;
  shot.damage = 1999;
  shot.direction = 4;  // toward the south-east
  robot_->CheckBombCrash(&shot);
  ASSERT_GT(robot_->VelocityX(), 1.0);
  for (int i = 0; i < 320; ++i) {  // 16 s
    Idle(50);
    ASSERT_GE(robot_->Location().x, 0);
    ASSERT_LE(robot_->Location().x, edge);
    ASSERT_GE(robot_->Location().y, 0);
    ASSERT_LE(robot_->Location().y, edge);
  }
  EXPECT_EQ(robot_->Location().x, edge);
  EXPECT_EQ(robot_->Location().y, edge);
}

TEST_F(StandardMatchRobotTest, ALeftClickFiresOnlyWhileAlive) {
  Equip(kItemRightWeapon, 0x0203, 10);
  robot_->SetLocation({10, 20});
  context_->bodyEnergy = 0;
  g.frames.clear();
  robot_->GetWindowMessage(WM_LBUTTONDOWN, 0, 0);
  EXPECT_EQ(g_leftDowns, 1);  // the screen view still sees the click
  EXPECT_TRUE(g.frames.empty());
  context_->bodyEnergy = 1;
  robot_->GetWindowMessage(WM_LBUTTONDOWN, 0, 0);
  EXPECT_EQ(g.frames, std::vector<Bytes>{(Bytes{0xF1, 13, 0x35, 10, 0, 20, 0, 0, 1, 5, 0x03, 0x02, 0xF2})});
}

TEST_F(MatchRobotTest, TheFreeMatchFiresAtZeroEnergy) {
  Equip(kItemRightWeapon, 5, 10);
  context_->bodyEnergy = 0;
  g.frames.clear();
  robot_->GetWindowMessage(WM_LBUTTONDOWN, 0, 0);
  EXPECT_EQ(g.frames.size(), 1u);
}

class BeginnerRobotTest : public MatchRobotTest {
 protected:
  const robot::RobotVariant& Variant() const override { return kBeginner; }
  void SetUp() override {
    MatchRobotTest::SetUp();
    robot_->GetProtocol(Bytes{0xF1, 8, 0x01, 5, 0, 0, 0, 0xF2}.data());
    Refit();
    robot_->SetBoosterFactor(1.0f);
    robot_->SetLocation({500, 500});
    robot_->SetVelocity(0, 0);
  }
  void ExpectUnhurt() {
    for (std::int32_t energy :
         {context_->headEnergy, context_->bodyEnergy, context_->armsEnergy, context_->legsEnergy})
      EXPECT_EQ(energy, 100);
    EXPECT_EQ(robot_->VelocityX(), 0.0);
    EXPECT_EQ(robot_->VelocityY(), 0.0);
    EXPECT_TRUE(g.frames.empty());
    EXPECT_TRUE(g.shakes.empty());
    EXPECT_TRUE(g.sounds.empty());
    EXPECT_EQ(g.defeatUsers, 0);
    Idle();
    EXPECT_TRUE(g.fades.empty());
    EXPECT_EQ(g.paletteResets, 0);
  }
};

TEST_F(BeginnerRobotTest, OtherRobotsSwordsAndBlastsCannotHurt) {
  ProjectileRecord blow{};
  blow.ownerId = 44;
  blow.damage = 500;
  UserRecord attacker{};
  attacker.id = 44;
  attacker.swordAttack = &blow;
  attacker.x = 500 - 60;  // its sword box to the right covers the robot
  attacker.y = 500;
  attacker.turnFrame = 0;
  EXPECT_EQ(robot_->CheckSwordCrash(&attacker), 0);
  robot_->CheckBombCrashNuclear(44, 5000, 500, 500);
  ExpectUnhurt();
}

TEST_F(BeginnerRobotTest, ProjectilesStillHurtWithTheBeginnerShield) {
  SpriteRecord sprite{};
  sprite.width = sprite.height = 10;
  struct Case {
    BYTE shield;  // byte 20 of the record values
    std::int32_t body;
  };
  // Damage 100: the shield keeps 15 of it (head, arms and legs take 3 each).
  const Case cases[] = {{1, 100 - 6}, {0, 100 - 25}};
  for (const Case& c : cases) {
    SendRecordValues(0, c.shield);
    Refit();
    ProjectileRecord p{};
    p.ownerId = 0xFF300001u;  // a monster's
    p.sprite = &sprite;
    p.damage = 100;
    p.x = p.y = 520;
    robot_->CheckBombCrash(&p);
    EXPECT_EQ(p.hit, 1);
    EXPECT_EQ(context_->bodyEnergy, c.body) << int(c.shield);
  }
}

}  // namespace
}  // namespace robot_test
