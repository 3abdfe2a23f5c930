// The weapons' plug-in in the game rig: fire frames relayed by the server
// make projectiles whose drawn places, hit tests, effects and sent frames
// are read at fixed ticks of the test clock. The other players and the own
// robot are the rig's stand-ins, which place the robots and answer the hit
// tests as each test says.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

#include "CreepHostDll/CreepHostEntries.h"
#include "ExportList.h"
#include "GameRig.h"
#include "PatternPackBytes.h"
#include "MunitionsDll/MunitionsEntries.h"
#include "MunitionsDll/ProjectileRecord.h"
#include "RivalsDll/RivalsEntries.h"
#include "RobotDll/RobotEntries.h"

namespace game_rig {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using Point = std::pair<int, int>;

constexpr std::uint32_t kOwnId = 77;
constexpr int kMapCells = 40;

using RigPlaceRivalFn = UserRecord* (*)(std::uint32_t id, std::int32_t x, std::int32_t y, BYTE direction);
using RigSetBombHitFn = void (*)(std::uint32_t id);
using RigSetBombHitsOwnFn = void (*)(BYTE hits);

void Put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<BYTE>(v >> (8 * i)));
}

struct Fire {
  std::uint32_t owner;
  BYTE kind;  // 5 shot, 7 bomb, 8 special weapon
  std::uint16_t part;
  BYTE speed = 0;  // the sample table: 0.1 pixel per ms, so 0.4 pixel per ms of flight
  BYTE range = 5;
  std::int32_t damage = 100;
};

// The server's relay of a fire action: header, payload and end byte.
Bytes FireFrame(const Fire& f) {
  Bytes p;
  Put32(p, f.owner);
  p.insert(p.end(), {0, 0, 0, 0, 0, 1, f.kind, static_cast<BYTE>(f.part), static_cast<BYTE>(f.part >> 8)});
  Put32(p, 0);
  Put32(p, static_cast<std::uint32_t>(f.damage));
  p.insert(p.end(), {0, f.speed, f.range, 0});
  return Frame(kMsgUserAction, p);
}

