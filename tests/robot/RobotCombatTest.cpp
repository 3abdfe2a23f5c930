// Hits on the own robot: damage shares, shield, knockback, defeat; levels.
#include "RobotFixture.h"
#include "gamehost/SpriteRecord.h"

namespace robot_test {
namespace {

TEST(RobotLevels, ScoreMustExceedTheThreshold) {
  struct Case {
    std::int32_t score;
    int level;
  };
  const Case cases[] = {{0, 0},   {1, 0},     {2, 1},       {100, 1},
                        {101, 2}, {-500, -3}, {100001, 10}, {INT32_MIN, -10}};
  for (const Case& c : cases) EXPECT_EQ(robot::CPlayerRobot::LevelOf(c.score), c.level) << c.score;
}

class RobotCombatTest : public RobotTest {
 protected:
  int MapCells() const override { return 64; }  // room round the robot at (500, 500)
  void SetUp() override {
    RobotTest::SetUp();
    context_->ownUserId = 5;
    robot_->GetProtocol(Bytes{0xF1, 8, 0x01, 5, 0, 0, 0, 0xF2}.data());
    Refit();
    robot_->SetBoosterFactor(1.0f);
    robot_->SetLocation({500, 500});
    robot_->SetVelocity(0, 0);
    sprite_.width = 10;
    sprite_.height = 10;
  }

  // Fresh head, body, arms and legs of energy 100.
  void Refit(std::int32_t energy = 100) {
    Equip(kItemHead, 0, energy);
    Equip(kItemBody, 0, energy);
    Equip(kItemArms, 0, energy);
    Equip(kItemLegs, 0, energy);
    g.frames.clear();
  }

  ProjectileRecord Shot(std::int32_t damage, std::int32_t x = 520, std::int32_t y = 520) {
    ProjectileRecord p{};
    p.ownerId = 9;
    p.sprite = &sprite_;
    p.direction = 18;
    p.damage = damage;
    p.x = x;
    p.y = y;
    return p;
  }

  void SetDefence(std::int32_t defence) {
    // The abilities come from the parts: put the defence on the legs.
    Slot(kSlotLegs)->part.SetU16(part_field::kDefence, static_cast<WORD>(defence));
    robot_->SetAbilities();
  }

