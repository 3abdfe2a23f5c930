// The other players' pure parts: the frame readers, the movement step, the
// cell lists and the choice of a robot's layers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <tuple>
#include <vector>

#include "MunitionsDll/ProjectileRecord.h"
#include "RivalsFrames.h"
#include "RivalsManager.h"

namespace rivals {
namespace {

using Bytes = std::vector<BYTE>;

Bytes Frame(BYTE id, Bytes payload) {
  Bytes f{0xF1, static_cast<BYTE>(payload.size() + 4), id};
  for (BYTE b : payload) f.push_back(b);
  f.push_back(0xF2);
  return f;
}
void Put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<BYTE>(v >> (8 * i)));
}
void Put16(Bytes& b, std::uint16_t v) {
  b.insert(b.end(), {static_cast<BYTE>(v), static_cast<BYTE>(v >> 8)});
}

Bytes EnterPayload(const std::string& name, std::uint32_t id, std::int32_t points, BYTE beginner) {
  Bytes p(name.begin(), name.end());
  p.push_back(0);
  Put32(p, id);
  for (std::uint16_t part :
       {std::uint16_t{1}, std::uint16_t{3}, std::uint16_t{0xFFFF}, std::uint16_t{0xFFFF}})
    Put16(p, part);
  for (std::int32_t v : {11, 12, 13, points, 40, 50}) Put32(p, static_cast<std::uint32_t>(v));
  p.push_back(9);
  p.push_back(beginner);
  return p;
}

TEST(RivalsFrames, EnterReadsEveryFieldAndCutsTheName) {
  const Bytes f = Frame(3, EnterPayload("ABCDEFGHIJKL", 0x01020304, -5, 1));
  const auto e = ReadUserEnter(f.data(), NormalVariant().entry);
  ASSERT_TRUE(e);
  EXPECT_STREQ(e->name, "ABCDEFGHIJ");
  EXPECT_EQ(e->id, 0x01020304u);
  EXPECT_EQ(e->headId, 1);
  EXPECT_EQ(e->bodyId, 3);
  EXPECT_EQ(e->rightWeaponId, 0xFFFF);
  EXPECT_EQ(e->statS2, 13);
  EXPECT_EQ(e->points, -5);
  EXPECT_EQ(e->defence, 50);
  EXPECT_TRUE(e->beginner);
}

TEST(RivalsFrames, FramesThatFailTheirChecksAreDropped) {
  Bytes noTerminator = Frame(3, Bytes(60, 'a'));
  Bytes enterShort = Frame(3, EnterPayload("abc", 5, 0, 0));
  enterShort.erase(enterShort.end() - 2);  // one byte of the fields missing
  enterShort[1] = static_cast<BYTE>(enterShort.size());
  Bytes action = Frame(4, {1, 0, 0, 0, 10, 0, 20, 0, 35, 0});
  Bytes badDirection = action;
  badDirection[11] = 36;
  Bytes actionShort = Frame(4, {1, 0, 0, 0, 10, 0, 20, 0, 5});
  EXPECT_FALSE(ReadUserEnter(noTerminator.data(), NormalVariant().entry));
  EXPECT_FALSE(ReadUserEnter(enterShort.data(), NormalVariant().entry));
  EXPECT_TRUE(ReadUserAction(action.data()));
  // A direction outside 0..35 is refused alone: the place still counts.
  const auto moved = ReadUserAction(badDirection.data());
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->x, 10);
  EXPECT_FALSE(moved->hasDirection);
  EXPECT_EQ(moved->direction, 0);
  EXPECT_FALSE(ReadUserAction(actionShort.data()));
  EXPECT_FALSE(ReadUserLeave(Frame(10, {1, 0, 0}).data()));
  EXPECT_TRUE(ReadUserLeave(Frame(10, {1, 0, 0, 0}).data()));
  EXPECT_FALSE(ReadUserDefeat(Frame(11, Bytes(15, 0)).data()));
  EXPECT_TRUE(ReadUserDefeat(Frame(11, Bytes(16, 0)).data()));
  EXPECT_FALSE(ReadPartChange(Frame(13, Bytes(14, 0)).data()));
  EXPECT_TRUE(ReadPartChange(Frame(13, Bytes(15, 0)).data()));
}

