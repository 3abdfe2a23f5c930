// The generic monster manager through its real entries, with the monsters'
// neighbour stand-in as host, robot, weapons and sound library, the
// recording graphics library, the sample sprite set and the test clock.
#include <algorithm>
#include <deque>
#include <initializer_list>
#include <limits>
#include <tuple>

#include "CreepHostDll/CreepHostEntries.h"
#include "MonsterFixture.h"
#include "SoloCreep_CoyoteFamilyDll/MonsterFamilyEntries.h"

namespace monsters_test {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

constexpr std::uint32_t kMob = kMonsterIdBase + 0x10001, kMob2 = kMonsterIdBase + 0x10002;
constexpr const char* kReinitializeBox = "CreepHostDll.dll의 클래스가 해지 되지 않았습니다.";

// Upload numbers of the pictures (the manager's load order).
constexpr int kPumpStay = 0, kPumpAttackDown = 7, kPumpDeath = 13;
constexpr int kSlimeStart = 20, kSlimeStay = 21, kSlimeAttackDown = 49, kSlimeDeath = 58, kPictures = 65;

Bytes CreepSpawn(std::uint32_t id, BYTE kind, int x, int y, BYTE speed = 0) {
  Bytes f = Spawn(id, x, y, speed);
  f[7] = kind;
  return f;
}
Bytes Update(std::uint32_t id, std::initializer_list<BYTE> block, std::uint16_t power) {
  Bytes p;
  Put32(p, id);
  p.insert(p.end(), block);
  Put16(p, power);
  for (BYTE i = 0; i < 20; ++i) p.push_back(static_cast<BYTE>(0xA0 + i));
  return Framed(0x54, p);
}

struct CreepEntries {
  CreepHostDllInitializeFn initialize;
  CreepHostDllInitializeAfterFn initializeAfter;
  CreepHostDllSetMapInfoFn setMapInfo;
  CreepHostDllSCProtocolFn protocol;
  CreepHostDllDrawFn draw;
  CreepHostDllCheckBombCrashFn checkBombCrash;
  CreepHostDllGetMobDataFn mobData;
  CreepHostDllSearchMobFn search;
  CreepHostDllRemoveAllMobsFn removeAll;
  CreepHostDllMakeProtocol_MobDefeatFn defeat;
  CreepHostDllDestroyFn destroy;
};

class CreepHostTest : public MonsterTest {
 protected:
  void SetUp() override {
    MonsterTest::SetUp();
    if (HasFatalFailure()) return;
    n_->ownId = kOwnId;
    LoadManager();
    if (HasFatalFailure()) return;
    StartManager();
  }
  void TearDown() override {
    if (e_.destroy) e_.destroy();
    if (creep_) plat::FreeLibrary(creep_);
    MonsterTest::TearDown();
  }
  void LoadManager() {
    creep_ = plat::LoadLibrary(".\\Dlls\\GamePlugins\\CreepHostDll.dll");
    ASSERT_NE(creep_, nullptr) << plat::GetLastErrorText();
    HMODULE m = creep_;
    e_ = CreepEntries{
        BIND_EXPORT(m, CreepHostDllInitialize),    BIND_EXPORT(m, CreepHostDllInitializeAfter),
        BIND_EXPORT(m, CreepHostDllSetMapInfo),    BIND_EXPORT(m, CreepHostDllSCProtocol),
        BIND_EXPORT(m, CreepHostDllDraw),          BIND_EXPORT(m, CreepHostDllCheckBombCrash),
        BIND_EXPORT(m, CreepHostDllGetMobData),    BIND_EXPORT(m, CreepHostDllSearchMob),
        BIND_EXPORT(m, CreepHostDllRemoveAllMobs), BIND_EXPORT(m, CreepHostDllMakeProtocol_MobDefeat),
        BIND_EXPORT(m, CreepHostDllDestroy)};
  }
  // As the multi-mission host starts it: initialise, the map, then the
  // second stage once every component is up.
  void StartManager() {
    ClearLog();
    e_.initialize(&context_, main_, neighbours_);
    surfaces_.clear();
    for (const std::string& args : Calls("BlitDllBitToSurfaceGxBmp")) surfaces_.push_back(std::stoi(args));
    e_.setMapInfo(&header_, cells_, states_);
    e_.initializeAfter();
    ClearLog();
  }