class MunitionsRigTest : public GameRigTest {
 protected:
  // `missile2` (when given) is the pack of paths of the two-missile salvo;
  // `build` a mode build of the built game folder in the base one's place;
  // `monsters` another monster component of the built game folder.
  void StartBattle(const std::string& missile2 = {}, const char* build = nullptr,
                   const char* monsters = nullptr) {
    Options options;
    options.built = {"weapons"};
    options.leaveOut = leaveOut_;
    if (build) options.builds = {{"weapons", build}};
    if (monsters) options.builds["monsters"] = monsters;
    // Room for the places the tests read, wherever the own robot stands on the screen.
    options.width = 1600;
    options.height = 1200;
    Prepare(options);
    if (HasFatalFailure()) return;
    if (!missile2.empty()) {
      // The game's patterns, but this pack for the two-missile salvo.
      const fs::path patterns = folder_ / "Pattern";
      fs::remove(patterns);
      fs::copy(kGameDir / "Pattern", patterns);
      std::ofstream(patterns / "Missile_2Fire.pat", std::ios::binary | std::ios::trunc) << missile2;
    }
    Initialize();
    context_.characterData.Init(1);
    context_.characterData.LoadDefault();
    AnswerZoneEnter();
    Play();
    weapons_ = ComponentModule("GamesDllGetWeaponHandle");
    rivals_ = ComponentModule("GamesDllGetOtherUsersHandle");
    robot_ = ComponentModule("GamesDllGetMyTypeHandle");
    ASSERT_NE(weapons_, nullptr);
    if (robot_) {
      Own()->id = kOwnId;
      Own()->x = Own()->y = 0;
    }
    HandOverMap();
    // The host's own pictures of every frame are not the weapons'.
    for (const std::string& line : BlitCallsOf("BlitDllPreviousPrint")) hostSurfaces_.insert(SurfaceOf(line));
    Play();
    for (const std::string& line : BlitCallsOf("BlitDllPreviousPrint")) hostSurfaces_.insert(SurfaceOf(line));
    ClearRecords();
  }
  static int SurfaceOf(const std::string& line) {
    const std::size_t open = line.find('(');
    return open == std::string::npos ? 0 : std::atoi(line.c_str() + open + 1);
  }
  // Ends this battle and starts another with `build`.
  void Restart(const char* build) {
    EndGame();
    for (MapCellState& state : states_) state.first = nullptr;
    nodes_.clear();
    hostSurfaces_.clear();
    StartBattle({}, build);
  }
  // A monster of species 2 at (420, 330) fires its missile at the own robot
  // standing at (480, 320), whose hit test hits; the monster's id.
  std::uint32_t FireMissileAtOwnRobot() {
    Own()->x = 480;
    Own()->y = 320;
    Export<RigSetBombHitsOwnFn>(robot_, "RigSetBombHitsOwn")(1);
    Register(kOwnId, 15, 10);
    MobFireRecord missile{kMonsterIdBase + 0x2000 + 1, 1, 0, 80, 0, 420, 330};
    Export<MunitionsDllMobWeaponFireFn>(weapons_, "MunitionsDllMobWeaponFire")(&missile);
    return missile.mobId;
  }
  void HandOverMap() {
    Export<MunitionsDllSetMapInfoFn>(weapons_, "MunitionsDllSetMapInfo")(&header_, cells_, states_);
    Export<MunitionsDllInitializeAfterFn>(weapons_, "MunitionsDllInitializeAfter")();
  }
  UserRecord* Own() { return Export<RobotDllGetMytypeDataFn>(robot_, "RobotDllGetMytypeData")(); }
  // The own position the monster hit by the last player's shot keeps to chase.
  const std::int32_t* ChaseTarget() {
    return Export<const std::int32_t* (*)()>(ComponentModule("GamesDllGetMobMHandle"), "RigChaseTarget")();
  }
  UserRecord* Rival(std::uint32_t id, int x, int y, BYTE direction) {
    return Export<RigPlaceRivalFn>(rivals_, "RigPlaceRival")(id, x, y, direction);
  }
  void HitsOn(std::uint32_t id) { Export<RigSetBombHitFn>(rivals_, "RigSetBombHit")(id); }
  void Shoot(const Fire& f) { Deliver(FireFrame(f)); }
  // Registers `id` in cell (x, y) of the map's object lists.
  void Register(std::uint32_t id, int x, int y) {
    nodes_.push_back(std::make_unique<MapCellNode>(MapCellNode{id, nullptr}));
    MapCellNode** tail = &states_[y * kMapCells + x].first;
    while (*tail) tail = &(*tail)->next;
    *tail = nodes_.back().get();
  }
  void SetCell(int x, int y, BYTE bits, BYTE second = 0) {
    cells_[y * kMapCells + x].bytes[0] = bits;
    cells_[y * kMapCells + x].bytes[1] = second;
  }
  // One frame after `ms`, and the map places of the pictures it drew.
  std::vector<Point> Frame(DWORD ms) {
    BIND_EXPORT(blit_, BlitDllTestClearCallLog)();
    Play(ms);
    // The camera: the own robot's map place less its fixed place on the screen.
    POINT camera{0, 0}, screen{0, 0};
    if (auto location = Export<RobotDllGetLocationFn>(robot_, "RobotDllGetLocation")) location(&camera);
    if (auto fixed = Export<RobotDllGetAbsoluteMytypeLocFn>(robot_, "RobotDllGetAbsoluteMytypeLoc"))
      fixed(&screen);
    camera.x -= screen.x;
    camera.y -= screen.y;
    std::vector<Point> drawn;
    for (const char* call : {"BlitDllPreviousPrintSprite(", "BlitDllPreviousPrintPalettEffect("}) {
      for (const std::string& line : BlitCallsOf(call)) {
        int surface = 0, x = 0, y = 0;
        if (std::sscanf(line.c_str() + std::strlen(call), "%d,%d,%d", &surface, &x, &y) == 3 &&
            !hostSurfaces_.count(surface))
          drawn.emplace_back(x + camera.x, y + camera.y);
      }
    }
    return drawn;
  }
  std::vector<std::string> Calls(std::initializer_list<std::string> names) { return RigCallsOf(names); }

  HMODULE weapons_ = nullptr, rivals_ = nullptr, robot_ = nullptr;
  std::set<std::string> leaveOut_;  // components the next battle is without
  MapLayerSize size_{kMapCells, kMapCells};
  MapHeader header_{"NuroMap", 0, 1, &size_, 0};
  MapCell cells_[kMapCells * kMapCells]{};
  MapCellState states_[kMapCells * kMapCells]{};
  std::vector<std::unique_ptr<MapCellNode>> nodes_;
  std::set<int> hostSurfaces_;
};

// A gun robot of body type 0 at (320, 320) facing right: its muzzle is at
// (396, 363), the flash at (389, 352), the smoke at (392, 348).
constexpr Point kMuzzle{396, 363};
constexpr Point kFlash{389, 352};
constexpr Point kSmoke{392, 348};

TEST_F(MunitionsRigTest, AShotFliesFromTheMuzzleAndEndsAtItsRangeWithoutAnImpact) {
  StartBattle();
  Rival(1, 320, 320, 0);
  Shoot({1, 5, 1});  // part 1: a gun
  std::vector<Point> first = Frame(100);
  EXPECT_THAT(first,
              testing::UnorderedElementsAre(kFlash, kSmoke, Point{kMuzzle.first + 40, kMuzzle.second}));
  EXPECT_THAT(Frame(400), testing::UnorderedElementsAre(kSmoke, Point{kMuzzle.first + 200, kMuzzle.second}));
  // 500 ms is the range: the first frame past it has no shot and no impact.
  EXPECT_THAT(Frame(1), ElementsAre(kSmoke));
  EXPECT_THAT(Frame(2000), IsEmpty());
}

