// The five species through their real entries: directions, obstacles,
// walking, wounds, the slots, the kill points, the server's frames and the
// defeat frame.
#include <algorithm>
#include <array>
#include <limits>

#include "MonsterFixture.h"

namespace monsters_test {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

constexpr std::uint32_t Coyote(int slot) { return MobIdOf(kMobCoyote, slot); }

// First upload numbers of the species' animations (their load order).
constexpr int kCoyoteWoundRight = 14, kCoyoteDeathRight = 26;

class SpeciesTest : public MonsterTest {
 protected:
  // A projectile of `owner` at (x, y) doing `damage`.
  static ProjectileRecord Shot(std::int32_t x, std::int32_t y, std::int32_t damage, std::uint32_t owner = 5) {
    ProjectileRecord p{};
    p.ownerId = owner;
    p.x = x;
    p.y = y;
    p.damage = damage;
    return p;
  }
  std::int32_t Hit(std::uint32_t id, std::int32_t x, std::int32_t y, std::int32_t damage,
                   std::uint32_t owner = 5) {
    ProjectileRecord p = Shot(x, y, damage, owner);
    return mob_.getDamage(&p, id, attacker_);
  }
  // Runs frames for `ms` of the test clock.
  void Run(DWORD ms, DWORD frameMs = 34) {
    for (DWORD t = 0; t < ms; t += frameMs) Frame(frameMs);
  }

  // Four monsters made at cell x 5, rows 6, 12, 18 and 24, chasing `chase_`.
  void MakeColumnOfFour() {
    column_ = {Request(5, 6), Request(5, 12), Request(5, 18), Request(5, 24)};
    for (const MobSpawnRequest& r : column_) mob_.createMob(&r, chase_);
  }
  // Ends and unloads the species, for the next case of a table.
  void Unload() {
    mob_.destroy();
    mob_ = {};
    plat::FreeLibrary(species_);
    species_ = nullptr;
  }

  std::int32_t attacker_[2] = {1000, 1000};
  std::int32_t chase_[2] = {0, 0};
  std::vector<MobSpawnRequest> column_;
};

// ---- Local play -------------------------------------------------------------------------------

TEST_F(SpeciesTest, ShotsLeaveInTheDirectionOfTheChaseTarget) {
  struct Case {
    int dx, dy, direction;
  };
  // Directions grow clockwise from right; the table rounds to tens, halves up.
  const Case cases[] = {
      {200, 0, 0},     {0, 200, 9},      {-200, 0, 18},   {0, -200, 27},   {100, 100, 5},
      {-100, 100, 13}, {-100, -100, 23}, {100, -100, 31}, {100, 99, 4},    {100, 8, 0},
      {100, 9, 1},     {20, 200, 9},     {200, -18, 35},  {-20, -200, 27},
  };
  Start("Coyote", 1);
  // No block map: every cell counts as blocked, so the monster stays put.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    mob_.destroy();
    mob_.initialize(&context_, main_, neighbours_);
    mob_.setMapInfo(&header_, cells_, states_);
    mob_.setPlayMode(1);
    n_->shots = 0;
    const MobSpawnRequest request = Request(10, 10);
    chase_[0] = 320 + c.dx;
    chase_[1] = 320 + c.dy;
    mob_.createMob(&request, chase_);
    Run(3000);
    ASSERT_GE(n_->shots, 2);
    // The first shot leaves before the first chase step has turned it.
    const MobFireRecord& last = n_->shotList[std::min(n_->shots, 64) - 1];
    EXPECT_EQ(last.direction, c.direction);
    EXPECT_EQ(last.damage, 150);
    EXPECT_EQ(last.x, 320);
  }
}