  void Send(const Bytes& frame) { e_.protocol(frame.data()); }
  void Draw(DWORD ms = 34) {
    plat::test::AdvanceClock(ms);
    e_.draw();
  }
  std::vector<const MobNode*> Mobs() {
    std::vector<const MobNode*> out;
    for (const MobNode* m = e_.mobData()->next; m; m = m->next) out.push_back(m);
    return out;
  }
  // Lists `id` in cell (x, y), as the robot lists itself.
  void Register(std::uint32_t id, int x, int y) {
    nodes_.push_back(MapCellNode{id, nullptr});
    MapCellNode** tail = &states_[y * kMapCells + x].first;
    while (*tail) tail = &(*tail)->next;
    *tail = &nodes_.back();
  }
  // The screen place of map pixel (x, y): the robot stands at (1000, 1000),
  // drawn at (370, 270).
  static std::pair<int, int> Screen(int x, int y) { return {x - 630, y - 730}; }

  HMODULE creep_ = nullptr;
  CreepEntries e_{};
  std::deque<MapCellNode> nodes_;
};

TEST_F(CreepHostTest, InitializeTwiceShowsTheBoxAndGoesOnWithANewObject) {
  EXPECT_EQ(surfaces_.size(), static_cast<std::size_t>(kPictures));
  Send(CreepSpawn(kMob, kCreepPump, 100, 70));
  ASSERT_EQ(Mobs().size(), 1u);
  ClearLog();
  e_.initialize(&context_, main_, neighbours_);
  EXPECT_THAT(boxes_, ElementsAre(kReinitializeBox));
  // The old object went with its pictures and its cell entries; the new one loaded its own.
  EXPECT_EQ(Calls("BlitDllReleaseSprite").size(), static_cast<std::size_t>(kPictures));
  EXPECT_EQ(Calls("BlitDllBitToSurfaceGxBmp").size(), static_cast<std::size_t>(kPictures));
  e_.setMapInfo(&header_, cells_, states_);
  e_.initializeAfter();
  ClearLog();
  EXPECT_THAT(Mobs(), IsEmpty());
  EXPECT_EQ(Listed(), 0);
  Send(CreepSpawn(kMob, kCreepSlime, 100, 70));
  ASSERT_EQ(Mobs().size(), 1u);
  EXPECT_EQ(Mobs()[0]->kind, kCreepSlime);

  e_.destroy();
  EXPECT_EQ(Calls("BlitDllReleaseSprite").size(), static_cast<std::size_t>(kPictures));
  EXPECT_EQ(Listed(), 0);
  EXPECT_EQ(e_.mobData(), nullptr);
  e_.destroy();  // nothing left: nothing happens
  e_.draw();
  Send(CreepSpawn(kMob, kCreepSlime, 100, 70));
  EXPECT_EQ(boxes_.size(), 1u);
}

TEST_F(CreepHostTest, SpawnListsTheIdInTwoByTwoCellsOnTheMapAndRemoveEndsItWithADeathEffect) {
  Send(CreepSpawn(kMob, kCreepPump, 100, 70, 7));
  ASSERT_EQ(Mobs().size(), 1u);
  const MobNode& m = *Mobs()[0];
  EXPECT_EQ(m.id, kMob);
  EXPECT_EQ(m.kind, kCreepPump);
  EXPECT_EQ(m.speedIndex, 7);
  EXPECT_EQ(m.position, (MobLocation{100, 70}));
  EXPECT_EQ(m.target, (MobLocation{100, 70}));
  EXPECT_EQ(e_.search(kMob), &m);
  EXPECT_EQ(e_.search(kMob2), nullptr);
  for (auto [x, y] : {std::pair{3, 2}, {4, 2}, {4, 3}, {3, 3}}) EXPECT_THAT(Cell(x, y), ElementsAre(kMob));
  EXPECT_EQ(Listed(), 4);

  // A second spawn of the id adds a second monster; a remove takes the first.
  Send(CreepSpawn(kMob, kCreepSlime, 400, 400));
  ASSERT_EQ(Mobs().size(), 2u);
  Send(Remove(kMob2));
  Send(Remove(kMob));
  ASSERT_EQ(Mobs().size(), 1u);
  EXPECT_EQ(Mobs()[0]->kind, kCreepSlime);
  EXPECT_EQ(Listed(), 4);
  EXPECT_THAT(Cell(12, 12), ElementsAre(kMob));
  EXPECT_THAT(Sounds(), ElementsAre(407));

  // The Pump's death: 7 frames of about 33 ms, gone after 234 ms.
  std::vector<int> shown;
  for (int i = 0; i < 10; ++i) {
    ClearLog();
    Draw(30);
    for (int p : DrawnPictures())
      if (p >= kPumpDeath && p < kPumpDeath + 7) shown.push_back(p - kPumpDeath);
  }
  EXPECT_THAT(shown, ElementsAre(0, 0, 1, 2, 3, 4, 5, 6));

  // With the list of effects empty again, the next remove starts one: the Slime's.
  Send(Remove(kMob));
  ClearLog();
  Draw(30);
  EXPECT_THAT(DrawnPictures(), ElementsAre(kSlimeDeath));
}

// Monsters on one spot share its cells' lists with the robot listed there:
// each id goes to the end, whoever appended last and whichever monster left.
TEST_F(CreepHostTest, MonstersOnOneSpotAreListedInTheOrderTheyCame) {
  constexpr std::uint32_t kMob3 = kMob2 + 1, kMob4 = kMob2 + 2;
  Send(CreepSpawn(kMob, kCreepPump, 100, 100));
  Register(kOwnId, 3, 3);
  Send(CreepSpawn(kMob2, kCreepPump, 100, 100));
  EXPECT_THAT(Cell(3, 3), ElementsAre(kMob, kOwnId, kMob2));
  Send(Remove(kMob2));
  Send(CreepSpawn(kMob3, kCreepPump, 100, 100));
  Send(Remove(kMob));
  Send(CreepSpawn(kMob4, kCreepPump, 100, 100));
  EXPECT_THAT(Cell(3, 3), ElementsAre(kOwnId, kMob3, kMob4));
  EXPECT_THAT(Cell(4, 4), ElementsAre(kMob3, kMob4));
}

TEST_F(CreepHostTest, OnlyCellsOnTheMapAreListed) {
  struct Case {
    int x, y;
    int listed;
  };
  const Case cases[] = {
      {63 * 32, 63 * 32, 1},  // the last cell: its right and lower neighbours are off the map
      {63 * 32, 10 * 32, 2},
      {64 * 32, 0, 0},  // the top-left cell off the map: nothing
  };
  std::uint32_t id = kMob;
  for (const Case& c : cases) {
    Send(CreepSpawn(id, kCreepPump, c.x, c.y));
    EXPECT_EQ(Listed(), c.listed) << c.x << "," << c.y;
    Send(Remove(id++));
    EXPECT_EQ(Listed(), 0);
  }
}

TEST_F(CreepHostTest, MovementSnapsWithinTenPixelsAndJumpsAfterALongPause) {
  // Every speed index moves 0.2 pixel per ms.
  struct Case {
    int dx, dy;
    DWORD ms;
    MobLocation expected;
  };
  const Case cases[] = {
      {10, 0, 20, {1004, 1000}},      // exactly 10 away: still moves
      {9, 0, 20, {1009, 1000}},       // 9: snaps
      {-10, 0, 20, {996, 1000}},      //
      {0, 9, 20, {1000, 1009}},       //
      {0, 100, 50, {1000, 1010}},     // down: sin 90° = 1
      {40, 40, 50, {1006, 1007}},     // direction 5: 0.64 × 10 and 0.76 × 10, cut
      {500, 0, 2999, {1599, 1000}},   // still moving: overshoots
      {500, 30, 3000, {1500, 1030}},  // a long pause: onto the target on both axes
  };
  std::uint32_t id = kMob;
  for (const Case& c : cases) {
    Send(CreepSpawn(id, kCreepPump, 1000, 1000));
    Draw();  // its first step: on its spot
    Send(Target(id, 1000 + c.dx, 1000 + c.dy, 0));
    Draw(c.ms);
    const MobNode* m = e_.search(id);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->position, c.expected) << c.dx << "," << c.dy << " after " << c.ms;
    Send(Remove(id++));
  }
}