TEST_F(MunitionsRigTest, EachWeaponClassLeavesItsMuzzleWithItsFlash) {
  StartBattle();
  struct Case {
    const char* name;
    std::uint16_t part;
    Point shot, flash;
  };
  // Right weapon 3 is a beam, 4 an energy gun, whose round starts at the
  // energy muzzle (76, -38) though its first cell was the gun muzzle's.
  const Case cases[] = {
      {"beam", 3, {kMuzzle.first + 40, kMuzzle.second}, {389, 348}},
      {"energy gun", 4, {436, 358}, {387, 352}},
  };
  std::uint32_t id = 1;
  for (const Case& c : cases) {
    Rival(id, 320, 320, 0);
    Shoot({id++, 5, c.part});
    const std::vector<Point> drawn = Frame(100);
    EXPECT_THAT(drawn, Contains(c.shot)) << c.name;
    EXPECT_THAT(drawn, Contains(c.flash)) << c.name;
    Frame(5000);
  }
}

TEST_F(MunitionsRigTest, BodyPicturesOutsideTheTablesFireFromTheFirstBodysMuzzles) {
  StartBattle();
  struct Case {
    const char* name;
    BYTE kind;
    std::uint16_t part;
    Point at;  // 100 ms after the relay: 40 px right of body 0's muzzle
  };
  const Case cases[] = {
      {"gun", 5, 1, {kMuzzle.first + 40, kMuzzle.second}},
      {"energy gun", 5, 4, {436, 358}},
      {"bomb", 7, 0, {kMuzzle.first + 40, kMuzzle.second}},
  };
  std::uint32_t id = 1;
  for (std::uint16_t body : {std::uint16_t{5}, std::uint16_t{0xFFFF}}) {
    for (const Case& c : cases) {
      Rival(id, 320, 320, 0)->bodyPicture = body;
      Shoot({id++, c.kind, c.part});
      EXPECT_THAT(Frame(100), Contains(c.at)) << c.name << " of body " << body;
      Frame(5000);
    }
  }
}

TEST_F(MunitionsRigTest, FramesThatCannotMakeAShotMakeNothing) {
  StartBattle();
  Rival(1, 320, 320, 0);
  Rival(2, 320, 320, 40);        // a direction no table has
  Shoot({1, 5, 1, 0, 5, 2000});  // damage of 2000 or more
  Shoot({3, 5, 1});              // nobody of that id
  Shoot({2, 5, 1});
  Shoot({1, 7, 6});  // no bomb kind 6
  Bytes cut = FireFrame({1, 5, 1});
  cut.erase(cut.begin() + 20, cut.end() - 1);
  cut[1] = static_cast<BYTE>(cut.size());
  Deliver(cut);
  Bytes other = FireFrame({1, 5, 1});
  other[2] = kMsgMatchUserAction;
  Deliver(other);
  EXPECT_THAT(Frame(50), IsEmpty());
}

TEST_F(MunitionsRigTest, ASpecialWeaponGoesWholeToTheSpecialWeapons) {
  StartBattle();
  Rival(1, 320, 320, 0);
  Shoot({1, 8, 3});
  EXPECT_THAT(Calls({"GadgetsDllSCProtocol"}), ElementsAre("GadgetsDllSCProtocol 04"));
  EXPECT_THAT(Frame(50), IsEmpty());
}

TEST_F(MunitionsRigTest, MapBitsStopOrPassAShotAndOnlyTheShootersBlockIsReported) {
  StartBattle();
  Rival(1, 320, 320, 0);
  struct Case {
    const char* name;
    BYTE bits, second;
    bool stops;
  };
  // The shot enters cell (14, 11) at 130 ms.
  const Case cases[] = {
      {"open", 0, 0, false},
      {"obstacle bit alone", 0x80, 0, false},
      {"high obstacle, low", 0xC0, 63, false},
      {"high obstacle, high", 0xC0, 64, true},
      {"stop bit", 0xA0, 0, true},
      {"stop bit without the obstacle bit", 0x20, 0, false},
      {"another player's block", 0x84, 0xA0, true},
  };
  for (const Case& c : cases) {
    SetCell(14, 11, c.bits, c.second);
    Shoot({1, 5, 1});
    const std::vector<Point> drawn = Frame(130);
    if (c.stops) {
      EXPECT_THAT(drawn, Not(Contains(Point{kMuzzle.first + 52, kMuzzle.second}))) << c.name;
      // The gun impact, centred where the shot stopped, from the next frame on.
      EXPECT_THAT(Frame(10), Contains(Point{436, 351})) << c.name;
    } else {
      EXPECT_THAT(drawn, Contains(Point{kMuzzle.first + 52, kMuzzle.second})) << c.name;
    }
    Frame(5000);
  }
  EXPECT_THAT(sent_, IsEmpty());

  // The own shot (relayed back) into a block: stopped and reported two rows up.
  SetCell(14, 11, 0x84, 0xA0);
  Own()->direction = 0;
  Own()->x = 320;
  Own()->y = 320;
  Shoot({kOwnId, 5, 1});
  Frame(130);
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_THAT(sent_[0], ElementsAre(0xF1, 9, 0x21, 0x0A, 0xD0, 0x01, 0x30, 0x01, 0xF2));
}