// Each layout needs the bytes of the fields it reads, and reads them where it
// keeps them; the fields it lacks stay 0.
TEST(RivalsFrames, EnterLayoutsReadTheirFieldsAndNeedTheirBytes) {
  EntryLayout solo = NormalVariant().entry;
  solo.points = -1;
  solo.attack = 24;
  solo.defence = 28;
  solo.beginner = -1;
  const EntryLayout& team = kTeamEntryLayout;
  auto payload = [](int bytesAfterName) {
    Bytes p{'a', 'b', 0};
    for (int i = 0; i < bytesAfterName; ++i) p.push_back(static_cast<BYTE>(i + 1));
    return p;
  };
  struct Case {
    const char* name;
    const EntryLayout& layout;
    int bytesAfterName;  // the frame's bytes from the id on
    bool read;
  } cases[] = {{"normal", NormalVariant().entry, 38, true},
               {"normal short", NormalVariant().entry, 37, false},
               {"solo", solo, 32, true},
               {"solo short", solo, 31, false},
               {"team", team, 17, true},
               {"team short", team, 16, false}};
  for (const Case& c : cases) {
    const Bytes f = Frame(3, payload(c.bytesAfterName));
    const auto e = ReadUserEnter(f.data(), c.layout);
    ASSERT_EQ(e.has_value(), c.read) << c.name;
    if (!e) continue;
    EXPECT_STREQ(e->name, "ab") << c.name;
    EXPECT_EQ(e->id, 0x04030201u) << c.name;
    // Byte i after the name holds i + 1: a field at offset o starts with o + 1.
    EXPECT_EQ(e->attack & 0xFF, c.layout.attack + 1) << c.name;
    EXPECT_EQ(e->defence & 0xFF, c.layout.defence + 1) << c.name;
    EXPECT_EQ(e->teamFlag, c.layout.teamFlag < 0 ? 0 : c.layout.teamFlag + 1) << c.name;
    if (c.layout.points < 0) {
      EXPECT_EQ(e->points, 0) << c.name;
    }
    if (c.layout.headId < 0) {
      EXPECT_EQ(e->headId, 0) << c.name;
    }
  }
}

TEST(RivalsFrames, KillReportIsByteExact) {
  const auto f = KillReportFrame(-2, 0x01020304);
  EXPECT_THAT(f, testing::ElementsAre(0xF1, 13, 0x20, 0, 0xFE, 0xFF, 0xFF, 0xFF, 4, 3, 2, 1, 0xF2));
}

TEST(RivalsMotion, StepsFollowTheElapsedTime) {
  struct Case {
    DWORD elapsed;
    std::int32_t pixels;
  } cases[] = {{0, 10}, {16, 10}, {39, 10}, {80, 20}, {399, 90}, {500, 100}, {0xFFFFFFF0u, 100}};
  for (const Case& c : cases) EXPECT_EQ(StepPixels(c.elapsed), c.pixels) << c.elapsed;
}

TEST(RivalsMotion, OneAxisGlidesSnapsOrStops) {
  struct Case {
    const char* name;
    std::int32_t from, to, step, expected;
  } cases[] = {
      {"small step reaches", 0, 9, 10, 9},
      {"closer than a step", 0, 15, 20, 15},
      {"glide", 0, 150, 10, 10},
      {"glide up", 0, -150, 10, -10},
      {"snap at 400", 0, 400, 10, 400},
      {"snap at -400", 500, 100, 10, 100},
      {"just inside the snap", 0, 399, 10, 10},
      {"standing", 7, 7, 10, 7},
      {"far extremes do not wrap", INT_MIN, INT_MAX, 10, INT_MAX},
  };
  for (const Case& c : cases) EXPECT_EQ(StepToward(c.from, c.to, c.step), c.expected) << c.name;
  // A 150-pixel glide takes 15 frames at one step a frame.
  std::int32_t x = 0;
  int frames = 0;
  for (; x != 150 && frames < 100; ++frames) x = StepToward(x, 150, 10);
  EXPECT_EQ(frames, 15);
}

class CellRegistryTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 5, kHeight = 5;
  void SetUp() override { cells_.SetMap(states_, kWidth, kHeight); }
  std::vector<std::uint32_t> Ids(int x, int y) const {
    std::vector<std::uint32_t> ids;
    for (const MapCellNode* n = states_[y * kWidth + x].first; n; n = n->next) ids.push_back(n->objectId);
    return ids;
  }
  int Registered() const {
    int n = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) n += static_cast<int>(Ids(x, y).size());
    return n;
  }
  MapCellState states_[kWidth * kHeight]{};
  CellRegistry cells_;
};

TEST_F(CellRegistryTest, ARobotTakesTheLowerTwoRowsUnderItsBox) {
  cells_.Register(7, 1, 1);
  for (auto [x, y] : {std::pair{1, 2}, {2, 2}, {3, 2}, {3, 3}, {2, 3}, {1, 3}})
    EXPECT_THAT(Ids(x, y), testing::ElementsAre(7u)) << x << "," << y;
  EXPECT_EQ(Registered(), 6);
  cells_.Unregister(7, 1, 1);
  EXPECT_EQ(Registered(), 0);
}

TEST_F(CellRegistryTest, EdgesAreSkippedNeverWrapped) {
  cells_.Register(7, 4, 1);  // last column: only its own column is inside
  EXPECT_THAT(Ids(4, 2), testing::ElementsAre(7u));
  EXPECT_THAT(Ids(4, 3), testing::ElementsAre(7u));
  EXPECT_EQ(Registered(), 2);
  cells_.Register(8, 0, 4);  // last row: both rows below lie outside
  cells_.Register(9, -1, 0);
  cells_.Register(9, 0, 5);
  EXPECT_EQ(Registered(), 2);
}

TEST_F(CellRegistryTest, RemovingOneRobotLeavesTheOtherInTheCell) {
  cells_.Register(7, 0, 0);
  cells_.Register(8, 0, 0);
  cells_.Unregister(7, 0, 0);
  cells_.Unregister(99, 0, 0);  // not there: nothing changes
  EXPECT_THAT(Ids(0, 1), testing::ElementsAre(8u));
  EXPECT_EQ(Registered(), 6);
  // A new map starts empty; the old lists are not touched.
  MapCellState fresh[kWidth * kHeight]{};
  cells_.SetMap(fresh, kWidth, kHeight);
  cells_.Register(5, 0, 0);
  EXPECT_EQ(fresh[1 * kWidth].first->objectId, 5u);
}

TEST(RivalsLayers, TheWeaponsFacingAndSwordChooseTheLayers) {
  auto robot = [](std::int16_t right, std::int16_t left, BYTE kind, BYTE direction) {
    UserRecord r{};
    r.rightWeaponPicture = right;
    r.leftWeaponPicture = left;
    r.weaponKind = kind;
    r.direction = direction;
    r.bodyPicture = 2;
    r.swordFrame = -1;
    return r;
  };
  struct Case {
    const char* name;
    UserRecord record;
    bool own;
    std::vector<LayerPick> layers;
  };
  UserRecord swordLeft = robot(3, 4, 1, 18);
  swordLeft.turnFrame = 10;
  UserRecord attackRight = robot(3, -1, 1, 0);
  attackRight.swordFrame = 9;
  UserRecord ownHalfTurned = attackRight;
  ownHalfTurned.turnFrame = 5;
  UserRecord ownTurning = robot(-1, -1, 0, 0);
  ownTurning.turnFrame = 4;
  UserRecord noBody = robot(-1, -1, 0, 0);
  noBody.bodyPicture = 0xFFFF;
  const Case cases[] = {
      {"bare, facing right", robot(-1, -1, 0, 9), false, {{kTurn, 2, 0}}},
      {"bare, facing left", robot(-1, -1, 0, 10), false, {{kTurn, 2, 10}}},
      {"bare, facing right again", robot(-1, -1, 0, 28), false, {{kTurn, 2, 0}}},
      {"shield only", robot(-1, 4, 0, 27), false, {{kSSTurn, 2, 10}, {kSSShield, 2, 10}}},
      {"gun", robot(3, -1, 2, 17), false, {{kGun, 2, 17}}},
      {"gun and shield", robot(3, 4, 2, 35), false, {{kGunShield, 2, 35}}},
      {"sword and shield at rest",
       swordLeft,
       false,
       {{kSSSword, 2, 10}, {kSSTurn, 2, 10}, {kSSShield, 2, 10}}},
      {"sword attack", attackRight, false, {{kSARightAttack, 2, 9}}},
      {"own robot half turned", ownHalfTurned, true, {}},
      {"own robot turning", ownTurning, true, {{kTurn, 2, 4}}},
      {"unknown body type", noBody, false, {{kTurn, 0, 0}}},
  };
  for (const Case& c : cases) EXPECT_EQ(RobotLayers(c.record, c.own), c.layers) << c.name;
}