TEST_F(SpeciesTest, AMonsterGoesRoundBlockedCellsAndOnWhenTheWayClears) {
  struct Case {
    const char* name;
    int targetX, targetY;
    bool wall;  // cell columns 8 to 20 blocked
    bool movesRight, movesUp;
  };
  const Case cases[] = {
      {"free way", 1600, 320, false, true, false},
      {"wall ahead", 1600, 320, true, false, false},
      {"wall ahead, target down right: it backs away up", 1600, 1200, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start("Xauhqui", 1);
    std::fill(blocks_.begin(), blocks_.end(), 0);
    if (c.wall)
      for (int y = 0; y < kMapCells; ++y)
        for (int x = 8; x <= 20; ++x) blocks_[y * kMapCells + x] = 1;
    FreeMap();
    const MobSpawnRequest request = Request(5, 10);
    chase_[0] = c.targetX;
    chase_[1] = c.targetY;
    mob_.createMob(&request, chase_);
    Run(5000);
    EXPECT_EQ(At(1).x > 160 + 100, c.movesRight);
    EXPECT_LT(At(1).x, c.wall ? 256 : 2048);
    EXPECT_EQ(At(1).y < 320 - 50, c.movesUp);
    if (c.wall && !c.movesUp) {
      // Cleared, the monster goes on towards its target.
      std::fill(blocks_.begin(), blocks_.end(), 0);
      Run(5000);
      EXPECT_GT(At(1).x, 600);
    }
    Unload();
  }
}

TEST_F(SpeciesTest, AMonsterKeepsItsNextPointInsideItsRoamingAreaWhenConfined) {
  for (BYTE confine : {0, 1}) {
    SCOPED_TRACE(static_cast<int>(confine));
    Start("Xauhqui", 1);
    FreeMap();
    const MobSpawnRequest request = Request(5, 10, 0, 0, 0, confine, RegionArea{2, 2, 12, 20});
    chase_[0] = 1600;
    chase_[1] = 320;
    mob_.createMob(&request, chase_);
    Run(6000);
    if (confine) EXPECT_LE(At(1).x, 12 * 32);
    else EXPECT_GT(At(1).x, 12 * 32 + 40);
    Unload();
  }
}

// Spawns take base × 0.7, 0.9, 1.0 and 1.1 in turn, the factors as 32-bit
// floats: only those four speed indices move, so a monster given another
// index (112 for 0.7 rounded in float) stays where it was made.
TEST_F(SpeciesTest, SpawnsTakeTheFourSpeedIndicesInTurn) {
  struct Case {
    const char* species;
    std::array<int, 4> indices;
  };
  const Case cases[] = {{"Xauhqui", {111, 143, 160, 176}}, {"Rumany", {118, 152, 170, 187}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.species);
    std::vector<float> speeds(256, 0.0f);
    for (int index : c.indices) speeds[static_cast<std::size_t>(index)] = 0.2f;
    WriteSpeedTable(speeds);
    Start(c.species, 1);
    FreeMap();
    chase_[0] = 1600;
    chase_[1] = 320;
    MakeColumnOfFour();
    Run(3000);
    for (int slot = 1; slot <= 4; ++slot) EXPECT_GT(At(slot).x, 160 + 100) << "the monster of slot " << slot;
    Unload();
  }
}

// A Coyote or Koshare with 20 per cent of its hit points left flees: it
// runs away from its chase target (the attacker, 150 pixels to its left)
// and makes no attack, neither a shot nor a strike, while it flees.
TEST_F(SpeciesTest, AWeakCoyoteOrKoshareRunsFromItsTargetWithoutAttacking) {
  struct Case {
    const char* species;
    BYTE code;
    std::int32_t damage;  // leaves 20 per cent
  };
  const Case cases[] = {{"Coyote", kMobCoyote, 3200}, {"Koshare", kMobKoshare, 1600}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.species);
    Start(c.species, 1);
    FreeMap();
    n_->robotHit = 1;
    const MobSpawnRequest request = Request(10, 10);
    chase_[0] = 320 - 150;
    chase_[1] = 320;
    mob_.createMob(&request, chase_);
    attacker_[0] = 320 - 150;
    attacker_[1] = 320;
    EXPECT_EQ(Hit(MobIdOf(c.code, 1), 325, 325, c.damage), 0);
    n_->shots = n_->strikes = 0;
    Run(4000);
    EXPECT_GT(At(1).x, 320 + 100) << "away from the target on its left";
    EXPECT_EQ(n_->shots, 0);
    EXPECT_EQ(n_->strikes, 0);
    Unload();
  }
}