TEST_F(MunitionsRigTest, EveryRobotOfTheCellIsTestedButNotTheShooterAndMonstersOnlyForPlayers) {
  StartBattle();
  Own()->x = 1000;
  Own()->y = 700;
  Rival(1, 320, 320, 0);
  Rival(2, 460, 330, 18);
  Rival(3, 470, 320, 18);
  HitsOn(2);
  HitsOn(3);
  Register(1, 14, 11);
  Register(2, 14, 11);
  Register(3, 14, 11);
  Register(kMonsterIdBase + 0x4000 + 1, 14, 11);
  Shoot({1, 5, 1});
  Frame(130);
  EXPECT_THAT(Calls({"RivalsDllCheckBombCrash", "MSoloMobDllCheckBombCrash"}),
              ElementsAre("RivalsDllCheckBombCrash 2", "RivalsDllCheckBombCrash 3",
                          "MSoloMobDllCheckBombCrash FF29D99A 1000,700"));
  // The monster chases the own record's place, wherever the robot goes next.
  EXPECT_EQ(ChaseTarget(), &Own()->x);
  // A monster's shot there tests the robots only.
  ClearRecords();
  MobFireRecord spit{kMonsterIdBase + 0x4000 + 2, 150, 0, 80, 0, 320, 330};
  Export<MunitionsDllMobWeaponFireFn>(weapons_, "MunitionsDllMobWeaponFire")(&spit);
  for (int i = 0; i < 6; ++i) Frame(34);
  EXPECT_THAT(Calls({"MSoloMobDllCheckBombCrash"}), IsEmpty());
  EXPECT_THAT(Calls({"RivalsDllCheckBombCrash"}), Contains("RivalsDllCheckBombCrash 1"));
}

// Without an own robot a player's shot hands the monster it hits no place to
// chase, rather than one that is gone once the hit test returns.
TEST_F(MunitionsRigTest, WithoutAnOwnRobotAHitMonsterIsGivenNoPlaceToChase) {
  leaveOut_ = {"robot"};
  StartBattle();
  ASSERT_EQ(robot_, nullptr);
  Rival(1, 320, 320, 0);
  Register(kMonsterIdBase + 0x4000 + 1, 14, 11);
  Shoot({1, 5, 1});
  Frame(130);
  EXPECT_THAT(Calls({"MSoloMobDllCheckBombCrash"}), ElementsAre("MSoloMobDllCheckBombCrash FF29D99A -1,-1"));
  EXPECT_EQ(ChaseTarget(), nullptr);
}

// The multi mission's monster component, the generic monster manager,
// answers the family manager's hit test under its name: the own shot reaches
// its monster, which reports the hit to the server.
TEST_F(MunitionsRigTest, AnOwnShotReachesAMonsterOfTheGenericManager) {
  StartBattle({}, nullptr, "Dlls/GamePlugins/CreepHostDll.so");
  ASSERT_FALSE(HasFatalFailure());
  const HMODULE creep = ComponentModule("GamesDllGetMobMHandle");
  context_.ownUserId = kOwnId;
  Export<CreepHostDllInitializeFn>(creep, "CreepHostDllInitialize")(&context_, main_, host_);
  Export<CreepHostDllSetMapInfoFn>(creep, "CreepHostDllSetMapInfo")(&header_, cells_, states_);
  // A Pump at (440, 330): listed in cells (13..14, 10..11).
  const std::uint32_t mob = kMonsterIdBase + 0x10001;
  Bytes spawn{0xF1, 14, 0x50};
  Put32(spawn, mob);
  spawn.insert(spawn.end(), {0, 440 & 0xFF, 440 >> 8, 330 & 0xFF, 330 >> 8, 0, 0xF2});
  Export<CreepHostDllSCProtocolFn>(creep, "CreepHostDllSCProtocol")(spawn.data());
  ClearRecords();

  Own()->direction = 0;
  Own()->x = 320;
  Own()->y = 320;
  Shoot({kOwnId, 5, 1});
  Frame(130);
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_THAT(sent_[0], ElementsAre(0xF1, 12, 0x50, 0x9A, 0x99, 0x2A, 0xFF, 100, 0, 0, 0, 0xF2));
  Export<CreepHostDllDestroyFn>(creep, "CreepHostDllDestroy")();
}

TEST_F(MunitionsRigTest, AMonsterThatLeavesItsCellOnAHitDoesNotCutTheWalk) {
  StartBattle();
  Rival(1, 320, 320, 0);
  Register(kMonsterIdBase + 0x4000 + 1, 14, 11);
  Register(2, 14, 11);
  Export<void (*)(MapCellState*)>(ComponentModule("GamesDllGetMobMHandle"),
                                  "RigMonsterDiesInCell")(&states_[11 * kMapCells + 14]);
  Shoot({1, 5, 1});
  Frame(130);
  EXPECT_THAT(Calls({"RivalsDllCheckBombCrash", "MSoloMobDllCheckBombCrash"}),
              ElementsAre("MSoloMobDllCheckBombCrash FF29D99A 0,0", "RivalsDllCheckBombCrash 2"));
}