TEST_F(CreepHostTest, SpeedsOutsideReasonAreRefusedOnceAndMoveNothing) {
  // A normal speed, then speeds only a damaged table holds.
  WriteSpeedTable(
      {0.2f, 1e30f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -1.0f});
  e_.destroy();
  boxes_.clear();
  StartManager();
  EXPECT_THAT(boxes_, ElementsAre("con file을 로드할수 없습니다"));

  struct Case {
    BYTE speedIndex;
    std::int32_t x;  // after 50 ms towards x = 2000
  };
  // Index 5 lies beyond the table: it moves nothing either.
  const Case cases[] = {{0, 1010}, {1, 1000}, {2, 1000}, {3, 1000}, {4, 1000}, {5, 1000}};
  std::uint32_t id = kMob;
  for (const Case& c : cases) {
    Send(CreepSpawn(id, kCreepPump, 1000, 1000, c.speedIndex));
    Draw();
    Send(Target(id, 2000, 1000, 0));
    Draw(50);
    EXPECT_EQ(e_.search(id)->position.x, c.x) << "speed index " << int(c.speedIndex);
    Draw(3000);  // after a long pause it is on its target all the same
    EXPECT_EQ(e_.search(id)->position.x, 2000) << "speed index " << int(c.speedIndex);
    Send(Remove(id++));
  }
  EXPECT_EQ(Listed(), 0);
  EXPECT_EQ(boxes_.size(), 1u);
}