// The team events' points go to the players of the scoring team, whose
// points count down when it is team 3; a frame one byte short changes
// nothing, and a build without the message treats its id as any other.
TEST(RivalsTeams, TeamPointsReachOnlyTheScoringTeam) {
  RivalsVariant teams;
  teams.ids.teamPoints = 41;
  struct Case {
    const char* name;
    const RivalsVariant& variant;
    Bytes frame;
    std::int32_t two, three;  // the points of the team 2 and team 3 players after the frame
  } cases[] = {
      {"team 2 scores", teams, Frame(41, {1, 10, 0, 0, 0}), 110, -100},
      {"team 3 scores", teams, Frame(41, {0, 10, 0, 0, 0}), 100, -110},
      {"any nonzero flag is team 2", teams, Frame(41, {7, 10, 0, 0, 0}), 110, -100},
      {"team 3 stops at the limit", teams, Frame(41, {0, 0xFF, 0xFF, 0xFF, 0x7F}), 100, INT32_MIN},
      {"one byte short", teams, Frame(41, {1, 10, 0, 0}), 100, -100},
      {"a build without the message", NormalVariant(), Frame(41, {1, 10, 0, 0, 0}), 100, -100},
  };
  for (const Case& c : cases) {
    COtherUserManager manager(c.variant);
    // The team of a player is its body picture.
    for (std::uint32_t id : {1u, 2u}) {
      const Bytes enter = Frame(3, EnterPayload("p", id, id == 1 ? 100 : -100, 0));
      manager.OnFrame(enter.data());
    }
    UserRecord* two = manager.Search(1);
    UserRecord* three = manager.Search(2);
    ASSERT_TRUE(two && three) << c.name;
    two->bodyPicture = 2;
    three->bodyPicture = 3;
    manager.OnFrame(c.frame.data());
    EXPECT_EQ(two->points, c.two) << c.name;
    EXPECT_EQ(three->points, c.three) << c.name;
    manager.ZeroScores();
    EXPECT_EQ(two->statS, 0) << c.name;
    EXPECT_EQ(three->statS, 0) << c.name;
  }
}

// The August-15 entry: after the name, id, team flag, points, attack and defence.
Bytes TeamEnter(std::uint32_t id, BYTE flag, std::int32_t points) {
  Bytes p{'p', 0};
  Put32(p, id);
  p.push_back(flag);
  for (std::int32_t v : {points, 30, 40}) Put32(p, static_cast<std::uint32_t>(v));
  return Frame(3, p);
}
Bytes DefeatFrame(std::uint32_t victim, std::uint32_t killer, std::int32_t points) {
  Bytes p;
  for (std::uint32_t v : {victim, killer, 0u, static_cast<std::uint32_t>(points)}) Put32(p, v);
  return Frame(11, p);
}
RivalsVariant TeamEvent() {
  RivalsVariant v;
  v.entry = kTeamEntryLayout;
  v.entryBody = EntryBody::kTeamFlag;
  v.defeat = DefeatRule::kTeamRespawn;
  v.allies = AllyRule::kTeams;
  return v;
}