TEST_F(MunitionsRigTest, ASwordFireWaveLeavesAtTheSwingsHitFrameAndFliesItsRange) {
  StartBattle();
  UserRecord* right = Rival(1, 320, 320, 0);
  UserRecord* left = Rival(2, 320, 200, 0);
  left->turnFrame = 10;
  Shoot({1, 5, 8});
  Shoot({2, 5, 8});
  Shoot({2, 5, 8});  // a second attack while the first waits
  EXPECT_THAT(Calls({"RivalsDllProcessSwordAttack"}),
              ElementsAre("RivalsDllProcessSwordAttack 1", "RivalsDllProcessSwordAttack 2",
                          "RivalsDllProcessSwordAttack 2"));
  right->swordFrame = left->swordFrame = 6;
  EXPECT_THAT(Frame(300), IsEmpty());
  right->swordFrame = 7;
  left->swordFrame = -1;  // the swing ended early: the waves leave anyway
  // Part 1's speed index 5 is a little under 0.2 pixel per ms in the sample
  // table: 19 steps of 4 pixels in 100 ms.
  EXPECT_THAT(Frame(0), testing::UnorderedElementsAre(Point{378, 358}, Point{317, 238}, Point{317, 238}));
  EXPECT_THAT(Frame(100), testing::UnorderedElementsAre(Point{454, 358}, Point{241, 238}, Point{241, 238}));
  Own()->x = 600;                                         // the right wave stays in view
  EXPECT_THAT(Frame(600), ElementsAre(Point{934, 358}));  // 700 ms: the range of the waves
  EXPECT_THAT(Frame(1), IsEmpty());
}

TEST_F(MunitionsRigTest, AMapHandOverDropsWavesAndEffectsThatPointAtRobots) {
  StartBattle();
  UserRecord* rival = Rival(1, 320, 320, 0);
  Shoot({1, 5, 8});
  Shoot({1, 5, 1});
  HandOverMap();
  rival->swordFrame = 7;
  // Only the shot is left: no wave, no flash, no smoke.
  EXPECT_THAT(Frame(100), ElementsAre(Point{kMuzzle.first + 40, kMuzzle.second}));
}

// The two-missile salvo of a robot at (320, 320) facing right: launched at
// (348, 351), the first missile starts at point 0 of "First", the second at
// point 1 of "First"; each then moves against the points of its own path
// ("First", "Second"), measured from the path's first point, one point per
// 20 ms at speed index 0.
struct MissilePaths {
  const char* name;
  std::vector<std::pair<int, int>> first, second;
  Point start1, start2;  // drawn in the first frame
  Point after1, after2;  // at point 2 of each path, 40 ms later
};

void PrintTo(const MissilePaths& c, std::ostream* os) { *os << c.name; }

class TwoMissileSalvoTest : public MunitionsRigTest, public testing::WithParamInterface<MissilePaths> {};

TEST_P(TwoMissileSalvoTest, MissilesLeaveFromTheirLaunchPointsAndFlyAgainstTheirPaths) {
  const MissilePaths& c = GetParam();
  StartBattle(PackBytes({PointList("First", c.first), PointList("Second", c.second)}));
  Rival(1, 320, 320, 0);
  Shoot({1, 7, 1, 0, 30});
  EXPECT_THAT(Frame(0), testing::UnorderedElementsAre(c.start1, c.start2));
  const std::vector<Point> later = Frame(40);
  EXPECT_THAT(later, Contains(c.after1));
  EXPECT_THAT(later, Contains(c.after2));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, TwoMissileSalvoTest,
    testing::Values(
        // (348 + 5, 351 - 2), then minus (20 - 5, 10 - 2); (348 + 9, 351 + 4), then minus (-12 + 3, 20 - 6).
        MissilePaths{"FirstPointsOffTheOrigin",
                     {{5, 2}, {9, -4}, {20, 10}},
                     {{-3, 6}, {-10, 6}, {-12, 20}},
                     {353, 349},
                     {357, 355},
                     {338, 341},
                     {366, 341}},
        // Paths from (0, 0): the launch point, then minus the point itself.
        MissilePaths{"FirstPointsAtTheOrigin",
                     {{0, 0}, {6, -3}, {14, 8}},
                     {{0, 0}, {-5, 4}, {-9, 15}},
                     {348, 351},
                     {354, 354},
                     {334, 343},
                     {363, 339}}),
    [](const testing::TestParamInfo<MissilePaths>& info) { return std::string(info.param.name); });

TEST_F(MunitionsRigTest, ATwinShotFacingNearZeroTakesItsRingPointsRoundTheTurn) {
  StartBattle();
  Rival(1, 320, 320, 1);
  Shoot({1, 7, 3});
  // Ring points 34 and 4, each moved by one pixel at the start of the flight.
  EXPECT_THAT(Frame(0), testing::UnorderedElementsAre(Point{378, 357}, Point{376, 370}));
}