// In local play a Koshare queues its attack sound after each of its shots.
TEST_F(SpeciesTest, AKoshareSoundsItsAttackAfterEachShot) {
  Start("Koshare", 1);
  const MobSpawnRequest request = Request(10, 10);
  chase_[0] = 320 + 300;
  chase_[1] = 320;
  mob_.createMob(&request, chase_);
  Run(5000);  // no block map: it stays and shoots from 300 pixels
  ASSERT_GT(n_->shots, 0);
  const std::vector<int> sounds = Sounds();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 504), n_->shots);
}

// The close attacks in local play. A monster sets its next point a
// behaviour step's worth of its speed ahead and makes its contact test only
// at that step: at 0.1 pixels a millisecond it comes to rest on the robot.
// Eight monsters start about 320 pixels from a robot that stands still, on
// its sides and corners, and each must come onto its box and strike it.
TEST_F(SpeciesTest, XauhquisAndRumanysCloseOnAStillRobotAndStrikeIt) {
  struct Case {
    const char* species;
    BYTE code;
    bool explodes;  // a Rumany dies of its own hit; a Xauhqui queues its attack sound
  };
  const Case cases[] = {{"Xauhqui", kMobXauhqui, false}, {"Rumany", kMobRumany, true}};
  WriteSpeeds(0.1f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.species);
    Start(c.species, 1);
    FreeMap();
    n_->robotBox = 1;
    n_->hits = n_->hitterCount = 0;
    std::int32_t robot[2] = {n_->own.x, n_->own.y};
    const int cell = robot[0] / 32;
    const std::vector<MobSpawnRequest> requests = {Request(cell + 10, cell),    Request(cell - 10, cell),
                                                   Request(cell, cell + 10),    Request(cell, cell - 10),
                                                   Request(cell + 7, cell + 6), Request(cell - 7, cell - 5),
                                                   Request(cell - 6, cell + 7), Request(cell + 5, cell - 8)};
    for (const MobSpawnRequest& r : requests) mob_.createMob(&r, robot);
    // 30 seconds, the sounds counted second by second (the log holds 256).
    int attackSounds = 0, deathSounds = 0;
    for (int second = 0; second < 30; ++second) {
      n_->soundCount = 0;
      Run(1000);
      const std::vector<int> sounds = Sounds();
      attackSounds += static_cast<int>(std::count(sounds.begin(), sounds.end(), 516));
      deathSounds += static_cast<int>(std::count(sounds.begin(), sounds.end(), 515));
    }
    const std::vector<std::uint32_t> hitters(n_->hitters, n_->hitters + n_->hitterCount);
    for (int slot = 1; slot <= 8; ++slot)
      EXPECT_THAT(hitters, testing::Contains(MobIdOf(c.code, slot))) << "the monster of slot " << slot;
    if (c.explodes) {
      EXPECT_EQ(Living(), 0);
      EXPECT_EQ(n_->hits, 8);
      EXPECT_EQ(deathSounds, 8);
    } else {
      EXPECT_EQ(Living(), 8);
      EXPECT_EQ(attackSounds, n_->hits) << "its attack sound at every hit";
    }
    Unload();
  }
}

// ---- Walking, wounds ----------------------------------------------------------------------