TEST_F(CreepHostTest, PumpsStrikeTheListedRobotEveryDrawnFrameForTwoClockSteps) {
  Send(CreepSpawn(kMob, kCreepPump, 1000, 1000));
  Send(CreepSpawn(kMob2, kCreepPump, 1000, 1000));
  Register(kOwnId, 32, 32);
  Register(kOwnId, 31, 31);  // the Pumps' cells are (31..32, 31..32)
  Draw(200);                 // a clock step
  ClearLog();
  n_->soundCount = 0;
  Send(Attack(kMob, 1000, 1000, 250, 0));
  Send(Attack(kMob2, 1000, 1000, 260, 0));
  EXPECT_EQ(Mobs()[0]->attackCounter, 2);
  EXPECT_EQ(Mobs()[0]->attackPower, 250);

  int frames = 0;
  std::vector<int> pictures;
  while (Mobs()[0]->attackCounter > 0 || Mobs()[1]->attackCounter > 0) {
    ASSERT_LT(++frames, 20);
    ClearLog();
    Draw(34);
    const std::vector<int> drawn = DrawnPictures();
    pictures.insert(pictures.end(), drawn.begin(), drawn.end());
  }
  // Both ended together after two clock steps (100 ms each): 3 + 3 frames.
  EXPECT_EQ(frames, 6);
  // Two strikes each (the robot is listed in two of the four cells) and a sound each, every frame.
  EXPECT_EQ(n_->strikes, 6 * 2 * 2);
  const std::vector<int> sounds = Sounds();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 405), 6 * 2);
  EXPECT_EQ(n_->lastStrike.ownerId, kMob2);
  EXPECT_EQ(n_->lastStrike.damage, 260);
  EXPECT_EQ(n_->lastStrike.x, 1000);
  EXPECT_EQ(n_->lastStrike.y, 1000);
  EXPECT_EQ(n_->lastStrikeSurface, Surface(kPumpStay));
  // Standing on its target it faces down: the Down attack pictures, pose = counter mod 2.
  EXPECT_EQ(pictures.front(), kPumpAttackDown + 0);
  EXPECT_EQ(std::count(pictures.begin(), pictures.end(), kPumpAttackDown + 1), 6);
  // Idle again: no more strikes.
  const int strikes = n_->strikes;
  Draw(34);
  EXPECT_EQ(n_->strikes, strikes);
}