TEST_F(MunitionsRigTest, AnExplosionLastsItsFramesAndALongStallDoesNotBringItBack) {
  StartBattle();
  Rival(1, 320, 320, 0);
  SetCell(14, 11, 0xA0);
  Shoot({1, 7, 0});  // a bomb from the gun muzzle
  Frame(130);
  // Bomb expiry 1 is 23 frames at 0.01 per ms: 2300 ms.
  EXPECT_FALSE(Frame(2200).empty());
  EXPECT_FALSE(Frame(99).empty());
  EXPECT_THAT(Frame(1), IsEmpty());

  Shoot({1, 7, 0});
  Frame(130);
  // 25.7 s later an 8-bit frame would have wrapped round to 1.
  EXPECT_THAT(Frame(25700), IsEmpty());
}

TEST_F(MunitionsRigTest, AMonsterMissileHoldsTheOwnRobotForOneSecond) {
  StartBattle();
  const std::uint32_t mob = FireMissileAtOwnRobot();
  for (int i = 0; i < 5; ++i) Frame(34);  // into cell (15, 10) at 170 ms
  EXPECT_THAT(Calls({"RobotDllCheckBombCrash"}),
              ElementsAre("RobotDllCheckBombCrash " + std::to_string(mob)));
  ClearRecords();
  for (int i = 0; i < 29; ++i) Frame(34);
  EXPECT_EQ(Calls({"RobotDllSetStopMove"}).size(), 29u);
  ClearRecords();
  Frame(100);
  EXPECT_THAT(Calls({"RobotDllSetStopMove"}), IsEmpty());
}

TEST_F(MunitionsRigTest, InitializingTwiceShowsOneBoxAndTheSecondManagerWorks) {
  StartBattle();
  auto expire = Export<MunitionsDllGetBombExpireSpriteFn>(weapons_, "MunitionsDllGetBombExpireSprite");
  SpriteRecord* sprite = expire();
  ASSERT_NE(sprite, nullptr);
  EXPECT_GT(sprite->GetWidth(), 0);
  Rival(1, 320, 320, 0);
  Shoot({1, 5, 1});
  Frame(10);
  EXPECT_EQ(expire(), sprite);
  Export<MunitionsDllInitializeFn>(weapons_, "MunitionsDllInitialize")(main_, &context_, host_);
  EXPECT_EQ(boxes_.size(), 1u);
  HandOverMap();
  Shoot({1, 5, 1});
  EXPECT_THAT(Frame(100), Contains(Point{kMuzzle.first + 40, kMuzzle.second}));
  auto destroy = Export<MunitionsDllDestroyFn>(weapons_, "MunitionsDllDestroy");
  destroy();
  destroy();
  EXPECT_EQ(expire(), nullptr);
  Export<MunitionsDllInitializeFn>(weapons_, "MunitionsDllInitialize")(main_, &context_, host_);
  EXPECT_EQ(boxes_.size(), 1u);
}

// ---- The builds -----------------------------------------------------------------

constexpr const char* kBase = nullptr;
constexpr const char* kSolo = "Dlls/MissionPlugins_Solo1/MissionSolo1_MunitionsDll.so";
constexpr const char* kBeginner = "Dlls/GamePlugins/Beginner_MunitionsDll.so";
constexpr const char* kMatch =
    "Dlls/MissionPlugins_Match/MissionPlugins_Match_Standard/MissionMatch_ST_MunitionsDll.so";
constexpr const char* kAugust15 = "Dlls/GamePlugins/Eve8_15MunitionsDll.so";
constexpr const char* kPrivateCombat = "Dlls/GamePlugins/Eve_Priv_Combat_MunitionsDll.so";
std::string BuildName(const char* build) { return build ? build : "base"; }

TEST(MunitionsBuilds, EveryBuildExportsTheNineEntries) {
  const std::set<std::string> nine = {
      "MunitionsDllInitialize",          "MunitionsDllInitializeAfter", "MunitionsDllDrawWeapon",
      "MunitionsDllSCProtocol",          "MunitionsDllSetMapInfo",      "MunitionsDllDestroy",
      "MunitionsDllCrashCheckBombToMap", "MunitionsDllMobWeaponFire",   "MunitionsDllGetBombExpireSprite"};
  for (const char* file :
       {"Dlls/GamePlugins/MunitionsDll.so", kSolo, kBeginner, kMatch, kAugust15, kPrivateCombat})
    EXPECT_EQ(test_support::ExportedFunctions((kGameDir / file).string()), nine) << file;
}

