// Directions, turning, arrow keys, booster, and movement over the map's cells.
#include "Directions.h"
#include "RobotFixture.h"

namespace robot_test {
namespace {

TEST(RobotDirections, TurnStepsAndWraps) {
  struct Case {
    int from, target, expected;
  };
  const Case cases[] = {{35, 0, 0}, {0, 35, 35}, {5, 7, 7}, {5, 9, 6}, {20, 2, 21}, {9, 9, 9}};
  for (const Case& c : cases) {
    EXPECT_EQ(robot::TurnToward(static_cast<std::int8_t>(c.from), static_cast<std::int8_t>(c.target)),
              c.expected)
        << c.from << "->" << c.target;
  }
}

TEST(RobotDirections, UnitVectorsAreCutToTwoDecimals) {
  EXPECT_DOUBLE_EQ(robot::DirectionX(0), -1.0);
  EXPECT_DOUBLE_EQ(robot::DirectionY(9), -1.0);
  EXPECT_DOUBLE_EQ(robot::DirectionX(3), -0.86);
  EXPECT_DOUBLE_EQ(robot::DirectionY(3), -0.5);
  EXPECT_DOUBLE_EQ(robot::DirectionX(18), 1.0);
  // A direction from a cell byte or the server outside 0..35 has no vector.
  EXPECT_DOUBLE_EQ(robot::DirectionX(40), 0.0);
  EXPECT_DOUBLE_EQ(robot::DirectionY(-1), 0.0);
}

TEST_F(RobotTest, InitialisationPlacesTheRobotAndResetsTheContext) {
  EXPECT_EQ(robot_->ScreenLocation().x, 352);
  EXPECT_EQ(robot_->ScreenLocation().y, 252);
  EXPECT_STREQ(robot_->Own()->name, "pilot-numb");
  EXPECT_EQ(context_->headEnergyMax, 2);
  EXPECT_EQ(context_->boosterCapacity, 2);
  EXPECT_EQ(context_->selectedWeaponSlot, kWeaponSlotNone);
  robot_->SetLocation({1000, 2000});
  EXPECT_EQ(robot_->CenterLocation().x, 1024);
  EXPECT_EQ(robot_->CenterLocation().y, 2024);
}

TEST_F(RobotTest, TurnsTowardTheCursorOneStepPerTenMilliseconds) {
  g.cursor = {391, 294 + 100};  // straight below the aim origin
  robot_->Own()->direction = 5;
  Idle(10);
  EXPECT_EQ(robot_->Own()->direction, 6);
  EXPECT_EQ(robot_->Own()->facing, 9);
  Idle(5);
  EXPECT_EQ(robot_->Own()->direction, 6);
  Idle(5);
  EXPECT_EQ(robot_->Own()->direction, 7);
}

TEST_F(RobotTest, ArrowKeysAccelerateUpToTheLimitAndDecay) {
  robot_->SetVelocity(0, 0);
  g.keys = {VK_RIGHT};
  Idle();
  EXPECT_NEAR(robot_->VelocityX(), 0.015 - 0.0005, 1e-12);
  // A speed above the limit is not cut by the key, only decays.
  robot_->SetVelocity(0.4, 0);
  Idle();
  EXPECT_NEAR(robot_->VelocityX(), 0.4 - 0.0005, 1e-12);
  g.keys.clear();
  robot_->SetVelocity(-0.0002, 0);
  Idle();
  EXPECT_NEAR(robot_->VelocityX(), 0.0003, 1e-12);
}

// The limit holds a key back only in its own direction: the opposite key
// brakes at any speed, before the decay.
TEST_F(RobotTest, TheOppositeArrowKeyBrakesAboveTheLimit) {
  struct Case {
    int key;
    double vx, vy, expectedX, expectedY;
  };
  const Case cases[] = {
      {VK_LEFT, 0.4, 0, 0.3845, 0},     {VK_RIGHT, -0.4, 0, -0.3845, 0}, {VK_UP, 0, 0.4, 0, 0.3845},
      {VK_DOWN, 0, -0.4, 0, -0.3845},   {VK_LEFT, -0.4, 0, -0.3995, 0},  {VK_DOWN, 0, 0.4, 0, 0.3995},
      {VK_LEFT, -0.095, 0, -0.0945, 0},  // a step past the limit in its own direction is taken back
  };
  for (const Case& c : cases) {
    g.keys = {c.key};
    robot_->SetVelocity(c.vx, c.vy);
    Idle();
    EXPECT_NEAR(robot_->VelocityX(), c.expectedX, 1e-12) << c.key << " " << c.vx;
    EXPECT_NEAR(robot_->VelocityY(), c.expectedY, 1e-12) << c.key << " " << c.vy;
  }
}

TEST_F(RobotTest, MovesWithTheClockAndReportsItsPosition) {
  context_->bodyEnergy = 100;
  robot_->SetLocation({64, 64});
  Idle();  // the first pass starts the movement clock
  robot_->SetVelocity(0.1, 0);
  Idle(200);
  EXPECT_EQ(robot_->Location().x, 64 + 19);  // 200 ms at 0.0995 px/ms, truncated
  ASSERT_FALSE(g.frames.empty());
  const Bytes expected{0xF1, 10, 0x04, 83, 0, 64, 0, 0, 0, 0xF2};
  EXPECT_EQ(g.frames.back(), expected);
}

TEST_F(RobotTest, NothingMovesWhileDestroyedOrAfterALongPause) {
  robot_->SetLocation({64, 64});
  Idle();
  robot_->SetVelocity(0.1, 0);
  Idle();
  EXPECT_EQ(robot_->Location().x, 64);  // bodyEnergy 0: no movement
  context_->bodyEnergy = 100;
  Idle(1001);
  EXPECT_EQ(robot_->Location().x, 64);
}

// A wall column at x = 5: byte 0 rule + solid, byte 1 top bits 01.
TEST_F(RobotTest, BouncesOffAWall) {
  context_->bodyEnergy = 100;
  for (int y = 0; y < kMapSize; ++y) CellAt(5, y) = MapCell{{0xC0, 0x40, 0, 0, 0, 0}};
  robot_->SetLocation({5 * 32 - 33, 64});
  robot_->SetVelocity(0, 0);
  Idle();
  robot_->SetVelocity(0.2, 0);
  Idle(100);  // x + 23 reaches column 5
  EXPECT_EQ(robot_->Location().x, 5 * 32 - 24);
  EXPECT_NEAR(robot_->VelocityX(), -0.6 * (0.2 - 0.0005), 1e-9);
}

TEST_F(RobotTest, PushAndFrictionCells) {
  context_->bodyEnergy = 100;
  robot_->SetLocation({64, 64});
  Idle();
  // Push toward direction 0 (east) on cell (3, 2); friction class 2 (c = 0.03) on (3, 3).
  CellAt(3, 2) = MapCell{{0xA0, 0, 0, 0, 0, 0}};
  robot_->SetVelocity(0.05, 0);
  Idle(200);
  EXPECT_NEAR(robot_->VelocityX(), 0.05 - 0.0005 + 0.1, 1e-9);

  // Friction class 2 (c = 0.03) on (3, 3): speeds beyond c lose c, smaller
  // ones creep at 0.05, and a robot at rest stays at rest.
  struct Case {
    double v, expected;
  };
  const Case cases[] = {{0.1005, 0.07}, {0.0105, 0.05}, {-0.0105, -0.05}, {-0.1005, -0.07}, {0.0, 0.0}};
  CellAt(3, 2) = MapCell{};
  CellAt(3, 3) = MapCell{{0x90, 0, 0x20, 0, 0, 0}};
  for (const Case& c : cases) {
    robot_->SetLocation({73, 51});
    robot_->SetVelocity(0, 0);
    Idle();
    robot_->SetLocation({73, 83});
    robot_->SetVelocity(0, c.v);
    Idle();
    EXPECT_NEAR(robot_->VelocityY(), c.expected, 1e-9) << c.v;
  }
}

// Friction at the edges of its rule: a robot at rest (within one decay step
// of 0) stays at rest, a speed of exactly the cell's value stops rather than
// doubling, and only along the axis by which the robot entered the cell does
// a slow speed creep on; along the other it stops.
TEST(RobotFriction, RestStaysAtRestTheCellsValueStopsAndOnlyTheEntryCreeps) {
  const double c = 0.03;
  struct Case {
    double v;
    bool entering;
    double expected;
  } cases[] = {{0.0, true, 0.0},      {0.0004, true, 0.0}, {-0.0004, true, 0.0}, {c, true, 0.0},
               {-c, true, 0.0},       {2 * c, true, c},    {-2 * c, true, -c},   {c / 2, true, 0.05},
               {-c / 2, true, -0.05}, {c / 2, false, 0.0}, {-c / 2, false, 0.0}, {2 * c, false, c},
               {-2 * c, false, -c},   {0.0004, false, 0.0}};
  for (const Case& k : cases)
    EXPECT_DOUBLE_EQ(robot::Friction(k.v, c, k.entering), k.expected) << k.v << " " << k.entering;
}

// A robot on a floor of friction cells (class 3, as the game's maps lay
// them) comes to rest after a walk, whatever the keys and the frame rate,
// and stays where it is put.
struct Walk {
  std::set<int> keys;
  int holdMs, passMs, offset;
};
void PrintTo(const Walk& w, std::ostream* os) {
  *os << w.keys.size() << " keys for " << w.holdMs << " ms, a pass every " << w.passMs << " ms, from +"
      << w.offset;
}

class RobotOnAFloorTest : public RobotTest, public ::testing::WithParamInterface<Walk> {
 protected:
  int MapCells() const override { return 96; }
};

TEST_P(RobotOnAFloorTest, ComesToRestAfterAWalk) {
  const Walk& walk = GetParam();
  context_->bodyEnergy = 100;
  for (int y = 0; y < MapCells(); ++y)
    for (int x = 0; x < MapCells(); ++x) CellAt(x, y) = MapCell{{0x90, 0, 0x30, 0, 0, 0}};
  robot_->SetLocation({48 * 32 + walk.offset, 48 * 32 + walk.offset / 2});
  Idle();
  auto run = [&](int ms) {
    for (int t = 0; t < ms; t += walk.passMs) Idle(static_cast<DWORD>(walk.passMs));
  };
  run(1500);  // the robot floats up a little as it starts
  g.keys = walk.keys;
  run(walk.holdMs);
  g.keys.clear();
  run(10000);
  const POINT rest = robot_->Location();
  run(20000);
  EXPECT_EQ(robot_->Location().x, rest.x);
  EXPECT_EQ(robot_->Location().y, rest.y);
  // Put on another cell (a zone move), it stays there.
  robot_->SetLocation({20 * 32 + 5, 20 * 32 + 5});
  run(5000);
  EXPECT_EQ(robot_->Location().x, 20 * 32 + 5);
  EXPECT_EQ(robot_->Location().y, 20 * 32 + 5);
}

INSTANTIATE_TEST_SUITE_P(Walks, RobotOnAFloorTest,
                         ::testing::Values(Walk{{VK_LEFT}, 550, 50, 12}, Walk{{VK_LEFT}, 1600, 17, 6},
                                           Walk{{VK_LEFT}, 2300, 50, 9},
                                           Walk{{VK_RIGHT, VK_DOWN}, 900, 33, 0}, Walk{{VK_UP}, 1250, 16, 21},
                                           Walk{{VK_LEFT}, 1600, 10, 27}));

TEST_F(RobotTest, GateCellAsksForAZoneMove) {
  context_->bodyEnergy = 100;
  robot_->SetLocation({64, 64});
  Idle();
  CellAt(3, 2) = MapCell{{0x88, 0x02, 0x30, 0, 7, 9}};
  robot_->SetVelocity(0.05, 0);
  Idle(200);
  ASSERT_EQ(g.zoneMoves.size(), 1u);
  EXPECT_EQ(g.zoneMoves[0], (std::vector<int>{2, 3, 18, 14}));
}

// The robot's box stays on the map: a speed that would carry it past an
// edge is spent there, and it goes on from the edge.
TEST_F(RobotTest, StaysWithinTheMapsEdges) {
  context_->bodyEnergy = 100;
  const int edge = kMapSize * 32 - robot::CPlayerRobot::kSize;
  robot_->SetLocation({edge - 8, edge - 8});
  Idle();
  robot_->SetVelocity(0.3, 0.3);
  for (int i = 0; i < 10; ++i) Idle(100);
  EXPECT_EQ(robot_->Location().x, edge);
  EXPECT_EQ(robot_->Location().y, edge);
  EXPECT_EQ(robot_->VelocityX(), 0);
  EXPECT_EQ(robot_->VelocityY(), 0);
  // Its block covers the map's last cells.
  EXPECT_EQ(robot_->Occupants(kMapSize - 1, kMapSize - 1), std::vector<std::uint32_t>{0});
  robot_->SetVelocity(-0.3, -0.3);
  for (int i = 0; i < 40; ++i) Idle(100);
  EXPECT_EQ(robot_->Location().x, 0);
  EXPECT_EQ(robot_->Location().y, 0);
  // Put beyond the edge, it comes back at its next step.
  robot_->SetLocation({-200, edge + 200});
  Idle();
  EXPECT_EQ(robot_->Location().x, 0);
  EXPECT_EQ(robot_->Location().y, edge);
}

TEST_F(RobotTest, OccupancyBlockFollowsTheRobot) {
  context_->bodyEnergy = 100;
  context_->ownUserId = 77;
  robot_->SetVelocity(0, 0);
  robot_->GetProtocol(Bytes{0xF1, 8, 0x01, 77, 0, 0, 0, 0xF2}.data());
  EXPECT_EQ(robot_->Occupants(0, 1), std::vector<std::uint32_t>{77});
  EXPECT_EQ(robot_->Occupants(2, 2), std::vector<std::uint32_t>{77});
  EXPECT_TRUE(robot_->Occupants(3, 1).empty());
  robot_->SetLocation({5 * 32, 4 * 32});
  Idle();
  Idle();
  EXPECT_TRUE(robot_->Occupants(0, 1).empty());
  for (int x = 5; x <= 7; ++x) {
    for (int y = 5; y <= 6; ++y) EXPECT_EQ(robot_->Occupants(x, y), std::vector<std::uint32_t>{77});
  }
  // A zone change brings fresh lists: the old nodes are forgotten and the
  // block comes back at the next step.
  std::vector<MapCellState> fresh(states_.size(), MapCellState{0, nullptr});
  robot_->SetMapInfo(&header_, cells_.data(), fresh.data());
  EXPECT_FALSE(robot_->Registered());
  Idle();
  EXPECT_EQ(robot_->Occupants(5, 5), std::vector<std::uint32_t>{77});
  EXPECT_EQ(states_[5 * kMapSize + 5].first->next, nullptr);
  robot_->SetMapInfo(&header_, cells_.data(), states_.data());
}

TEST_F(RobotTest, WalkingOverAnItemPicksItUp) {
  context_->bodyEnergy = 100;
  MapCellNode item{robot::kFirstMapItemId + 4, nullptr};
  MapCellNode monster{0xFF300000u, &item};
  states_[2 * kMapSize + 4].first = &monster;
  robot_->SetLocation({64, 64});
  Idle();
  robot_->SetVelocity(0.05, 0);
  Idle(200);
  EXPECT_EQ(g.pickUps, std::vector<std::uint32_t>{robot::kFirstMapItemId + 4});
  states_[2 * kMapSize + 4].first = nullptr;
}

TEST_F(RobotTest, BoosterRechargesAndDashes) {
  context_->bodyEnergy = 100;
  Equip(kItemBody, 0, 100, 200);
  Equip(kItemBooster, 0, 50, 0, 0, 0, {{26, 50}});  // 50 % acceleration
  EXPECT_FLOAT_EQ(robot_->BoosterFactor(), 0.5f);
  EXPECT_EQ(context_->boosterEnergy, 200);
  context_->boosterEnergy = 100;
  robot_->SetVelocity(0, 0);
  robot_->GetWindowMessage(WM_RBUTTONDOWN, 0, 0);
  EXPECT_EQ(robot_->BoosterInUse(), 1);
  EXPECT_EQ(g.sounds, std::vector<int>{136});
  Idle();  // the hold starts the dash
  Idle();  // the dash pushes along the facing (east)
  EXPECT_GT(robot_->VelocityX(), 0.01);
  robot_->GetWindowMessage(WM_RBUTTONUP, 0, 0);
  EXPECT_EQ(robot_->BoosterInUse(), 0);
}

TEST_F(RobotTest, BoosterNeedsMoreThanFortyAndClampsSpeed) {
  Equip(kItemBody, 0, 100, 200);
  Equip(kItemBooster, 0, 50, 0, 0, 0, {{26, 50}});
  context_->boosterEnergy = 40;
  robot_->GetWindowMessage(WM_RBUTTONDOWN, 0, 0);
  EXPECT_EQ(robot_->BoosterInUse(), 0);
  context_->boosterEnergy = 100;
  robot_->SetVelocity(0.5, 0);
  robot_->GetWindowMessage(WM_RBUTTONDOWN, 0, 0);
  EXPECT_DOUBLE_EQ(robot_->VelocityX(), 0.4);
  EXPECT_EQ(robot_->BoosterInUse(), 0);
  EXPECT_EQ(Slot(kSlotBooster)->part.I32(part_field::kEnergy), 49);
}

}  // namespace
}  // namespace robot_test