TEST_F(SpeciesTest, TheWalkStepsTowardsTheNextPointByTheSpeciesTables) {
  struct Case {
    const char* species;
    int targetX, targetY;
    std::array<int, 6> x, y;  // after each walk step
  };
  const Case cases[] = {
      {"Coyote", 400, 150, {115, 133, 144, 150, 154, 169}, {107, 116, 121, 124, 126, 133}},
      {"Xauhqui", 400, 150, {130, 166, 188, 200, 208, 238}, {114, 132, 142, 148, 148, 148}},
      // It stops short of the point by at most one step.
      {"Coyote", 130, 100, {115, 115, 126, 126, 126, 126}, {100, 100, 100, 100, 100, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.species);
    Start(c.species, 0);
    const std::uint32_t id = MobIdOf(std::string(c.species) == "Coyote" ? kMobCoyote : kMobXauhqui, 1);
    Deliver(Spawn(id, 100, 100));
    Deliver(Target(id, c.targetX, c.targetY, 0));
    for (std::size_t i = 0; i < c.x.size(); ++i) {
      Frame(51);  // the walk gate fires once a frame
      EXPECT_EQ(At(1).x, c.x[i]) << "step " << i;
      EXPECT_EQ(At(1).y, c.y[i]) << "step " << i;
    }
    Unload();
  }
}

// An attack stops the walk of a Coyote (ten animation steps of 100 ms) and
// of a Licue (one of 200 ms); a Xauhqui walks on while it attacks.
TEST_F(SpeciesTest, CoyotesAndLicuesStandWhileTheyAttack) {
  struct Case {
    const char* species;
    BYTE code;
    int standingFrames;  // frames of 51 ms (a walk step each) after the attack in which it stands
  };
  // Its last animation step comes in frame 20 (Coyote) or 4 (Licue); the
  // Coyote's behaviour step of frame 20 walks before the drawing counts it.
  const Case cases[] = {{"Coyote", kMobCoyote, 20}, {"Licue", kMobLicue, 3}, {"Xauhqui", kMobXauhqui, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.species);
    Start(c.species, 0);
    const std::uint32_t id = MobIdOf(c.code, 1);
    Deliver(Spawn(id, 320, 320));
    Deliver(Attack(id, 900, 320, 10, 0));
    int standing = 0;
    for (Frame(51); At(1).x == 320 && standing < 40; Frame(51)) ++standing;
    EXPECT_EQ(standing, c.standingFrames);
    Unload();
  }
}

TEST_F(SpeciesTest, AHitPlaysTheSpeciesWoundCycle) {
  struct Case {
    const char* species;
    BYTE code;
    std::vector<int> pictures;  // upload numbers drawn in the frames after the hit
  };
  const Case cases[] = {
      {"Coyote", kMobCoyote, {14, 14, 15, 15, 16, 16}},
      {"Koshare", kMobKoshare, {10, 10, 11, 11, 12, 12, 10, 10}},
      {"Licue", kMobLicue, {10, 10, 10, 10, 10, 11, 11, 11, 11, 11, 10, 10, 10, 10, 10}},
      {"Xauhqui", kMobXauhqui, {10, 10, 10, 10, 11, 12, 13, 13, 13, 13, 12, 11, 10, 10, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.species);
    Start(c.species, 0);
    Deliver(Spawn(MobIdOf(c.code, 1), 500, 500));
    EXPECT_EQ(Hit(MobIdOf(c.code, 1), 510, 510, 1), 0);
    ClearLog();
    for (std::size_t i = 0; i < c.pictures.size(); ++i) Frame();
    EXPECT_THAT(DrawnPictures(), ElementsAreArray(c.pictures));
    ClearLog();
    Frame();
    ASSERT_EQ(DrawnPictures().size(), 1u);
    EXPECT_LT(DrawnPictures()[0], 10) << "a walk picture once the wound has run";
    Unload();
  }
}

TEST_F(SpeciesTest, AWoundedRumanyStandsForItsWoundFramesWithoutAWoundAnimation) {
  Start("Rumany", 0);
  const std::uint32_t id = MobIdOf(kMobRumany, 1);
  Deliver(Spawn(id, 500, 500));
  // No hit test: the projectile lies far away.
  EXPECT_EQ(Hit(id, 0, 0, 10), 0);
  Deliver(Target(id, 500, 700, 0));
  for (int i = 0; i < 15; ++i) Frame();
  EXPECT_EQ(At(1).y, 500) << "no walk while wounded";
  for (int p : DrawnPictures()) EXPECT_TRUE(p < 6 || p >= 21) << p;  // walk or stand pictures only
  Frame();
  Frame();
  EXPECT_GT(At(1).y, 500);
}

TEST_F(SpeciesTest, TheCoyotesHitPointBarTurnsRedAtFortyPerCentAndItRecovers) {
  Start("Coyote", 1);
  const MobSpawnRequest request = Request(10, 10);
  mob_.createMob(&request, chase_);
  // The bar's pictures follow the species' 82 pictures: frame, green, yellow, red.
  auto fills = [&](int index) {
    int n = 0;
    for (const std::string& args : Calls("BlitDllSpriteToSpriteCopy"))
      n += args.rfind("0," + std::to_string(Surface(index)) + ",", 0) == 0;
    return n;
  };
  EXPECT_EQ(Hit(Coyote(1), 325, 325, 2360), 0);  // 1640 left: 41 per cent
  ClearLog();
  Run(300);
  EXPECT_GT(fills(84), 0);
  EXPECT_EQ(fills(83) + fills(85), 0);
  EXPECT_EQ(Hit(Coyote(1), 325, 325, 1), 0);  // 1639: 40 per cent
  ClearLog();
  Run(1000);
  EXPECT_GT(fills(85), 0) << "red over yellow, blinking";
  EXPECT_EQ(Hit(Coyote(1), 325, 325, 1639), 0) << "it has recovered some hit points";
}

// ---- Slots and kill points ----------------------------------------------------------------

TEST_F(SpeciesTest, TheKoshareHoldsNineAndASlotIsFreeOnlyAfterItsDeath) {
  Start("Koshare", 1);
  const MobSpawnRequest request = Request(10, 10);
  chase_[0] = chase_[1] = 0;
  for (int i = 0; i < 12; ++i) mob_.createMob(&request, chase_);
  EXPECT_EQ(Living(), 9);
  EXPECT_EQ(mob_.slots(), 10);
  EXPECT_EQ(Hit(MobIdOf(kMobKoshare, 3), 325, 325, 5000), 600);
  mob_.createMob(&request, chase_);
  EXPECT_EQ(Living(), 8) << "the dying monster's slot is not taken";
  Run(500);
  mob_.createMob(&request, chase_);
  EXPECT_EQ(Living(), 8);
  Run(600);  // eight animation steps of 100 ms have run
  mob_.createMob(&request, chase_);
  EXPECT_EQ(Living(), 9);
  ProjectileRecord probe = Shot(0, 0, 0);
  EXPECT_EQ(mob_.getDamage(&probe, MobIdOf(kMobKoshare, 3), attacker_), 0);
  EXPECT_EQ(probe.hit, 0) << "the shot missed: the new Koshare of slot 3 stands elsewhere";
}

TEST_F(SpeciesTest, AKillInLocalPlayGivesTheKillPointsOnceAndDropsTheItem) {
  struct Case {
    const char* species;
    BYTE code;
    std::int32_t hitPoints, killPoints;
    int hitSound, deathSound;
  };
  const Case cases[] = {
      {"Coyote", kMobCoyote, 4000, 2000, 502, 503}, {"Koshare", kMobKoshare, 2000, 600, 506, 507},
      {"Licue", kMobLicue, 150, 80, 511, 511},      {"Rumany", kMobRumany, 50, 30, 515, 515},
      {"Xauhqui", kMobXauhqui, 300, 90, 0, 519},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.species);
    Start(c.species, 1);
    n_->soundCount = 0;
    n_->drops = 0;
    const MobSpawnRequest request = Request(10, 10, 0, 2, 77);
    mob_.createMob(&request, chase_);
    const std::uint32_t id = MobIdOf(c.code, 1);
    EXPECT_EQ(Hit(id, 325, 325, c.hitPoints - 1), 0);
    EXPECT_EQ(Hit(id, 325, 325, 1), c.killPoints);
    EXPECT_EQ(Hit(id, 325, 325, 1000), 0) << "a dying monster gives nothing more";
    EXPECT_EQ(Living(), 0);
    ASSERT_EQ(n_->drops, 1);
    EXPECT_EQ(n_->dropList[0].kind, 2);
    EXPECT_EQ(n_->dropList[0].id, 77);
    EXPECT_EQ(n_->dropList[0].x, 320);
    std::vector<int> expected;
    if (c.code == kMobCoyote) expected.push_back(520);
    if (c.hitSound) expected.push_back(c.hitSound);
    expected.push_back(c.deathSound);
    EXPECT_THAT(Sounds(), ElementsAreArray(expected));
    Unload();
  }
}

TEST_F(SpeciesTest, ADeadMonsterRisesItsKillPointsAndItsSlotEmptiesAfterItsDeathFrames) {
  Start("Coyote", 1);
  const MobSpawnRequest request = Request(10, 10);
  mob_.createMob(&request, chase_);
  EXPECT_EQ(Hit(Coyote(1), 325, 325, 4000), 2000);
  ClearLog();
  Run(1200, 34);
  std::vector<int> deaths;
  for (int p : DrawnPictures()) deaths.push_back(p - kCoyoteDeathRight);
  deaths.erase(std::unique(deaths.begin(), deaths.end()), deaths.end());
  EXPECT_THAT(deaths, ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 9));
  const std::vector<std::string> texts = Calls("BlitDllDrawTextEx");
  ASSERT_FALSE(texts.empty());
  EXPECT_NE(texts.front().find("2000"), std::string::npos);
  ClearLog();
  Frame();
  EXPECT_THAT(Draws(), IsEmpty());
}