// What the fire frames make in each build: the solo and event builds are the
// compact form, with its damage cap of 350, single bombs only and no energy
// gun; the match build reads the match's fire id only.
TEST_F(MunitionsRigTest, EachBuildMakesItsOwnProjectilesOfAFireFrame) {
  const Point shot{kMuzzle.first + 40, kMuzzle.second};  // 100 ms out of the gun muzzle
  struct Case {
    const char* build;
    const char* name;
    Fire fire;
    std::vector<Point> drawn;  // 100 ms after the relay
    BYTE id = kMsgUserAction;
  } cases[] = {
      {kBase, "damage 349", {1, 5, 1, 0, 5, 349}, {kFlash, kSmoke, shot}},
      {kBase, "damage 350", {1, 5, 1, 0, 5, 350}, {kFlash, kSmoke, shot}},
      {kBase, "energy gun", {1, 5, 4}, {{436, 358}, {387, 352}, {387, 352}}},  // its flash shows twice
      {kSolo, "damage 349", {1, 5, 1, 0, 5, 349}, {kFlash, kSmoke, shot}},
      {kSolo, "damage 350", {1, 5, 1, 0, 5, 350}, {}},
      {kSolo, "energy gun", {1, 5, 4}, {shot}},
      {kSolo, "twin shot bomb", {1, 7, 3}, {shot}},
      {kSolo, "bomb kind 9", {1, 7, 9}, {shot}},
      {kBase, "match id", {1, 5, 1}, {}, kMsgMatchUserAction},
      {kMatch, "match id", {1, 5, 1}, {kFlash, kSmoke, shot}, kMsgMatchUserAction},
      {kMatch, "user action id", {1, 5, 1}, {}},
      {kMatch, "damage 1999", {1, 5, 1, 0, 5, 1999}, {kFlash, kSmoke, shot}, kMsgMatchUserAction},
      {kBeginner, "damage 1999", {1, 5, 1, 0, 5, 1999}, {kFlash, kSmoke, shot}},
      {kBeginner, "match id", {1, 5, 1}, {}, kMsgMatchUserAction},
      {kAugust15, "damage 349", {1, 5, 1, 0, 5, 349}, {kFlash, kSmoke, shot}},
      {kAugust15, "damage 350", {1, 5, 1, 0, 5, 350}, {}},
      {kAugust15, "energy gun", {1, 5, 4}, {shot}},
      {kAugust15, "item-5 bomb", {1, 7, 5}, {shot}},
      {kAugust15, "match id", {1, 5, 1}, {}, kMsgMatchUserAction},
      {kPrivateCombat, "damage 350", {1, 5, 1, 0, 5, 350}, {}},
      {kPrivateCombat, "twin shot bomb", {1, 7, 3}, {shot}},
  };
  std::optional<std::string> running;
  for (const Case& c : cases) {
    if (running != BuildName(c.build)) {
      Restart(c.build);
      running = BuildName(c.build);
    }
    Rival(1, 320, 320, 0);
    Bytes frame = FireFrame(c.fire);
    frame[2] = c.id;
    // The match hosts route the match's id; this rig's host routes id 4 only.
    if (c.id == kMsgUserAction) {
      Deliver(frame);
    } else {
      Export<MunitionsDllSCProtocolFn>(weapons_, "MunitionsDllSCProtocol")(frame.data());
    }
    std::vector<Point> drawn = Frame(100);
    // Bombs leave trail puffs behind them: only the bomb itself counts here.
    if (c.fire.kind == 7) std::erase_if(drawn, [&](const Point& p) { return p != shot; });
    EXPECT_THAT(drawn, testing::UnorderedElementsAreArray(c.drawn)) << BuildName(c.build) << ": " << c.name;
    Frame(5000);
  }
}

// Where a beam and an item-5 bomb of a body-0 robot at (320, 320) are drawn:
// the beginner build starts beams at the beam muzzles (facing 18: 14 px left
// of the box and 28 below its top, where the gun muzzle is 1 left and 38
// below) and flies the item-5 bomb at the frame's speed index, not at 120.
TEST_F(MunitionsRigTest, EachBuildStartsBeamsAndItem5BombsByItsRule) {
  struct Case {
    const char* build;
    const char* name;
    BYTE facing;
    Fire fire;
    DWORD ms;
    Point at;
  } cases[] = {
      // Speed index 0: 40 px in 100 ms.
      {kBase, "beam facing 0", 0, {1, 5, 3}, 100, {396 + 40, 363}},
      {kBase, "beam facing 18", 18, {1, 5, 3}, 100, {319 - 40, 358}},
      {kBeginner, "beam facing 0", 0, {1, 5, 3}, 100, {389 + 40, 346}},
      {kBeginner, "beam facing 18", 18, {1, 5, 3}, 100, {306 - 40, 348}},
      // From (303, 297), one pixel on, and 4 px per whole step: 12 steps in
      // 10 ms at 1.22 px per ms (index 120), 8 at 0.82 (index 100).
      {kBase, "item-5 bomb", 0, {1, 7, 5, 100}, 10, {303 + 48 + 1, 298}},
      {kBeginner, "item-5 bomb", 0, {1, 7, 5, 100}, 10, {303 + 32 + 1, 298}},
  };
  std::optional<std::string> running;
  std::uint32_t id = 1;
  for (Case c : cases) {
    if (running != BuildName(c.build)) {
      Restart(c.build);
      running = BuildName(c.build);
    }
    Rival(id, 320, 320, c.facing);
    c.fire.owner = id++;
    Shoot(c.fire);
    EXPECT_THAT(Frame(c.ms), Contains(c.at)) << BuildName(c.build) << ": " << c.name;
    Frame(5000);
  }
}