TEST_F(CreepHostTest, SlimeFiresWithItsUpdateBlockAndShowsItsThreeAttackPoses) {
  Send(CreepSpawn(kMob, kCreepSlime, 1000, 1000));
  Draw(200);
  Send(Update(kMob, {7, 12, 0x33, 0x44}, 90));
  const MobNode& m = *Mobs()[0];
  EXPECT_THAT(m.updateBlock, ElementsAre(7, 12, 0x33, 0x44));
  EXPECT_EQ(m.attackPower, 90);
  EXPECT_EQ(m.updateExtra[0], 0xA0);
  EXPECT_EQ(m.updateExtra[19], 0xB3);

  // A direction outside the 36 is no direction: the Slime keeps its own (down).
  Send(Target(kMob, 1000, 1000, 200));
  Send(Attack(kMob, 1000, 1000, 300, 0));
  ASSERT_EQ(n_->shots, 1);
  const MobFireRecord& shot = n_->shotList[0];
  EXPECT_EQ(shot.mobId, kMob);
  EXPECT_EQ(shot.damage, 300);
  EXPECT_EQ(shot.speedIndex, 7);
  EXPECT_EQ(shot.range, 12);
  EXPECT_EQ(shot.direction, 9);
  EXPECT_EQ(shot.x, 1000);
  EXPECT_EQ(shot.y, 1000);
  EXPECT_EQ(m.attackCounter, 3);
  Draw(101);  // a clock step
  EXPECT_EQ(m.attackCounter, 2);
  // A second attack while the first runs fires again but does not restart it.
  Send(Attack(kMob, 1000, 1000, 300, 0));
  EXPECT_EQ(n_->shots, 2);
  EXPECT_EQ(m.attackCounter, 2);

  std::vector<int> poses;
  for (int i = 0; i < 12; ++i) {
    ClearLog();
    Draw(34);
    for (int p : DrawnPictures())
      if (poses.empty() || poses.back() != p) poses.push_back(p);
  }
  EXPECT_THAT(poses, testing::IsSupersetOf({kSlimeAttackDown + 1, kSlimeAttackDown + 2}));
  EXPECT_EQ(m.attackCounter, 0);
  EXPECT_EQ(n_->strikes, 0);  // a Slime does not strike
}

TEST_F(CreepHostTest, IdleSlimeCyclesTenStepsARowAndTheHoveredMonsterIsOutlinedAndNamed) {
  Send(CreepSpawn(kMob, kCreepSlime, 1000, 1000));
  std::vector<int> steps;
  for (int i = 0; i < 20; ++i) {
    ClearLog();
    Draw(101);  // a clock step every frame
    const std::vector<int> drawn = DrawnPictures();
    ASSERT_EQ(drawn.size(), 1u);
    steps.push_back(drawn[0]);
  }
  // The frame counter starts at 1: the steps of counter 1 to 20.
  const int r0 = kSlimeStay, r1 = kSlimeStay + 5;
  EXPECT_THAT(steps, ElementsAreArray({r0 + 0, r0 + 1, r0 + 2,      r0 + 3, r0 + 4, r0 + 3,     r0 + 2,
                                       r0 + 1, r0 + 0, kSlimeStart, r1 + 0, r1 + 1, r1 + 2,     r1 + 3,
                                       r1 + 4, r1 + 3, r1 + 2,      r1 + 1, r1 + 0, kSlimeStart}));

  // Over the picture: outlined, no plain print, and its name below it.
  const auto [sx, sy] = Screen(1000, 1000);
  plat::test::InjectMouseMove(sx + 5, sy + 5);
  plat::PumpMessages();
  ClearLog();
  Draw(34);
  EXPECT_THAT(DrawnPictures(), IsEmpty());
  ASSERT_EQ(Calls("BlitDllDrawOutLineObjects").size(), 1u);
  const std::vector<std::string> names = Calls("BlitDllDrawTextEx");
  ASSERT_EQ(names.size(), 1u);
  EXPECT_NE(names[0].find("Slime"), std::string::npos) << names[0];
  EXPECT_NE(names[0].find(std::to_string(sx - 60) + ","), std::string::npos) << names[0];

  // The view rectangle is (-96, -96, 800, 600), edges included.
  plat::test::InjectMouseMove(0, 0);
  plat::PumpMessages();
  for (auto [x, y, drawn] :
       {std::tuple{-96, 0, true}, {-97, 0, false}, {800, 600, true}, {801, 600, false}, {0, -97, false}}) {
    Send(Target(kMob, 630 + x, 730 + y, 0));
    Draw(3000);  // a long pause: onto the target
    ClearLog();
    Draw(34);
    EXPECT_EQ(DrawnPictures().size(), drawn ? 1u : 0u) << x << "," << y;
  }
}

