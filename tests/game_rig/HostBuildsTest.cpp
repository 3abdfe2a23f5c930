// The game host builds side by side (the normal game and the two solo
// missions) through their exports, and the solo missions' flow: the grid
// from the map, the result at the exit, the defeat, mission 2's goal and two
// missions in a row.
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "GameRig.h"
#include "RivalsDll/UserRecord.h"
#include "RobotDll/RobotEntries.h"
#include "gamehost/HostEntries.h"

namespace game_rig {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Lines = std::vector<std::string>;

class HostBuildsTest : public GameRigTest {
 protected:
  UserRecord* Own() {
    auto data =
        Export<RobotDllGetMytypeDataFn>(ComponentModule("GamesDllGetMyTypeHandle"), "RobotDllGetMytypeData");
    return data ? data() : nullptr;
  }
  void SetScore(std::int32_t score) {
    Export<void (*)(std::int32_t)>(ComponentModule("GamesDllGetMobMHandle"), "RigSetMobScore")(score);
  }
  void ExitThroughGateway() { Export<GamesDllZoneMoveFn>(host_, "GamesDllZoneMove")(0, 0, 0, 0); }
  // Frames until the host asks for the interface (at most `limit`).
  void PlayUntilInterface(int limit = 200) {
    for (int i = 0; i < limit && enterInterface_ == 0; ++i) Play();
  }
  int Presents() { return static_cast<int>(BlitCallsOf("BlitDllCurrentPrintExceptRect").size()); }
};

// ---- One table across the builds -------------------------------------------------------

const std::vector<std::string> kAllHostExports = {
    "GamesDllInitialize",
    "GamesDllDestroy",
    "GamesLoad",
    "GamesDestroy",
    "GamesGetProtocol",
    "GamesDoPlay",
    "GamesGetWindowMessage",
    "GamesDllZoneMove",
    "GamesDllSetShakeValue",
    "GamesDllGetShakeValue",
    "GamesDllGetGatewayLoc",
    "GamesDllGetMapHandle",
    "GamesDllGetMyTypeHandle",
    "GamesDllGetWeaponHandle",
    "GamesDllGetOtherUsersHandle",
    "GamesDllGetScrViewHandle",
    "GamesDllGetMobMHandle",
    "GamesDllGetCursorMHandle",
    "GamesDllGetItemMHandle",
    "GamesDllGetSpecialWeaponMHandle",
    "GamesDllGetEventM_SoloHandle",
};

struct BuildCase {
  const char* name;
  int mission;
  std::vector<std::string> missingExports;  // of kAllHostExports
  const char* mapFiles;
  int aiMode;
  GatewayCell gateway;
  POINT ownAfterStart;  // pixels
  Lines entryFrames;    // sent by the start, in hex
  Lines frameOrder;     // the components' draw calls of one frame
  bool specialShotToRivals;
  std::vector<int> loadingWidths;  // the uncovered part of each loading screen, 800 pixels wide
  int startLoop;
};

std::string Hex(const Bytes& bytes) {
  std::string out;
  char b[4];
  for (BYTE v : bytes) {
    std::snprintf(b, sizeof b, "%02X", v);
    out += b;
  }
  return out;
}

const Lines kDrawCalls = {"MapMDllDrawMap",      "LootDllDraw",  "MSoloMobDllServerPlay",  "MSoloMobDllPlay",
                          "RivalsDllDraw",       "RobotDllDraw", "MunitionsDllDrawWeapon", "GadgetsDllDraw",
                          "Event_SoloDllDoplay", "ScrDllDraw",   "PromptDllDraw",          "PointerDllDraw"};

const Lines kSoloFrameOrder = {"MapMDllDrawMap", "LootDllDraw",         "MSoloMobDllPlay",
                               "RivalsDllDraw",  "RobotDllDraw",        "MunitionsDllDrawWeapon",
                               "GadgetsDllDraw", "Event_SoloDllDoplay", "ScrDllDraw",
                               "PromptDllDraw",  "PointerDllDraw"};

const BuildCase kBuilds[] = {
    {"Field",
     0,
     {"GamesDllGetEventM_SoloHandle"},
     ".\\map\\A0000.min .\\map\\A0000.bit .\\map\\A0000.map",
     0,
     {105, 142},
     {129 * 32, 180 * 32},
     {"F1051A03F2", "F10C01000000008100B400F2"},
     {"MapMDllDrawMap", "LootDllDraw", "MSoloMobDllServerPlay", "RivalsDllDraw", "RobotDllDraw",
      "MunitionsDllDrawWeapon", "GadgetsDllDraw", "ScrDllDraw", "PromptDllDraw", "PointerDllDraw"},
     false,
     {0, 80, 104, 200, 240, 400, 480, 560, 640, 800},
     700},
    {"Solo1",
     1,
     {},
     ".\\map\\MS_01.min .\\map\\MS_01.bit .\\map\\MS_01.map",
     1,
     {214, 196},
     {131 * 32, 131 * 32 - 40},
     {},
     kSoloFrameOrder,
     true,
     {0, 80, 160, 240, 400, 480, 560, 720, 800},
     702},
    {"Solo2",
     2,
     {},
     ".\\map\\MS_02.min .\\map\\MS_02.bit .\\map\\MS_02.map",
     1,
     {56, 94},
     {56 * 32, 94 * 32 - 40},
     {},
     kSoloFrameOrder,
     true,
     {0, 80, 160, 240, 320, 400, 560, 640, 800},
     702},
};

class HostBuildCaseTest : public HostBuildsTest, public ::testing::WithParamInterface<BuildCase> {};

TEST_P(HostBuildCaseTest, ExportsComponentsRoutesAndFrameOrder) {
  const BuildCase& c = GetParam();
  Prepare({.clockStart = 100000, .mission = c.mission});  // normal game: start cell 10 of zone (0, 0)
  ASSERT_FALSE(HasFatalFailure());
  for (const std::string& name : kAllHostExports) {
    const bool missing = std::count(c.missingExports.begin(), c.missingExports.end(), name) > 0;
    EXPECT_EQ(plat::GetProcAddress(host_, name.c_str()) == nullptr, missing) << name;
  }
  Initialize();

  EXPECT_THAT(RigCallsOf({"MapMDllLoadMap"}), ElementsAre(std::string("MapMDllLoadMap ") + c.mapFiles));
  EXPECT_THAT(RigCallsOf({"MSoloMobDllSetMobAIPlayMode"}),
              ElementsAre("MSoloMobDllSetMobAIPlayMode " + std::to_string(c.aiMode)));
  const GatewayCell gateway = Export<GamesDllGetGatewayLocFn>(host_, "GamesDllGetGatewayLoc")();
  EXPECT_EQ(gateway.x, c.gateway.x);
  EXPECT_EQ(gateway.y, c.gateway.y);
  ASSERT_NE(Own(), nullptr);
  EXPECT_EQ(Own()->x, c.ownAfterStart.x);
  EXPECT_EQ(Own()->y, c.ownAfterStart.y);
  Lines sent;
  for (const Bytes& f : sent_) sent.push_back(Hex(f));
  EXPECT_THAT(sent, ElementsAreArray(c.entryFrames));
  // Each loading screen copies the background, then the uncovered part.
  const Lines copies = BlitCallsOf("BlitDllSpriteToSpriteCopy");
  std::vector<int> widths;
  for (std::size_t i = 1; i < copies.size(); i += 2) {
    const std::size_t at = copies[i].find(",0,0,");
    ASSERT_NE(at, std::string::npos) << copies[i];
    widths.push_back(std::atoi(copies[i].c_str() + at + 5));
  }
  EXPECT_THAT(widths, ElementsAreArray(c.loadingWidths));
  EXPECT_THAT(LoopsStarted(), ElementsAre(c.startLoop));
  if (c.mission != 0) {
    // The eleventh component, the event processor, with the mission's region file.
    EXPECT_NE(ComponentModule("GamesDllGetEventM_SoloHandle"), nullptr);
    const std::string region = c.mission == 1 ? ".\\map\\MS_01.rgn" : ".\\map\\MS_02.rgn";
    EXPECT_THAT(
        RigCallsOf({"Event_SoloDllLoadEventFile", "Event_SoloDllSetMapInfo", "Event_SoloDllInitializeAfter"}),
        ElementsAre("Event_SoloDllLoadEventFile " + region, "Event_SoloDllSetMapInfo map",
                    "Event_SoloDllInitializeAfter"));
  } else {
    AnswerZoneEnter();
    Play();  // the entry animation
  }

  ClearRecords();
  Play();
  Lines draws;
  for (const std::string& line :
       RigCallsOf({"MapMDllDrawMap", "LootDllDraw", "MSoloMobDllServerPlay", "MSoloMobDllPlay",
                   "RivalsDllDraw", "RobotDllDraw", "MunitionsDllDrawWeapon", "GadgetsDllDraw",
                   "Event_SoloDllDoplay", "ScrDllDraw", "PromptDllDraw", "PointerDllDraw"}))
    draws.push_back(line.substr(0, line.find(' ')));
  EXPECT_THAT(draws, ElementsAreArray(c.frameOrder));

  // A special weapon's shot: the solo hosts also give it to the other players.
  ClearRecords();
  Deliver(Frame(0x04, {1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 8, 0}));
  Lines expected = {"MunitionsDllSCProtocol 04"};
  if (c.specialShotToRivals) expected.insert(expected.begin(), "RivalsDllSCProtocol 04");
  EXPECT_THAT(RigCallsOf({"RivalsDllSCProtocol", "MunitionsDllSCProtocol"}), ElementsAreArray(expected));
}

INSTANTIATE_TEST_SUITE_P(Builds, HostBuildCaseTest, ::testing::ValuesIn(kBuilds),
                         [](const auto& info) { return std::string(info.param.name); });

// A missing library gives the build's own box; the mission goes on without it.
TEST_F(HostBuildsTest, SoloMissingComponentsNameTheMissionFiles) {
  Start({.leaveOut = {"robot", "events", "map"}, .mission = 2});
  EXPECT_THAT(boxes_, ElementsAre("MissionSolo2_RobotDll.dll file이 발견되지 않습니다.",
                                  "SoloEventsDll.dll file이 발견되지 않습니다."));
  EXPECT_EQ(ComponentModule("GamesDllGetEventM_SoloHandle"), nullptr);
  Play();
  ExitThroughGateway();
  PlayUntilInterface();
  EXPECT_EQ(enterInterface_, 1);
}

// A move to another zone asks the server nothing; the server's zone frames
// only confirm it, and the move's frames then run out without a reload.
TEST_F(HostBuildsTest, SoloZoneFramesOnlyConfirm) {
  Start({.mission = 1});
  Play();
  ClearRecords();
  Export<GamesDllZoneMoveFn>(host_, "GamesDllZoneMove")(1, 0, 10, 10);
  Play();
  EXPECT_TRUE(sent_.empty());
  EXPECT_EQ(RigCallsOf({"RobotDllDraw"}).size(), 1u);  // play goes on
  Deliver(ZoneMoveFrame(1, 0, 10, 10, "A0100"));
  ClearRecords();
  Play();
  EXPECT_TRUE(RigCallsOf({"RobotDllDraw"}).empty());  // the zone-move frame
  for (int i = 0; i < 120; ++i) Play();
  EXPECT_FALSE(RigCallsOf({"RobotDllDraw"}).empty());
  EXPECT_TRUE(RigCallsOf({"MapMDllLoadMap", "RobotDllGetProtocol"}).empty());
  EXPECT_TRUE(sent_.empty());
  EXPECT_EQ(enterInterface_, 0);
}

// ---- The solo missions' flow ------------------------------------------------------------

// The map's solid cells become the grid the monster manager is handed.
TEST_F(HostBuildsTest, SoloGridComesFromTheMapsSolidCells) {
  Prepare({.mission = 1});
  ASSERT_FALSE(HasFatalFailure());
  // The map stand-in (4 x 4 cells), opened before the host so that its cells can be set.
  const HMODULE map = plat::LoadLibrary(".\\Dlls\\MissionPlugins_Solo1\\MissionSolo1_TerrainDll.dll");
  ASSERT_NE(map, nullptr);
  auto setCell = Export<void (*)(int, BYTE)>(map, "RigSetCellByte");
  setCell(1, kCellSolid);
  setCell(6, kCellSolid | kCellRule);
  setCell(15, kCellRule);
  Initialize();
  EXPECT_THAT(RigCallsOf({"MSoloMobDllSetCrashBlock"}),
              ElementsAre("MSoloMobDllSetCrashBlock 0100/0010/0000/0000"));
  Destroy();
  for (int i : {1, 6, 15}) setCell(i, 0);
  plat::FreeLibrary(map);
}

// Without a map the grid is empty: nothing reads through a null header.
TEST_F(HostBuildsTest, SoloGridWithoutAMapIsEmpty) {
  Start({.leaveOut = {"map"}, .mission = 1});
  EXPECT_THAT(RigCallsOf({"MSoloMobDllSetCrashBlock"}), ElementsAre("MSoloMobDllSetCrashBlock -"));
  Play();
  ExitThroughGateway();
  ASSERT_FALSE(sent_.empty());
  EXPECT_EQ(Hex(sent_.back()),
            "F10834000000"
            "00F2");
}

struct ResultCase {
  const char* name;
  std::int32_t score;
  int presents;       // frames of the count
  const char* frame;  // MsgMissionReward
};

const ResultCase kResults[] = {
    {"Below50", 49, 1,
     "F10834000000"
     "00F2"},
    {"Score15000", 15000, 300, "F108342C010000F2"},
    {"Negative", -5000, 1,
     "F10834000000"
     "00F2"},
    // The count keeps to 300 frames and the reward to what five digits show.
    {"Huge", INT32_MAX, 300, "F108349F860100F2"},
};

class MissionResultTest : public HostBuildsTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(MissionResultTest, ExitCountsTheRewardSendsItAndReturnsToTheMissionScreen) {
  const ResultCase& c = GetParam();
  Start({.mission = 1});
  Play();
  SetScore(c.score);
  ClearRecords();
  ExitThroughGateway();
  EXPECT_EQ(Presents(), c.presents);
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(Hex(sent_[0]), c.frame);
  EXPECT_EQ(enterInterface_, 0);
  PlayUntilInterface();
  EXPECT_EQ(enterInterface_, 1);
  EXPECT_EQ(context_.nextScreenId, 15);
  EXPECT_EQ(sent_.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Scores, MissionResultTest, ::testing::ValuesIn(kResults),
                         [](const auto& info) { return std::string(info.param.name); });

// The last count frame shows 00300 over the result panel, five places 22
// pixels apart (the anchor is (0, 0): the robot stand-in has no screen place).
TEST_F(HostBuildsTest, TheCountShowsTheRewardInFivePlaces) {
  Start({.mission = 1});
  SetScore(15000);
  ClearRecords();
  ExitThroughGateway();
  const Lines sprites = BlitCallsOf("BlitDllPreviousPrintSprite");
  ASSERT_GE(sprites.size(), 7u);
  Lines last(sprites.end() - 5, sprites.end());
  std::vector<int> surfaces;
  for (int place = 0; place < 5; ++place) {
    int surface = 0, x = 0, y = 0;
    ASSERT_EQ(std::sscanf(last[place].c_str(), "BlitDllPreviousPrintSprite(%d,%d,%d)", &surface, &x, &y), 3)
        << last[place];
    EXPECT_EQ(x, 50 + 22 * place);
    EXPECT_EQ(y, -113);
    surfaces.push_back(surface);
  }
  EXPECT_NE(surfaces[0], 0);
  EXPECT_EQ(surfaces[1], surfaces[0]);
  EXPECT_NE(surfaces[2], surfaces[0]);
  EXPECT_EQ(surfaces[3], surfaces[0]);
  EXPECT_EQ(surfaces[4], surfaces[0]);
}

TEST_F(HostBuildsTest, SoloDefeatReturnsToTheMissionScreenWithoutAReward) {
  Start({.mission = 2});
  Play();
  SetScore(15000);
  context_.bodyEnergy = kBodyLeaveGame;
  Play();
  EXPECT_EQ(enterInterface_, 1);
  EXPECT_EQ(context_.nextScreenId, 15);
  EXPECT_EQ(context_.bodyEnergy, 400);
  Destroy();
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(Hex(sent_[0]), "F1041CF2");
}

TEST_F(HostBuildsTest, MissionTwoGoalTakesTheMoneyAndAddsToTheScore) {
  Start({.mission = 2});
  Play();
  SetScore(1000);
  context_.money = 9999;
  Play();
  EXPECT_TRUE(RigCallsOf({"MSoloMobDllSetScore"}).empty());
  context_.money = 10000;
  Play();
  EXPECT_EQ(context_.money, 0u);
  EXPECT_EQ(Own()->x, 1792);
  EXPECT_EQ(Own()->y, 3008);
  EXPECT_THAT(RigCallsOf({"MSoloMobDllSetScore"}), ElementsAre("MSoloMobDllSetScore 16000"));
  ClearRecords();
  ExitThroughGateway();
  EXPECT_EQ(Hex(sent_.at(0)),
            "F10834400100"
            "00F2");  // (1000 + 15000) / 50 = 320
}

TEST_F(HostBuildsTest, MissionOneHasNoMoneyGoal) {
  Start({.mission = 1});
  context_.money = 20000;
  Play();
  EXPECT_EQ(context_.money, 20000u);
  EXPECT_TRUE(RigCallsOf({"MSoloMobDllSetScore"}).empty());
}

// The components that keep nodes in the map's cell lists take them out
// when destroyed: the map goes after them; the other players hold the own
// robot's record until they go: the robot goes last.
TEST_F(HostBuildsTest, SoloUnloadDestroysTheMapAndThenTheRobotLast) {
  Start({.mission = 2});
  Play();
  ClearRecords();
  Destroy();
  const auto destroyed = RigCallsOf(
      {"RivalsDllDestroy", "MSoloMobDllDestroy", "LootDllDestroy", "Event_SoloDllDestroy", "MapMDllDestroy"});
  ASSERT_EQ(destroyed.size(), 5u);
  EXPECT_EQ(destroyed.back(), "MapMDllDestroy");
}

// The event processor is destroyed and freed at every unload: the next
// mission starts it afresh.
TEST_F(HostBuildsTest, TwoMissionsInARowStartTheEventProcessorAfresh) {
  Start({.mission = 1});
  Play();
  ClearRecords();
  Destroy();
  EXPECT_THAT(RigCallsOf({"Event_SoloDllDestroy"}), ElementsAre("Event_SoloDllDestroy live 0"));
  Lines sent;
  for (const Bytes& f : sent_) sent.push_back(Hex(f));
  EXPECT_THAT(sent, ElementsAre("F1041CF2"));
  ClearRecords();
  Initialize();
  EXPECT_THAT(RigCallsOf({"Event_SoloDllInitialize"}), ElementsAre("Event_SoloDllInitialize live 1"));
  Play();
  Destroy();
  EXPECT_THAT(RigCallsOf({"Event_SoloDllDestroy"}), ElementsAre("Event_SoloDllDestroy live 0"));
}

}  // namespace
}  // namespace game_rig