// The team is the body picture: flag 1 is team 2, any other flag team 3,
// whose points are carried negated. A defeated player stays listed at the
// corner with half its points; team 3's gains count down; a bomb spares
// the thrower's team only.
TEST(RivalsEvents, TeamsComeFromTheFlagAndTheFallenComeBack) {
  const RivalsVariant variant = TeamEvent();
  COtherUserManager manager(variant);
  for (const Bytes& f : {TeamEnter(1, 1, 7), TeamEnter(2, 0, 120), TeamEnter(3, 9, -7),
                         TeamEnter(4, 0, INT32_MIN), TeamEnter(5, 1, 0)})
    manager.OnFrame(f.data());
  struct Expect {
    std::uint32_t id;
    std::uint16_t body;
    std::int32_t points;
  } const entered[] = {{1, 2, 7}, {2, 3, -120}, {3, 3, 7}, {4, 3, INT32_MAX}, {5, 2, 0}};
  for (const Expect& e : entered) {
    const UserRecord* r = manager.Search(e.id);
    ASSERT_TRUE(r) << e.id;
    EXPECT_EQ(r->bodyId, e.body) << e.id;
    EXPECT_EQ(r->bodyPicture, e.body) << e.id;
    EXPECT_EQ(r->points, e.points) << e.id;
  }
  EXPECT_EQ(manager.AllyCheck(1, 5), 1);
  EXPECT_EQ(manager.AllyCheck(1, 2), 0);
  EXPECT_EQ(manager.AllyCheck(2, 3), 1);
  EXPECT_EQ(manager.AllyCheck(1, 99), 0);  // nobody of that id

  // Team 3 kills team 2 worth 30: the victim comes back with half its points.
  manager.OnFrame(DefeatFrame(1, 2, 30).data());
  const UserRecord* fallen = manager.Search(1);
  ASSERT_TRUE(fallen);
  EXPECT_EQ(fallen->x, 50);
  EXPECT_EQ(fallen->targetY, 50);
  EXPECT_EQ(fallen->points, 3);
  EXPECT_EQ(manager.Search(2)->points, -150);
  manager.OnFrame(DefeatFrame(2, 1, 0).data());
  EXPECT_EQ(manager.Search(2)->points, -75);
  manager.OnFrame(DefeatFrame(3, 1, 0).data());
  EXPECT_EQ(manager.Search(3)->points, 3);  // -7 halves toward zero

  SpriteRecord sprite{};
  for (const auto& [thrower, target, hit] :
       {std::tuple{1u, 5u, 0}, std::tuple{1u, 2u, 1}, std::tuple{2u, 3u, 0}}) {
    ProjectileRecord bomb{};
    bomb.ownerId = thrower;
    bomb.sprite = &sprite;
    const UserRecord* t = manager.Search(target);
    bomb.x = t->x + 10;
    bomb.y = t->y + 10;
    manager.CheckBombCrash(&bomb, target);
    EXPECT_EQ(bomb.hit, hit) << thrower << " on " << target;
  }
}

TEST(RivalsEvents, VelkaAndPrivateCombatBodiesComeFromTheId) {
  RivalsVariant variant;
  variant.entryBody = EntryBody::kIdModulo5;
  variant.defeat = DefeatRule::kRespawnAtCorner;
  variant.allies = AllyRule::kNobody;
  COtherUserManager manager(variant);
  for (std::uint32_t id : {5u, 7u, 14u}) {
    const Bytes f = Frame(3, EnterPayload("p", id, 40, 0));
    manager.OnFrame(f.data());
  }
  EXPECT_EQ(manager.Search(5)->bodyPicture, 0);
  EXPECT_EQ(manager.Search(7)->bodyPicture, 2);
  EXPECT_EQ(manager.Search(14)->bodyPicture, 4);
  EXPECT_EQ(manager.Search(14)->bodyId, 2);
  // Nobody is an ally, even with a list that names the target.
  AllianceNode list{manager.Search(7), nullptr};
  manager.Search(5)->allies.next = &list;
  EXPECT_EQ(manager.AllyCheck(5, 7), 0);
  SpriteRecord sprite{};
  ProjectileRecord bomb{};
  bomb.ownerId = 5;
  bomb.sprite = &sprite;
  bomb.x = bomb.y = 920;
  manager.CheckBombCrash(&bomb, 7);
  EXPECT_EQ(bomb.hit, 1);
  manager.Search(5)->allies.next = nullptr;
  // The fallen keeps its points and comes back; the killer gains.
  manager.OnFrame(DefeatFrame(7, 14, 25).data());
  ASSERT_TRUE(manager.Search(7));
  EXPECT_EQ(manager.Search(7)->x, 50);
  EXPECT_EQ(manager.Search(7)->points, 40);
  EXPECT_EQ(manager.Search(14)->points, 65);
}

}  // namespace
}  // namespace rivals