TEST_F(CreepHostTest, FramesShorterThanWhatTheyReadAreDropped) {
  Send(CreepSpawn(kMob, kCreepPump, 100, 100));
  struct Case {
    const char* name;
    Bytes frame;
    BYTE needed;  // the total length that covers the bytes read
  };
  const Case cases[] = {
      {"spawn", CreepSpawn(kMob2, kCreepPump, 300, 300), 14},
      {"target", Target(kMob, 200, 220, 3), 14},
      {"attack", Attack(kMob, 150, 160, 321, 0), 19},
      {"update", Update(kMob, {1, 2, 3, 4}, 654), 34},
      {"remove", Remove(kMob), 8},
  };
  auto state = [this] {
    std::vector<std::int64_t> s;
    for (const MobNode* m : Mobs())
      s.insert(s.end(),
               {m->id, m->target.x, m->target.y, m->attackPower, m->updateBlock[0], m->attackCounter});
    return s;
  };
  for (const Case& c : cases) {
    ASSERT_EQ(c.frame.size(), c.needed) << c.name;
    const auto before = state();
    Bytes shorter = c.frame;
    shorter[1] = static_cast<BYTE>(c.needed - 1);
    Send(shorter);
    EXPECT_EQ(state(), before) << c.name << " of " << int(c.needed - 1) << " bytes was read";
    Send(c.frame);
    EXPECT_NE(state(), before) << c.name << " of its full length was dropped";
  }
}

TEST_F(CreepHostTest, RemoveAllMobsFreesTheListAndLeavesTheCellLists) {
  Send(CreepSpawn(kMob, kCreepPump, 100, 100));
  Send(CreepSpawn(kMob2, kCreepSlime, 300, 300));
  e_.removeAll();
  EXPECT_THAT(Mobs(), IsEmpty());
  EXPECT_EQ(e_.mobData()->next, nullptr);
  EXPECT_EQ(Listed(), 8);  // the host hands over a new map next
  // A new map: the manager goes on there.
  for (MapCellState& s : states_) s.first = nullptr;
  e_.setMapInfo(&header_, cells_, states_);
  Send(CreepSpawn(kMob, kCreepPump, 100, 100));
  EXPECT_EQ(Listed(), 4);
  Draw();
  EXPECT_EQ(Mobs().size(), 1u);
}