// ---- Server-directed play --------------------------------------------------------------------

TEST_F(SpeciesTest, ServerFramesPlaceMoveAttackAndRemoveAMonster) {
  Start("Coyote", 0);
  Deliver(Spawn(Coyote(2), 320, 320, 7));
  // The Coyote's block: 3 × 2 cells below its cell row.
  EXPECT_THAT(Cell(10, 11), ElementsAre(Coyote(2)));
  EXPECT_THAT(Cell(12, 12), ElementsAre(Coyote(2)));
  EXPECT_THAT(Cell(10, 10), IsEmpty());
  EXPECT_EQ(Listed(), 6);

  Deliver(Target(Coyote(2), 480, 320, 0));
  Run(600);
  EXPECT_GT(At(2).x, 400);
  EXPECT_THAT(Cell(10, 11), IsEmpty());
  EXPECT_THAT(Cell(At(2).x >> 5, 11), ElementsAre(Coyote(2)));
  EXPECT_EQ(Listed(), 6);

  Deliver(Attack(Coyote(2), At(2).x, 320, 300, 2));
  ASSERT_EQ(n_->shots, 1);
  EXPECT_EQ(n_->shotList[0].mobId, Coyote(2));
  EXPECT_EQ(n_->shotList[0].damage, 150);
  EXPECT_EQ(n_->shotList[0].speedIndex, 100);
  EXPECT_EQ(n_->shotList[0].range, 80);
  Run(600);
  EXPECT_GT(n_->strikes, 0) << "contact tests while attacking";
  EXPECT_EQ(n_->lastStrike.ownerId, Coyote(2));
  EXPECT_EQ(n_->lastStrike.damage, 300);
  EXPECT_EQ(n_->lastStrikeSurface, Surface(0));

  n_->soundCount = 0;
  Deliver(Remove(Coyote(2)));
  EXPECT_EQ(Listed(), 0);
  EXPECT_EQ(Living(), 0);
  EXPECT_THAT(Sounds(), ElementsAre(503));
  Run(1200);
  ClearLog();
  Frame();
  EXPECT_THAT(Draws(), IsEmpty());
  EXPECT_THAT(Calls("BlitDllDrawTextEx"), IsEmpty()) << "no kill points in server-directed play";
}