// Right weapon 8 (a sword in the sample data) hands its stroke to the other
// players in every build; only the full builds throw a sword-fire wave when
// the swing reaches its hit frame.
TEST_F(MunitionsRigTest, EachBuildThrowsASwordFireWaveByItsRule) {
  for (const char* build : {kBase, kAugust15}) {
    Restart(build);
    UserRecord* robot = Rival(1, 320, 320, 0);
    Shoot({1, 5, 8});
    EXPECT_THAT(Calls({"RivalsDllProcessSwordAttack"}), ElementsAre("RivalsDllProcessSwordAttack 1"))
        << BuildName(build);
    robot->swordFrame = 7;
    const std::vector<Point> drawn = Frame(0);
    if (build) {
      EXPECT_THAT(drawn, IsEmpty()) << BuildName(build);
    } else {
      EXPECT_THAT(drawn, ElementsAre(Point{378, 358}));
    }
  }
}

// The compact builds test every projectile at its place: a kind-5 bomb (the
// single bomb there) passes a stopping cell that the long bomb's tip, 143 px
// ahead and 72 below, would have reached by 93 ms.
TEST_F(MunitionsRigTest, EachBuildTestsAnItem5BombAtItsOwnPoint) {
  for (const char* build : {kSolo, kAugust15}) {
    Restart(build);
    SetCell(18, 13, 0xA0);
    Rival(1, 320, 320, 0);
    Shoot({1, 7, 5});
    EXPECT_THAT(Frame(100), Contains(Point{kMuzzle.first + 40, kMuzzle.second})) << BuildName(build);
  }
}

TEST_F(MunitionsRigTest, EachBuildStartsAMonsterMissileAtItsPlace) {
  struct Case {
    const char* build;
    BYTE direction;
    Point start;
  } cases[] = {{kBase, 0, {420, 330}},
               {kSolo, 0, {449, 350}},
               {kSolo, 18, {422, 350}},
               {kSolo, 27, {422, 350}},
               {kSolo, 35, {449, 350}}};
  std::optional<std::string> running;
  for (const Case& c : cases) {
    if (running != BuildName(c.build)) {
      Restart(c.build);
      running = BuildName(c.build);
    }
    MobFireRecord missile{kMonsterIdBase + 0x2000 + 1, 1, 0, 80, c.direction, 420, 330};
    Export<MunitionsDllMobWeaponFireFn>(weapons_, "MunitionsDllMobWeaponFire")(&missile);
    EXPECT_THAT(Frame(0), ElementsAre(c.start)) << BuildName(c.build) << " facing " << int{c.direction};
    Frame(5000);
  }
}

TEST_F(MunitionsRigTest, EachBuildTestsTheMonstersOfACellUntilItsRuleSaysStop) {
  const std::uint32_t first = kMonsterIdBase + 0x4000 + 1, second = kMonsterIdBase + 0x4000 + 2;
  for (const char* build : {kBase, kSolo}) {
    Restart(build);
    Rival(1, 320, 320, 0);
    Register(first, 14, 11);
    Register(second, 14, 11);
    Export<void (*)(std::uint32_t)>(ComponentModule("GamesDllGetMobMHandle"), "RigMonsterIsHit")(first);
    Shoot({1, 5, 1});
    Frame(130);
    std::vector<std::string> expected = {"MSoloMobDllCheckBombCrash FF29D99A 0,0"};
    if (!build) expected.push_back("MSoloMobDllCheckBombCrash FF29D99B 0,0");
    EXPECT_THAT(Calls({"MSoloMobDllCheckBombCrash"}), testing::ElementsAreArray(expected))
        << BuildName(build);
  }
}

// A monster's missile fired through MunitionsDllMobWeaponFire hits the own
// robot in either build; the solo build shows the hold only while the own
// body lives, the base one while the held robot has an id.
TEST_F(MunitionsRigTest, EachBuildShowsTheMissileHoldByItsRule) {
  const Point hold{480 + 21, 320 + 38};
  struct Case {
    const char* build;
    std::int32_t bodyEnergy;
    bool shown;
  } cases[] = {{kBase, 0, true}, {kSolo, 0, false}, {kSolo, 100, true}};
  for (const Case& c : cases) {
    Restart(c.build);
    context_.bodyEnergy = c.bodyEnergy;
    const std::uint32_t mob = FireMissileAtOwnRobot();
    for (int i = 0; i < 5; ++i) Frame(34);
    EXPECT_THAT(Calls({"RobotDllCheckBombCrash"}),
                ElementsAre("RobotDllCheckBombCrash " + std::to_string(mob)))
        << BuildName(c.build);
    const std::vector<Point> drawn = Frame(34);
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), hold) == 1, c.shown)
        << BuildName(c.build) << " body " << c.bodyEnergy;
  }
}

}  // namespace
}  // namespace game_rig