TEST_F(CreepHostTest, ProjectilesHitTheMonsterSquareAndOnlyTheOwnOnesReportIt) {
  Send(CreepSpawn(kMob, kCreepPump, 1000, 1000));
  SpriteRecord bullet{}, blast{};
  bullet.width = 10;
  bullet.height = 6;
  blast.width = blast.height = 80;
  struct Case {
    const char* name;
    std::uint32_t owner, id;
    std::int32_t x, y;
    bool hit, reported;
  };
  const Case cases[] = {
      {"own, inside", kOwnId, kMob, 1020, 1030, true, true},
      {"own, reaching in from the left", kOwnId, kMob, 995, 1030, true, true},
      {"another player's", 5, kMob, 1020, 1030, true, false},
      {"own, beside it", kOwnId, kMob, 1075, 1030, false, false},
      {"own, larger than the monster", kOwnId, kMob, 990, 990, true, true},
      {"own, at an unknown id", kOwnId, kMob2, 1020, 1030, false, false},
  };
  for (const Case& c : cases) {
    sent_.clear();
    n_->soundCount = 0;
    ProjectileRecord p{};
    p.ownerId = c.owner;
    p.sprite = c.x == 990 ? &blast : &bullet;
    p.x = c.x;
    p.y = c.y;
    p.damage = 150;
    e_.checkBombCrash(&p, c.id);
    EXPECT_EQ(p.hit, c.hit ? 1 : 0) << c.name;
    EXPECT_EQ(Sounds(), c.hit ? std::vector<int>{408} : std::vector<int>{}) << c.name;
    if (c.reported) {
      const BYTE id[4] = {static_cast<BYTE>(kMob), static_cast<BYTE>(kMob >> 8),
                          static_cast<BYTE>(kMob >> 16), static_cast<BYTE>(kMob >> 24)};
      EXPECT_THAT(sent_,
                  ElementsAre(ElementsAre(0xF1, 12, 0x50, id[0], id[1], id[2], id[3], 150, 0, 0, 0, 0xF2)))
          << c.name;
    } else {
      EXPECT_THAT(sent_, IsEmpty()) << c.name;
    }
  }
  EXPECT_EQ(Mobs().size(), 1u);  // the server removes it
}

// The base weapons, other players and screen view look up the family
// manager's names on the monster module: the manager answers them.
TEST_F(CreepHostTest, TheFamilyManagersNamesReachTheMonsters) {
  Send(CreepSpawn(kMob, kCreepSlime, 1000, 1000));
  Send(CreepSpawn(kMob2, kCreepPump, 200, 300));
  auto check = BIND_EXPORT(creep_, MSoloMobDllCheckBombCrash);
  auto search = BIND_EXPORT(creep_, MSoloMobDllSearchMob);
  auto defeat = BIND_EXPORT(creep_, MSoloMobDllMakeProtocol_MobDefeat);
  auto radar = BIND_EXPORT(creep_, MSoloMobDllRequestMobLocation);
  ASSERT_TRUE(check && search && defeat && radar);
  EXPECT_EQ(BIND_EXPORT(creep_, MSoloMobDllInitialize), nullptr);

  ProjectileRecord p{};
  p.ownerId = kOwnId;
  p.x = 1010;
  p.y = 1010;
  p.damage = 70;
  std::int32_t own[2] = {0, 0};
  check(&p, kMob, own);
  EXPECT_EQ(p.hit, 1);
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(common::LoadU32(&sent_[0][3]), kMob);
  EXPECT_EQ(common::LoadU32(&sent_[0][7]), 70u);

  const MobPosition* at = search(kMob2);
  ASSERT_NE(at, nullptr);
  EXPECT_EQ(*at, (MobLocation{200, 300}));
  EXPECT_EQ(search(kMob + 77), nullptr);

  // The sword's report: (attack, id) in, (id, attack) out.
  sent_.clear();
  defeat(480, kMob2);
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(common::LoadU32(&sent_[0][3]), kMob2);
  EXPECT_EQ(common::LoadU32(&sent_[0][7]), 480u);

  radar();
  EXPECT_EQ(n_->radarCalls, 1);
  ASSERT_EQ(n_->radarCount, 2);
  EXPECT_THAT(std::vector<std::int32_t>(n_->radar, n_->radar + 4), ElementsAre(1000, 1000, 200, 300));

  // Loaded anew, the library answers again.
  e_.destroy();
  plat::FreeLibrary(creep_);
  creep_ = nullptr;
  LoadManager();
  ASSERT_FALSE(HasFatalFailure());
  StartManager();
  Send(CreepSpawn(kMob, kCreepSlime, 1000, 1000));
  p.hit = 0;
  BIND_EXPORT(creep_, MSoloMobDllCheckBombCrash)(&p, kMob, own);
  EXPECT_EQ(p.hit, 1);
}

}  // namespace
}  // namespace monsters_test