// A direction outside the 36 is refused alone: the monster walks to the
// frame's next point and keeps its direction (its next shot leaves that way).
TEST_F(SpeciesTest, ATargetWithADirectionOutsideTheThirtySixStillMovesTheMonster) {
  Start("Coyote", 0);
  for (BYTE direction : {36, 255}) {
    SCOPED_TRACE(static_cast<int>(direction));
    n_->shots = 0;
    Deliver(Spawn(Coyote(1), 320, 320));
    Deliver(Target(Coyote(1), 320, 320, 18));
    Deliver(Target(Coyote(1), 900, 320, direction));
    Frames(80, 51);
    EXPECT_GT(At(1).x, 880);
    Deliver(Attack(Coyote(1), At(1).x, 320, 10, 2));
    ASSERT_EQ(n_->shots, 1);
    EXPECT_EQ(n_->shotList[0].direction, 18);
  }
}

TEST_F(SpeciesTest, TheCoyotesAttackShowsItsAttackFramesForTenAnimationSteps) {
  Start("Coyote", 0);
  Deliver(Spawn(Coyote(1), 320, 320));
  Deliver(Attack(Coyote(1), 320, 320, 220, 0));
  ClearLog();
  for (int i = 0; i < 11; ++i) Frame(101);  // an animation step every frame
  std::vector<int> attack;
  for (int p : DrawnPictures()) attack.push_back(p - 58);  // "Coyote_Attack_Right" follows 58 pictures
  // Then the walk again, at frame 10 mod 7.
  EXPECT_THAT(attack, ElementsAre(0, 1, 2, 3, 4, 10, 11, 5, 6, 7, 3 - 58));
}