  SpriteRecord sprite_{};
};

TEST_F(RobotCombatTest, DamageIsSharedBetweenTheParts) {
  struct Case {
    std::int32_t attack, defence;
    BYTE beginner;
    std::int32_t head, body;
  };
  // D = V - defence/2, at least 5; head, arms, legs lose D/4 each, the body the rest.
  const Case cases[] = {
      {30, 20, 0, 95, 95},  // D = 20
      {10, 40, 0, 99, 98},  // D = 5 (the floor)
      {100, 0, 1, 97, 94},  // beginner shield: D = 15
  };
  for (const Case& c : cases) {
    Refit();
    SetDefence(c.defence);
    robot_->Own()->beginner = c.beginner;
    ProjectileRecord p = Shot(c.attack);
    robot_->CheckBombCrash(&p);
    EXPECT_EQ(p.hit, 1);
    EXPECT_EQ(context_->headEnergy, c.head) << c.attack;
    EXPECT_EQ(context_->bodyEnergy, c.body) << c.attack;
  }
}

TEST_F(RobotCombatTest, HitReportsEveryPartAndShakes) {
  ProjectileRecord p = Shot(64);  // D = 64, k = 6
  robot_->CheckBombCrash(&p);
  const std::vector<Bytes> expected{
      {0xF1, 9, 0x24, 1, 84, 0, 0, 0, 0xF2},
      {0xF1, 9, 0x24, 2, 84, 0, 0, 0, 0xF2},
      {0xF1, 9, 0x24, 3, 84, 0, 0, 0, 0xF2},
      {0xF1, 9, 0x24, 4, 84, 0, 0, 0, 0xF2},
  };
  EXPECT_EQ(g.frames, expected);
  EXPECT_EQ(g.shakes, std::vector<int>{6});
  EXPECT_EQ(g.sounds, std::vector<int>{406});
  EXPECT_EQ(g.defeatUsers, 1);
  EXPECT_EQ(context_->lastAttackerId, 9u);
  // Knockback along the projectile's direction 18 (west) by 6 * 0.015.
  EXPECT_NEAR(robot_->VelocityX(), -0.015 * 1.0 * 6, 1e-9);
}

TEST_F(RobotCombatTest, ShieldTakesHalfAndBreaksLoudly) {
  Equip(kItemShield, 0, 40);
  g.frames.clear();
  ProjectileRecord p = Shot(21);  // D = 21: the shield loses 30, the parts share 10
  robot_->CheckBombCrash(&p);
  EXPECT_EQ(Slot(kSlotLeftWeapon)->part.I32(part_field::kEnergy), 10);
  EXPECT_EQ(context_->headEnergy, 98);
  EXPECT_EQ(context_->bodyEnergy, 96);
  EXPECT_EQ(g.frames.back(), (Bytes{0xF1, 9, 0x24, 6, 10, 0, 0, 0, 0xF2}));
  g.frames.clear();
  p = Shot(21);
  robot_->CheckBombCrash(&p);
  EXPECT_EQ(Slot(kSlotLeftWeapon), nullptr);
  EXPECT_EQ(robot_->Own()->leftWeaponId, 0xFFFF);
  EXPECT_EQ(g.frames.front(), (Bytes{0xF1, 9, 0x24, 6, 0, 0, 0, 0, 0xF2}));
}

TEST_F(RobotCombatTest, AnExhaustedPartPassesItsShareToTheBody) {
  context_->headEnergy = 3;
  ProjectileRecord p = Shot(20);  // D = 20, q = 5
  robot_->CheckBombCrash(&p);
  EXPECT_EQ(context_->headEnergy, 0);
  EXPECT_EQ(g.partExpired, 1);
  EXPECT_EQ(context_->bodyEnergy, 90);
}

// A hit lowers the shared energies; the part's own record keeps its energy,
// and with it the part's share of the abilities.
TEST_F(RobotCombatTest, HitsLowerTheSharedEnergiesAndLeaveThePartsRecords) {
  Equip(kItemHead, 0, 3, 0, 0, 40);
  ASSERT_EQ(context_->defenceAbility, 40);
  ProjectileRecord p = Shot(40);  // D = 40 - 40 / 2 = 20, q = 5
  robot_->CheckBombCrash(&p);
  EXPECT_EQ(context_->headEnergy, 0);
  EXPECT_EQ(context_->armsEnergy, 95);
  EXPECT_EQ(context_->bodyEnergy, 90);
  EXPECT_EQ(g.partExpired, 1);
  for (int slot : {kSlotHead, kSlotBody, kSlotArms, kSlotLegs})
    EXPECT_EQ(Slot(slot)->part.I32(part_field::kEnergy), slot == kSlotHead ? 3 : 100) << slot;
  EXPECT_EQ(context_->defenceAbility, 40);
  EXPECT_EQ(g.frames.front(), (Bytes{0xF1, 9, 0x24, 1, 0, 0, 0, 0, 0xF2}));
}

// A hostile server's attack values and part energies: the damage rule's sums
// and products stop at the limits of 32 bits instead of wrapping round.
TEST_F(RobotCombatTest, DamageFromValuesAtTheLimitsDoesNotWrap) {
  // An attack far below the defence does the least damage, 5.
  SetDefence(40);
  ProjectileRecord p = Shot(INT32_MIN);
  robot_->CheckBombCrash(&p);
  EXPECT_EQ(context_->headEnergy, 99);
  EXPECT_EQ(context_->bodyEnergy, 98);

  // A shield hit by the largest attack breaks.
  Refit();
  Equip(kItemShield, 0, 40);
  p = Shot(INT32_MAX);
  robot_->CheckBombCrash(&p);
  EXPECT_EQ(Slot(kSlotLeftWeapon), nullptr);

  // A part energy at the bottom of the range is spent, not turned into a full one.
  Refit();
  context_->headEnergy = INT32_MIN;
  g.partExpired = 0;
  p = Shot(20);
  robot_->CheckBombCrash(&p);
  EXPECT_EQ(context_->headEnergy, 0);
  EXPECT_EQ(g.partExpired, 1);
}

// The largest attack throws the robot to the map's edge, and without a map
// its place stays in the range that the sums over it rely on; a blast from
// the far end of the range pushes it away from the blast.
TEST_F(RobotCombatTest, KnockbacksFromTheLimitsOfTheRange) {
  Refit(INT32_MAX);
  Idle();                                // starts the movement clock
  ProjectileRecord p = Shot(INT32_MAX);  // direction 18: thrown west
  robot_->CheckBombCrash(&p);
  ASSERT_GT(context_->bodyEnergy, 0);
  Idle(1000);
  EXPECT_EQ(robot_->Location().x, 0);
  robot_->SetMapInfo(nullptr, nullptr, nullptr);
  robot_->SetLocation({500, 500});
  p = Shot(INT32_MAX);
  robot_->CheckBombCrash(&p);
  Idle(1000);
  EXPECT_EQ(robot_->Location().x, -robot::CPlayerRobot::kPositionLimit);
  Idle(1000);
  EXPECT_EQ(robot_->Location().x, -robot::CPlayerRobot::kPositionLimit);

  robot_->SetLocation({500, 500});
  robot_->SetVelocity(0, 0);
  robot_->CheckBombCrashNuclear(3, 700, INT32_MIN, 500);
  EXPECT_NEAR(robot_->VelocityX(), 0.015 * 10, 1e-9);  // east, away from the blast
}

TEST_F(RobotCombatTest, DefeatIsReportedOnce) {
  context_->bodyEnergy = 1;
  robot_->Own()->points = 25;
  ProjectileRecord p = Shot(200);
  robot_->CheckBombCrash(&p);
  EXPECT_EQ(context_->bodyEnergy, kBodyDestroyedReported);
  ASSERT_FALSE(g.frames.empty());
  EXPECT_EQ(g.frames.back()[2], 0x0B);
  EXPECT_EQ(common::LoadU32(&g.frames.back()[11]), static_cast<DWORD>(-5));
  g.frames.clear();
  p = Shot(200);
  robot_->CheckBombCrash(&p);
  EXPECT_TRUE(g.frames.empty());
}

TEST_F(RobotCombatTest, NoHitsBeforeTheBodyArrivesAfterQuitOrFromAllies) {
  ProjectileRecord p = Shot(50);
  g.ally = 1;
  robot_->CheckBombCrash(&p);
  EXPECT_EQ(p.hit, 0);
  g.ally = 0;
  context_->quitRequested = 1;
  robot_->CheckBombCrash(&p);
  EXPECT_EQ(p.hit, 0);
  context_->quitRequested = 0;
  robot_->CheckBombCrash(nullptr);
  robot_->CheckSwordCrash(nullptr);

  // Before the body part arrives bodyEnergy is 0: a hit must not be a defeat.
  delete context_->equippedParts[kSlotBody];
  context_->equippedParts[kSlotBody] = nullptr;
  context_->bodyEnergy = 0;
  g.frames.clear();
  p = Shot(50);
  robot_->CheckBombCrash(&p);
  EXPECT_EQ(context_->bodyEnergy, 0);
  EXPECT_TRUE(g.frames.empty());
}

TEST_F(RobotCombatTest, ProjectileOverlapTakesTheProjectileBoxFirst) {
  struct Case {
    std::int32_t x, y, w, h;
    bool hit;
  };
  const Case cases[] = {
      {596, 520, 10, 10, true},  // touching the right edge
      {597, 520, 10, 10, false},
      {480, 480, 200, 200, false},  // strictly containing the robot
      {450, 450, 60, 60, true},
  };
  for (const Case& c : cases) {
    sprite_.width = c.w;
    sprite_.height = c.h;
    ProjectileRecord p = Shot(1, c.x, c.y);
    robot_->CheckBombCrash(&p);
    EXPECT_EQ(p.hit == 1, c.hit) << c.x << "," << c.y;
  }
}

TEST_F(RobotCombatTest, HitFlashFadesOverTheNextPassesAndNoFireCellsCostNothing) {
  CellAt(15, 15).bytes[1] = 0x80;  // no-fire cell under the robot's blocking test
  robot_->SetLocation({15 * 32 - 23, 15 * 32 - 23});
  Idle();
  ProjectileRecord p = Shot(64, 15 * 32, 15 * 32);
  robot_->CheckBombCrash(&p);
  EXPECT_EQ(p.hit, 1);
  EXPECT_EQ(context_->bodyEnergy, 100);
  EXPECT_EQ(g.shakes, std::vector<int>{0});
  EXPECT_EQ(g.sounds, std::vector<int>{406});
  Idle();
  EXPECT_EQ(g.fades, (std::vector<std::vector<int>>{{100, 30, -40}}));
  for (int i = 0; i < 14; ++i) Idle();
  EXPECT_EQ(g.fades.size(), 14u);
  EXPECT_EQ(g.paletteResets, 1);
}

TEST_F(RobotCombatTest, BlastDamageShiftsBySixForShake) {
  Refit(100000);
  robot_->CheckBombCrashNuclear(3, 700, 0, 500);
  robot_->CheckBombCrashNuclear(3, 704, 0, 500);
  EXPECT_EQ(g.shakes, (std::vector<int>{10, 10}));
  EXPECT_EQ(context_->lastAttackerId, 3u);
}

TEST_F(RobotCombatTest, SwordHitsBySideAndFindsItsTarget) {
  ProjectileRecord blow{};
  blow.ownerId = 44;
  blow.damage = 20;
  UserRecord attacker{};
  attacker.id = 44;
  attacker.swordAttack = &blow;
  attacker.x = 500 - 110;  // its sword box to the right ends at 500 + 10
  attacker.y = 500;
  attacker.turnFrame = 0;
  EXPECT_EQ(robot_->CheckSwordCrash(&attacker), 1);
  attacker.turnFrame = 10;
  EXPECT_EQ(robot_->CheckSwordCrash(&attacker), 0);
  attacker.turnFrame = 5;
  EXPECT_EQ(robot_->CheckSwordCrash(&attacker), 0);

  // The own sword facing right searches the three cells to the right.
  MapCellNode monster{0xFF300001u, nullptr};
  MapCellNode self{5, &monster};
  robot_->SetLocation({3 * 32, 3 * 32});
  robot_->Own()->turnFrame = 0;
  states_[4 * mapCells_ + 6].first = &self;
  EXPECT_EQ(robot_->CheckSwordCrashOtherUser(), 0xFF300001u);
  robot_->Own()->turnFrame = 10;
  EXPECT_EQ(robot_->CheckSwordCrashOtherUser(), 0u);
  states_[4 * mapCells_ + 6].first = nullptr;
}

}  // namespace
}  // namespace robot_test