TEST_F(SpeciesTest, TurnsPlayTheTurnAnimationsOneFrameADrawnFrame) {
  struct Case {
    const char* species;
    BYTE code;
    std::vector<int> toLeft, toRight;  // upload numbers drawn
  };
  const Case cases[] = {
      // The Xauhqui plays its one turn animation forwards, then backwards.
      {"Xauhqui", kMobXauhqui, {36, 37, 38}, {38, 37, 36}},
      {"Licue", kMobLicue, {28, 29, 30, 31}, {32, 33, 34, 35}},
      // The Koshare's "Koshare_Turn_Right" (loaded first) turns it from left to right.
      {"Koshare", kMobKoshare, {37, 38, 39}, {34, 35, 36}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.species);
    Start(c.species, 0);
    const std::uint32_t id = MobIdOf(c.code, 1);
    Deliver(Spawn(id, 320, 320));
    for (auto [direction, expected] : {std::pair{18, c.toLeft}, std::pair{0, c.toRight}}) {
      Deliver(Target(id, 320, 320, static_cast<BYTE>(direction)));
      ClearLog();
      for (std::size_t i = 0; i < expected.size(); ++i) Frame(20);
      EXPECT_THAT(DrawnPictures(), ElementsAreArray(expected)) << "direction " << direction;
      // Then a walk picture of the new facing (five of each, right first).
      ClearLog();
      Frame(20);
      ASSERT_EQ(DrawnPictures().size(), 1u);
      EXPECT_EQ(DrawnPictures()[0] / 5, direction == 18 ? 1 : 0);
    }
    Unload();
  }
}

TEST_F(SpeciesTest, TheDefeatFrameCarriesTheIdFirstAndTheValueSecond) {
  Start("Coyote", 0);
  mob_.defeat(150, Coyote(5));
  const Bytes expected{0xF1, 0x0C, 0x50, 0x9E, 0xD9, 0x29, 0xFF, 0x96, 0x00, 0x00, 0x00, 0xF2};
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0], expected);

  // A hit in server-directed play reports the own projectile's damage and
  // leaves the monster to the server; another player's hit sends nothing.
  sent_.clear();
  Deliver(Spawn(Coyote(5), 320, 320));
  EXPECT_EQ(Hit(Coyote(5), 330, 330, 9000, 6), 0);
  EXPECT_THAT(sent_, IsEmpty());
  EXPECT_EQ(Hit(Coyote(5), 330, 330, 150, kOwnId), 0);
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0], expected);
  EXPECT_EQ(Living(), 1);
}

TEST_F(SpeciesTest, ARumanyTouchingTheRobotReportsItselfAtEveryBehaviourStep) {
  Start("Rumany", 0);
  n_->robotHit = 1;
  Deliver(Spawn(MobIdOf(kMobRumany, 1), 320, 320));
  Run(3100);
  ASSERT_EQ(sent_.size(), 3u);
  for (const Bytes& frame : sent_) EXPECT_EQ(common::LoadU32(frame.data() + 7), 0u);
  EXPECT_EQ(Living(), 1);
}

TEST_F(SpeciesTest, ASecondInitialisationIsReportedAndChangesNothing) {
  Start("Coyote", 0);
  Deliver(Spawn(Coyote(1), 320, 320));
  mob_.initialize(&context_, main_, neighbours_);
  EXPECT_THAT(boxes_, ElementsAre("CoyoteCreepDll.dll이 해제 되지 않았습니다."));
  EXPECT_EQ(Living(), 1);
  EXPECT_STREQ(mob_.name(), "Coyote");
}

// ---- Mended faults ---------------------------------------------------------------------------

TEST_F(SpeciesTest, ASpawnOnALiveSlotLeavesTheCellsOfItsOldPlace) {
  Start("Coyote", 0);
  Deliver(Spawn(Coyote(4), 320, 320));
  Deliver(Spawn(Coyote(4), 960, 960));
  EXPECT_EQ(Listed(), 6);
  EXPECT_THAT(Cell(10, 11), IsEmpty());
  EXPECT_THAT(Cell(30, 31), ElementsAre(Coyote(4)));
  Deliver(Remove(Coyote(4)));
  EXPECT_EQ(Listed(), 0);
}

TEST_F(SpeciesTest, AReusedSlotStartsWithoutTheWoundAttackOrTurnOfItsLastMonster) {
  Start("Coyote", 0);
  Deliver(Spawn(Coyote(1), 320, 320));
  Deliver(Attack(Coyote(1), 320, 320, 100, 0));
  EXPECT_EQ(Hit(Coyote(1), 330, 330, 1), 0);
  Deliver(Target(Coyote(1), 320, 320, 18));  // about to turn left
  Deliver(Remove(Coyote(1)));
  Run(1500);
  Deliver(Spawn(Coyote(1), 320, 320));
  n_->strikes = 0;
  ClearLog();
  Frame();
  ASSERT_EQ(DrawnPictures().size(), 1u);
  EXPECT_EQ(DrawnPictures()[0], 0) << "the first walk picture, facing right";
  Run(1100);
  EXPECT_EQ(n_->strikes, 0) << "no attack left over";
}

TEST_F(SpeciesTest, SlotZeroIsNeverAMonster) {
  Start("Coyote", 0);
  Deliver(Spawn(Coyote(0), 320, 320));
  EXPECT_EQ(Listed(), 0);
  EXPECT_EQ(Living(), 0);
  ClearLog();
  Frame();
  EXPECT_THAT(Draws(), IsEmpty());
  EXPECT_EQ(Hit(Coyote(0), 330, 330, 100, kOwnId), 0);
  EXPECT_THAT(sent_, IsEmpty());
  EXPECT_EQ(mob_.position(Coyote(0)).x, 0);

  // Local play never fills it either.
  mob_.setPlayMode(1);
  const MobSpawnRequest request = Request(10, 10);
  mob_.createMob(&request, chase_);
  EXPECT_EQ(mob_.positions()[0].x, 0);
  EXPECT_EQ(At(1).x, 320);
}

// A damaged speed table (every speed from byte 24 on no number, infinite or
// absurd): the speeds are refused with the table's box, once, and the
// monsters stay where they were made instead of leaping off the map.
TEST_F(SpeciesTest, ADamagedSpeedTableIsRefusedOnceAndMovesNoMonster) {
  struct Case {
    const char* name;
    float speed;
  };
  const Case cases[] = {{"no number", std::numeric_limits<float>::quiet_NaN()},
                        {"infinite", std::numeric_limits<float>::infinity()},
                        {"1e30", 1e30f},
                        {"below 0", -1e30f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteSpeeds(c.speed);
    boxes_.clear();
    Start("Xauhqui", 1);
    FreeMap();
    chase_[0] = 1600;
    chase_[1] = 1200;
    MakeColumnOfFour();
    Run(3000);
    EXPECT_THAT(boxes_, ElementsAre("con file을 로드할수 없습니다"));
    for (int slot = 1; slot <= 4; ++slot) {
      EXPECT_EQ(At(slot).x, 160) << "the monster of slot " << slot;
      EXPECT_EQ(At(slot).y, column_[static_cast<std::size_t>(slot - 1)].cellY * 32)
          << "the monster of slot " << slot;
    }
    Unload();
  }
}

TEST_F(SpeciesTest, ShortFramesAndValuesOutOfRangeAreDropped) {
  Start("Coyote", 0);
  Deliver(Spawn(Coyote(1), 320, 320));
  auto cut = [](Bytes frame, std::size_t drop) {
    frame.erase(frame.end() - 1 - static_cast<std::ptrdiff_t>(drop), frame.end() - 1);
    frame[1] = static_cast<BYTE>(frame.size());
    return frame;
  };
  struct Case {
    const char* name;
    Bytes frame;
  };
  const Case cases[] = {
      {"spawn without its speed", cut(Spawn(Coyote(2), 640, 640), 1)},
      {"remove without its id", cut(Remove(Coyote(1)), 1)},
      {"target without its direction", cut(Target(Coyote(1), 900, 320, 0), 2)},
      {"attack without its type", cut(Attack(Coyote(1), 900, 320, 10, 2), 5)},
      {"slot 50 of 50", Spawn(Coyote(50), 640, 640)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Deliver(c.frame);
    Frames(10, 51);
    EXPECT_EQ(Living(), 1);
    EXPECT_EQ(Listed(), 6);
    EXPECT_EQ(At(1).x, 320);
    EXPECT_EQ(n_->shots, 0);
  }
}

}  // namespace
}  // namespace monsters_test
