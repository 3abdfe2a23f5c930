// The game host builds side by side (the normal game, the two solo
// missions, the two matches, the beginner zone and the multi mission)
// through their exports, the solo missions' flow (the grid from the map, the
// result at the exit, the defeat, mission 2's goal and two missions in a
// row), the matches' flow (the match ids, the three result screens and the
// start cells), the beginner zone's notice and the multi mission's
// monsters, loading bar and ways out.
#include <algorithm>
#include <climits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "GameRig.h"
#include "RivalsDll/UserRecord.h"
#include "RobotDll/RobotEntries.h"
#include "gamehost/HostEntries.h"
#include "platform/system.h"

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
  Lines aiMode;         // the monster manager's play mode calls
  GatewayCell gateway;  // by the getter, where the build has one
  POINT ownAfterStart;  // pixels
  Lines entryFrames;    // sent by the start, in hex
  Lines frameOrder;     // the components' draw calls of one frame
  // Who gets a special weapon's shot under id 0x04 (the matches' shots come
  // under their own id).
  Lines specialShotReceivers;
  std::vector<int> loadingWidths;  // the uncovered part of each loading screen, 800 pixels wide; none: a bar
  int startLoop;
  Lines unloadFrames;  // sent by the shutdown, in hex
  // What each of the two presents before the fade-in clears first: the
  // frame being built (black), or the one on screen (the last loading
  // picture stays up).
  const char* startClear = "BlitDllClearPreviousAll";
};

const Lines kDrawCalls = {"MapMDllDrawMap",      "LootDllDraw",  "MSoloMobDllServerPlay",  "MSoloMobDllPlay",
                          "RivalsDllDraw",       "RobotDllDraw", "MunitionsDllDrawWeapon", "GadgetsDllDraw",
                          "Event_SoloDllDoplay", "ScrDllDraw",   "PromptDllDraw",          "PointerDllDraw"};

const Lines kSoloFrameOrder = {"MapMDllDrawMap", "LootDllDraw",         "MSoloMobDllPlay",
                               "RivalsDllDraw",  "RobotDllDraw",        "MunitionsDllDrawWeapon",
                               "GadgetsDllDraw", "Event_SoloDllDoplay", "ScrDllDraw",
                               "PromptDllDraw",  "PointerDllDraw"};

const Lines kFieldFrameOrder = {"MapMDllDrawMap", "LootDllDraw",  "MSoloMobDllServerPlay",
                                "RivalsDllDraw",  "RobotDllDraw", "MunitionsDllDrawWeapon",
                                "GadgetsDllDraw", "ScrDllDraw",   "PromptDllDraw",
                                "PointerDllDraw"};
// The user-list leave in place of the drop answer, then as the normal game.
const Lines kMatchUnloadFrames = {"F1041DF2", "F1051A05F2", "F1041DF2", "F1051A02F2"};

// The matches: one arena whatever the zone, the start cell of tick
// remainder 5, only the match position at entry, the combat loop; the two
// builds differ in their robot only.
BuildCase MatchCase(const char* name, int mission) {
  return {name,
          mission,
          {"GamesDllGetEventM_SoloHandle"},
          ".\\map\\Match.min .\\map\\Match.bit .\\map\\Match.map",
          {"MSoloMobDllSetMobAIPlayMode 0"},
          {105, 142},
          {99 * 32, 177 * 32},
          {"F1053001F2"},
          kFieldFrameOrder,
          {"RivalsDllSCProtocol 04"},
          {0, 80, 160, 240, 320, 400, 480, 640, 800},
          700,
          kMatchUnloadFrames};
}

const BuildCase kBuilds[] = {
    {"Field",
     0,
     {"GamesDllGetEventM_SoloHandle"},
     ".\\map\\A0000.min .\\map\\A0000.bit .\\map\\A0000.map",
     {"MSoloMobDllSetMobAIPlayMode 0"},
     {105, 142},
     {129 * 32, 180 * 32},
     {"F1051A03F2", "F10C01000000008100B400F2"},
     kFieldFrameOrder,
     {"MunitionsDllSCProtocol 04"},
     {0, 80, 104, 200, 240, 400, 480, 560, 640, 800},
     700,
     {"F10405F2", "F1051A05F2", "F1041DF2", "F1051A02F2"}},
    {"Solo1",
     1,
     {},
     ".\\map\\MS_01.min .\\map\\MS_01.bit .\\map\\MS_01.map",
     {"MSoloMobDllSetMobAIPlayMode 1"},
     {214, 196},
     {131 * 32, 131 * 32 - 40},
     {},
     kSoloFrameOrder,
     {"RivalsDllSCProtocol 04", "MunitionsDllSCProtocol 04"},
     {0, 80, 160, 240, 400, 480, 560, 720, 800},
     702,
     {"F1041CF2"},
     "BlitDllClearCurrentAll"},
    {"Solo2",
     2,
     {},
     ".\\map\\MS_02.min .\\map\\MS_02.bit .\\map\\MS_02.map",
     {"MSoloMobDllSetMobAIPlayMode 1"},
     {56, 94},
     {56 * 32, 94 * 32 - 40},
     {},
     kSoloFrameOrder,
     {"RivalsDllSCProtocol 04", "MunitionsDllSCProtocol 04"},
     {0, 80, 160, 240, 320, 400, 560, 640, 800},
     702,
     {"F1041CF2"},
     "BlitDllClearCurrentAll"},
    MatchCase("FreeMatch", kFreeMatch),
    MatchCase("StandardMatch", kStandardMatch),
    // The fixed zone (0, 1) on A0000's tiles with its own map; the robot
    // rises 10 pixels only once the gateway animation has run.
    {"Beginner",
     kBeginnerHost,
     {"GamesDllGetEventM_SoloHandle"},
     ".\\map\\A0000.min .\\map\\A0000.bit .\\map\\beginner.map",
     {"MSoloMobDllSetMobAIPlayMode 0"},
     {104, 143},
     {104 * 32, 143 * 32},
     {"F1051A03F2", "F10C010000010068008F00F2"},
     kFieldFrameOrder,
     {"MunitionsDllSCProtocol 04"},
     {0, 80, 104, 200, 240, 400, 480, 560, 640, 800},
     700,
     {"F10405F2", "F1051A05F2", "F1041DF2", "F1051A02F2"}},
    // The generic monster manager, no gateway getter, entered at the
    // gateway 30 pixels to its left and 40 above, the bar loading screen.
    {"Multi",
     kMultiHost,
     {"GamesDllGetEventM_SoloHandle", "GamesDllGetGatewayLoc"},
     ".\\map\\MM_01.min .\\map\\MM_01.bit .\\map\\MM_01.map",
     {},
     {59, 99},
     {1858, 3128},
     {"F1051A03F2", "F10C01000000003B006300F2"},
     {"MapMDllDrawMap", "LootDllDraw", "CreepHostDllDraw", "RivalsDllDraw", "RobotDllDraw",
      "MunitionsDllDrawWeapon", "GadgetsDllDraw", "ScrDllDraw", "PromptDllDraw", "PointerDllDraw"},
     {"MunitionsDllSCProtocol 04"},
     {},
     128,
     {"F10405F2", "F1051A05F2"}},
    // The Velka event: MS_02 whatever the room, the event's start cell of
    // tick remainder 19, the 13-byte zone entry with the 32-bit zone x, the
    // result first at the end and only the leave location last.
    {"Velka",
     kVelkaHost,
     {"GamesDllGetEventM_SoloHandle"},
     ".\\map\\MS_02.min .\\map\\MS_02.bit .\\map\\MS_02.map",
     {"MSoloMobDllSetMobAIPlayMode 0"},
     {56, 98},
     {62 * 32, 145 * 32},
     {"F10D0102000000003E009100F2"},
     kFieldFrameOrder,
     {"MunitionsDllSCProtocol 04"},
     {0, 80, 104, 200, 240, 400, 480, 560, 640, 800},
     700,
     {"F10C2C6400000000000000F2", "F10405F2", "F1051A05F2", "F1051A02F2"}},
};

const char* const kHandleGetters[] = {
    "GamesDllGetMapHandle",        "GamesDllGetMyTypeHandle",  "GamesDllGetWeaponHandle",
    "GamesDllGetOtherUsersHandle", "GamesDllGetScrViewHandle", "GamesDllGetMobMHandle",
    "GamesDllGetCursorMHandle",    "GamesDllGetItemMHandle",   "GamesDllGetSpecialWeaponMHandle",
};

void PrintTo(const BuildCase& c, std::ostream* os) { *os << c.name; }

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
  EXPECT_TRUE(boxes_.empty());

  // Every component came from the build's own paths (the folder has them there only).
  for (const char* getter : kHandleGetters) EXPECT_NE(ComponentModule(getter), nullptr) << getter;
  EXPECT_THAT(RigCallsOf({"MapMDllLoadMap"}), ElementsAre(std::string("MapMDllLoadMap ") + c.mapFiles));
  EXPECT_THAT(RigCallsOf({"MSoloMobDllSetMobAIPlayMode"}), ElementsAreArray(c.aiMode));
  if (auto getGateway = Export<GamesDllGetGatewayLocFn>(host_, "GamesDllGetGatewayLoc")) {
    EXPECT_EQ(getGateway().x, c.gateway.x);
    EXPECT_EQ(getGateway().y, c.gateway.y);
  }
  ASSERT_NE(Own(), nullptr);
  EXPECT_EQ(Own()->x, c.ownAfterStart.x);
  EXPECT_EQ(Own()->y, c.ownAfterStart.y);
  Lines sent;
  for (const Bytes& f : sent_) sent.push_back(Hex(f));
  EXPECT_THAT(sent, ElementsAreArray(c.entryFrames));
  // Each loading screen copies the background, then the uncovered part.
  const Lines copies = BlitCallsOf("BlitDllSpriteToSpriteCopy");
  std::vector<int> widths;
  for (std::size_t i = 1; i < copies.size() && !c.loadingWidths.empty(); i += 2) {
    const std::size_t at = copies[i].find(",0,0,");
    ASSERT_NE(at, std::string::npos) << copies[i];
    widths.push_back(std::atoi(copies[i].c_str() + at + 5));
  }
  EXPECT_THAT(widths, ElementsAreArray(c.loadingWidths));
  EXPECT_THAT(LoopsStarted(), ElementsAre(c.startLoop));
  {
    const std::string log = BlitLog();
    std::istringstream in(log.substr(0, log.find("BlitDllFadeInOut")));
    Lines beforePresent;
    std::string previous;
    for (std::string line; std::getline(in, line); previous = line)
      if (line.rfind("BlitDllCurrentPrintAll", 0) == 0)
        beforePresent.push_back(previous.substr(0, previous.find('(')));
    EXPECT_THAT(beforePresent, ElementsAre(c.startClear, c.startClear));
  }
  if (c.mission == 1 || c.mission == 2) {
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
                   "CreepHostDllDraw", "RivalsDllDraw", "RobotDllDraw", "MunitionsDllDrawWeapon",
                   "GadgetsDllDraw", "Event_SoloDllDoplay", "ScrDllDraw", "PromptDllDraw", "PointerDllDraw"}))
    draws.push_back(line.substr(0, line.find(' ')));
  EXPECT_THAT(draws, ElementsAreArray(c.frameOrder));

  // A special weapon's shot: the solo hosts also give it to the other
  // players; the matches split only their own id, so 0x04 goes to the
  // other players alone.
  ClearRecords();
  Deliver(Frame(0x04, {1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 8, 0}));
  EXPECT_THAT(RigCallsOf({"RivalsDllSCProtocol", "MunitionsDllSCProtocol"}),
              ElementsAreArray(c.specialShotReceivers));

  ClearRecords();
  Destroy();
  sent.clear();
  for (const Bytes& f : sent_) sent.push_back(Hex(f));
  EXPECT_THAT(sent, ElementsAreArray(c.unloadFrames));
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
  const auto destroyed = RigCallsOf({"RivalsDllDestroy", "MSoloMobDllDestroy", "LootDllDestroy",
                                     "Event_SoloDllDestroy", "MapMDllDestroy", "RobotDllDestroy"});
  ASSERT_EQ(destroyed.size(), 6u);
  EXPECT_EQ(destroyed[4], "MapMDllDestroy");
  EXPECT_EQ(destroyed[5], "RobotDllDestroy");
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

// ---- The matches ------------------------------------------------------------------------

class MatchTest : public HostBuildsTest {
 protected:
  // A free match started as the game starts it: the robot stands at (400,
  // 300) on the screen and the server's answer to the entry gives the own id 7.
  void StartMatch(int mission = kFreeMatch) {
    Start({.mission = mission});
    if (HasFatalFailure()) return;
    Export<void (*)(std::int32_t, std::int32_t)>(ComponentModule("GamesDllGetMyTypeHandle"),
                                                 "RigSetScreenPlace")(400, 300);
    Deliver(Frame(0x30, {7, 0, 0, 0, 0, 0, 0, 0}));
    Play();  // the entry animation
    ClearRecords();
  }
  Lines Sent() {
    Lines sent;
    for (const Bytes& f : sent_) sent.push_back(Hex(f));
    return sent;
  }
  // Which result picture the last frame shows: its fill colour at the
  // picture's corner, the robot's screen place being (400, 300).
  std::string ResultOnScreen() {
    auto last = BIND_EXPORT(blit_, BlitDllTestLastFrame);
    int w = 0, h = 0;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(last(nullptr, 0, &w, &h)));
    last(pixels.data(), static_cast<int>(pixels.size()), &w, &h);
    auto near = [&](int x, int y, int r, int g, int b) {
      const std::uint32_t p = pixels.at(static_cast<std::size_t>(y * w + x));
      return std::abs(static_cast<int>(p >> 16 & 0xFF) - r) < 12 &&
             std::abs(static_cast<int>(p >> 8 & 0xFF) - g) < 12 &&
             std::abs(static_cast<int>(p & 0xFF) - b) < 12;
    };
    if (near(323, 183, 40, 120, 200)) return "win";
    if (near(323, 183, 160, 60, 60)) return "lose";
    if (near(253, 263, 90, 90, 90)) return "disconnect";
    return "none";
  }
};

struct MatchRouteCase {
  Bytes frame;
  Lines receivers;
};

// The match ids go to their components; the action byte splits 0x35 only.
TEST_F(MatchTest, MatchIdsReachTheirComponents) {
  const Bytes move = {1, 0, 0, 0, 0, 0, 0, 0, 0};
  auto action = [&](BYTE id, BYTE act, BYTE weapon) {
    Bytes p = move;
    p.push_back(act);
    p.push_back(weapon);
    p.push_back(0);
    return Frame(id, p);
  };
  const MatchRouteCase cases[] = {
      {action(0x35, 0, 0), {"RivalsDllSCProtocol 35"}},
      {action(0x35, 1, 2), {"RivalsDllSCProtocol 35", "MunitionsDllSCProtocol 35"}},
      {action(0x35, 1, 8), {"MunitionsDllSCProtocol 35"}},
      {action(0x35, 2, 0), {"RivalsDllSCProtocol 35", "LootDllSCProtocol 35"}},
      {action(0x35, 3, 0), {"RivalsDllSCProtocol 35", "LootDllSCProtocol 35"}},
      {action(0x35, 4, 0), {}},
      {Frame(0x35, move), {}},  // no action byte
      {action(0x04, 1, 8), {"RivalsDllSCProtocol 04"}},
      {action(0x04, 2, 0), {"RivalsDllSCProtocol 04"}},
      {Frame(0x39, {1, 0, 0, 0, 0, 0}), {"RivalsDllSCProtocol 39"}},
      {Frame(0x3A, {9, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), {"RivalsDllSCProtocol 3A"}},
      {Frame(0x3D, {9, 0, 0, 0}), {"RivalsDllSCProtocol 3D"}},
      {Frame(0x37, {'h', 'i', 0}), {"ScrDllSCProtocol 37"}},
      {Frame(0x38, {'h', 'i', 0}), {}},
      {Frame(0x30, {7, 0, 0, 0}), {"RobotDllGetProtocol 30"}},
  };
  StartMatch();
  for (const MatchRouteCase& c : cases) {
    ClearRecords();
    Deliver(c.frame);
    EXPECT_THAT(RigCallsOf({"RobotDllGetProtocol", "RivalsDllSCProtocol", "MunitionsDllSCProtocol",
                            "LootDllSCProtocol", "ScrDllSCProtocol"}),
                ElementsAreArray(c.receivers))
        << Hex(c.frame);
  }
}

// The server's match end: the next frame ends with the disconnect picture
// for 2000 ms of the tick count, the mission screen as the next screen and
// one switch; more match ends change nothing.
TEST_F(MatchTest, MatchEndShowsTheDisconnectScreenOnce) {
  StartMatch();
  Deliver(Frame(0x44));
  EXPECT_EQ(enterInterface_, 0);
  const DWORD before = plat::GetTickCount();
  Play();
  EXPECT_GT(plat::GetTickCount() - before, 2000u);
  EXPECT_EQ(ResultOnScreen(), "disconnect");
  EXPECT_THAT(Sent(), ElementsAre("F10444F2"));
  EXPECT_EQ(enterInterface_, 1);
  EXPECT_EQ(context_.nextScreenId, 15);

  ClearRecords();
  Deliver(Frame(0x44));
  Deliver(Frame(0x44));
  const DWORD later = plat::GetTickCount();
  Play();
  Play();
  EXPECT_LT(plat::GetTickCount() - later, 100u);
  EXPECT_TRUE(sent_.empty());
  EXPECT_EQ(enterInterface_, 0);
}

struct ExitCase {
  const char* name;
  std::int32_t bodyEnergy;  // the own robot's when the other players ask to leave
  std::uint32_t defeated;   // the player MsgUserDefeat names (the own id is 7)
  const char* result;
};

// The other players ask to leave after every defeat: the winner sees the
// win picture with its robot, a destroyed or defeated own robot the lose
// picture; then the zone-move animation and the mission screen.
const ExitCase kExits[] = {
    {"OpponentDefeated", 100, 9, "win"},
    {"OwnRobotDestroyed", -1, 7, "lose"},
    {"OwnRobotDestroyedNotYetNamed", 0, 9, "lose"},
    {"OwnIdNamedAsDefeated", 100, 7, "lose"},
};

class MatchExitTest : public MatchTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(MatchExitTest, ExitShowsTheResultOfTheOwnRobot) {
  const ExitCase& c = GetParam();
  StartMatch();
  context_.bodyEnergy = c.bodyEnergy;
  const BYTE id = static_cast<BYTE>(c.defeated);
  Deliver(Frame(0x3A, {id, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  const DWORD before = plat::GetTickCount();
  ExitThroughGateway();
  EXPECT_GT(plat::GetTickCount() - before, 2000u);
  EXPECT_EQ(ResultOnScreen(), c.result);
  EXPECT_EQ(RigCallsOf({"RobotDllDraw"}).empty(), std::string(c.result) == "lose");
  EXPECT_THAT(Sent(), ElementsAre("F10445F2"));
  EXPECT_EQ(enterInterface_, 0);
  PlayUntilInterface();
  EXPECT_EQ(enterInterface_, 1);
  EXPECT_EQ(context_.nextScreenId, 15);
  EXPECT_THAT(Sent(), ElementsAre("F10445F2"));
}

INSTANTIATE_TEST_SUITE_P(Exits, MatchExitTest, ::testing::ValuesIn(kExits),
                         [](const auto& info) { return std::string(info.param.name); });

// The own robot's end mark and the server's match end in the same frame:
// the lose picture and then the disconnect picture, each after its frame,
// and one switch to the interface.
TEST_F(MatchTest, LoseAndMatchEndInOneFrameShowBothScreensAndSwitchOnce) {
  StartMatch(kStandardMatch);
  Deliver(Frame(0x44));
  context_.bodyEnergy = kBodyLeaveGame;
  std::vector<std::string> shown;  // the picture on screen as each frame is sent
  onSend_ = [&] { shown.push_back(ResultOnScreen()); };
  const DWORD before = plat::GetTickCount();
  Play();
  onSend_ = nullptr;
  EXPECT_GT(plat::GetTickCount() - before, 4000u);
  EXPECT_THAT(Sent(), ElementsAre("F10445F2", "F10444F2"));
  EXPECT_THAT(shown, ElementsAre("none", "lose"));
  EXPECT_EQ(ResultOnScreen(), "disconnect");
  EXPECT_EQ(enterInterface_, 1);
  EXPECT_EQ(context_.nextScreenId, 15);
  EXPECT_EQ(context_.bodyEnergy, 400);
  ClearRecords();
  Play();
  EXPECT_TRUE(sent_.empty());
  EXPECT_EQ(enterInterface_, 0);
}

// The entry cell is number tick count mod 7 of the arena's list; (158,
// 121) is the cell of remainders 2 and 6.
TEST_F(MatchTest, StartCellByTickRemainder) {
  const POINT cells[] = {{79, 120}, {109, 98}, {158, 121}, {142, 176}, {120, 176}, {99, 177}, {158, 121}};
  for (DWORD remainder = 0; remainder < 7; ++remainder) {
    Start({.clockStart = 70000 + remainder, .mission = kFreeMatch});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(Own(), nullptr);
    EXPECT_EQ(Own()->x, cells[remainder].x * 32) << remainder;
    EXPECT_EQ(Own()->y, cells[remainder].y * 32) << remainder;
    EndGame();
  }
}

// After a zone reload the gateway is the normal game's for the new zone.
TEST_F(MatchTest, ZoneReloadTakesTheFieldGatewayOfTheNewZone) {
  StartMatch();
  Export<GamesDllZoneMoveFn>(host_, "GamesDllZoneMove")(1, 0, 65, 110);
  Deliver(Frame(0x23, {1}));
  Deliver(ZoneMoveFrame(1, 0, 65, 110, "Match"));
  EXPECT_EQ(context_.zoneX, 1);
  const GatewayCell gateway = Export<GamesDllGetGatewayLocFn>(host_, "GamesDllGetGatewayLoc")();
  EXPECT_EQ(gateway.x, 130);
  EXPECT_EQ(gateway.y, 180);
}

// A zone reload keeps the combat music playing and shows no loading
// screen; the weapons only get the new map.
TEST_F(MatchTest, ZoneReloadKeepsTheCombatMusic) {
  StartMatch();
  LoopsStarted();
  Deliver(ZoneMoveFrame(0, 0, 100, 120, "Match"));
  EXPECT_THAT(RigCallsOf({"MapMDllLoadMap"}),
              ElementsAre("MapMDllLoadMap .\\map\\Match.min .\\map\\Match.bit .\\map\\Match.map"));
  EXPECT_TRUE(LoopsStarted().empty());
  EXPECT_TRUE(BlitCallsOf("BlitDllSpriteToSpriteCopy").empty());
  EXPECT_THAT(RigCallsOf({"MunitionsDllSetMapInfo", "MunitionsDllInitializeAfter"}),
              ElementsAre(::testing::StartsWith("MunitionsDllSetMapInfo")));
}

// ---- The beginner zone -------------------------------------------------------------------

struct NoticeCase {
  int width;
  const char* box;   // BlitDllDrawRect
  const char* text;  // BlitDllDrawTextEx
};

const NoticeCase kNoticeCases[] = {
    {800, "BlitDllDrawRect(260,30,540,200,0xC0C0C0)",
     "BlitDllDrawTextEx(280,50,520,180,notice,0xC0DCC0,2,0)"},
    {1024, "BlitDllDrawRect(372,30,652,200,0xC0C0C0)",
     "BlitDllDrawTextEx(392,50,632,180,notice,0xC0DCC0,2,0)"},
};

class BeginnerNoticeTest : public HostBuildsTest, public ::testing::WithParamInterface<NoticeCase> {
 protected:
  void SetUp() override {
    static const plat::StringTableEntry kTexts[] = {{5600, "notice"}};
    plat::RegisterStringTable(plat::GetMainModule(), kTexts, std::size(kTexts));
  }
};

// The notice comes with the gateway animation in the first frame after the
// connection notice closes, hides while the quit box is open, shows for 20
// seconds from its first frame and never again in the same run.
TEST_P(BeginnerNoticeTest, ShowsTwentySecondsFromTheFirstFrameOncePerRun) {
  const NoticeCase& c = GetParam();
  Start({.width = c.width, .height = 600, .mission = kBeginnerHost});
  Play();
  EXPECT_TRUE(NoticeCalls().empty());  // the connection notice is open
  AnswerZoneEnter();
  ClearRecords();
  Play();
  EXPECT_EQ(RigCallsOf({"MapMDllDrawZoneMoveObjectAni"}).size(), 14u);
  EXPECT_THAT(NoticeCalls(), ElementsAre(c.box, c.text));
  EXPECT_EQ(Own()->y, 143 * 32 - 10);

  context_.dialogKind = 1;  // the quit box
  context_.dialogActive = 1;
  ClearRecords();
  Play(10000);
  EXPECT_TRUE(NoticeCalls().empty());
  context_.dialogActive = 0;
  ClearRecords();
  Play(9000);  // 19.0 s
  EXPECT_EQ(NoticeCalls().size(), 2u);
  ClearRecords();
  Play(1100);  // 20.1 s: the last frame that shows it
  EXPECT_EQ(NoticeCalls().size(), 2u);
  ClearRecords();
  Play();
  EXPECT_TRUE(NoticeCalls().empty());

  // A second beginner game in the same run of the program.
  Destroy();
  Initialize();
  AnswerZoneEnter();
  ClearRecords();
  for (int i = 0; i < 5; ++i) Play();
  EXPECT_EQ(RigCallsOf({"MapMDllDrawZoneMoveObjectAni"}).size(), 14u);
  EXPECT_TRUE(NoticeCalls().empty());
}

INSTANTIATE_TEST_SUITE_P(Widths, BeginnerNoticeTest, ::testing::ValuesIn(kNoticeCases),
                         [](const auto& info) { return std::to_string(info.param.width); });

// The server's zone frames go nowhere: no reload, no frame sent, no move
// animation; a move the robot asks for stays waiting while play goes on.
TEST_F(HostBuildsTest, BeginnerZoneFramesChangeNothing) {
  Start({.mission = kBeginnerHost});
  AnswerZoneEnter();
  Play();
  ClearRecords();
  Deliver(Frame(0x23, {1}));
  Deliver(ZoneMoveFrame(1, 0, 64, 110, "A0100"));
  Play();
  EXPECT_TRUE(RigCallsOf({"MapMDllLoadMap", "RobotDllGetProtocol", "MapMDllDestroy"}).empty());
  EXPECT_TRUE(sent_.empty());
  EXPECT_EQ(context_.zoneX, 0);
  EXPECT_EQ(context_.zoneY, 1);
  EXPECT_EQ(RigCallsOf({"RobotDllDraw"}).size(), 1u);

  Export<GamesDllZoneMoveFn>(host_, "GamesDllZoneMove")(1, 0, 64, 110);
  Deliver(Frame(0x23, {1}));
  Deliver(ZoneMoveFrame(1, 0, 64, 110, "A0100"));
  ClearRecords();
  for (int i = 0; i < 3; ++i) Play();
  EXPECT_EQ(RigCallsOf({"RobotDllDraw"}).size(), 3u);
  EXPECT_TRUE(RigCallsOf({"MapMDllLoadMap"}).empty());
  EXPECT_EQ(context_.zoneY, 1);
}

struct MarkerCase {
  const char* name;
  int mission;
  bool markerShown;
};

// The zone map is drawn in every frame; its marker blinks at the place of
// the zone, and the beginner zone (0, 1) has none on the map: no marker.
class ZoneMarkerTest : public HostBuildsTest, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(ZoneMarkerTest, ZoneMapEveryFrameMarkerOnlyForAZoneOnTheMap) {
  const MarkerCase& c = GetParam();
  Start({.mission = c.mission});
  AnswerZoneEnter();
  Play();
  ClearRecords();
  constexpr int kFrames = 60;  // about two seconds: the marker's on and off times
  for (int i = 0; i < kFrames; ++i) Play();
  // The zone map's picture is drawn in every frame; any other picture is the marker.
  std::map<int, int> framesOfSurface;
  for (const std::string& line : BlitCallsOf("BlitDllPreviousPrintSprite")) {
    int surface = 0, x = 0, y = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "BlitDllPreviousPrintSprite(%d,%d,%d)", &surface, &x, &y), 3) << line;
    EXPECT_EQ(x, 800 - 153) << line;  // the zone map's place and zone (0, 0)'s marker place
    EXPECT_EQ(y, 14) << line;
    ++framesOfSurface[surface];
  }
  int zoneMap = 0, marker = 0;
  for (const auto& [surface, frames] : framesOfSurface) (frames == kFrames ? zoneMap : marker) += frames;
  EXPECT_EQ(zoneMap, kFrames);
  if (c.markerShown) {
    EXPECT_GT(marker, 0);
  } else {
    EXPECT_EQ(marker, 0);
  }
}

const MarkerCase kMarkerCases[] = {{"Field", 0, true}, {"Beginner", kBeginnerHost, false}};

INSTANTIATE_TEST_SUITE_P(Zones, ZoneMarkerTest, ::testing::ValuesIn(kMarkerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The multi mission ----------------------------------------------------------------------

// The monster messages go to the generic manager, which draws in every
// frame, is bound by its own names and forgets its monsters before a new map.
TEST_F(HostBuildsTest, MultiMonstersGoToTheGenericManager) {
  Prepare({.mission = kMultiHost});
  ASSERT_FALSE(HasFatalFailure());
  Initialize();
  EXPECT_THAT(
      RigCallsOf({"CreepHostDllInitialize", "CreepHostDllSetMapInfo", "CreepHostDllInitializeAfter"}),
      ElementsAre("CreepHostDllInitialize", "CreepHostDllSetMapInfo map", "CreepHostDllInitializeAfter"));
  AnswerZoneEnter();
  ClearRecords();
  for (BYTE id = 0x50; id <= 0x54; ++id) Deliver(Frame(id, Bytes(8, 0)));
  EXPECT_THAT(
      RigCallsOf({"CreepHostDllSCProtocol", "MSoloMobDllSCProtocol"}),
      ElementsAre("CreepHostDllSCProtocol 50", "CreepHostDllSCProtocol 51", "CreepHostDllSCProtocol 52",
                  "CreepHostDllSCProtocol 53", "CreepHostDllSCProtocol 54"));

  // A zone reload: the monsters go before the new map is handed over; the
  // mission music plays on.
  Export<GamesDllZoneMoveFn>(host_, "GamesDllZoneMove")(1, 0, 10, 10);
  Deliver(Frame(0x23, {1}));
  ClearRecords();
  LoopsStarted();
  Deliver(ZoneMoveFrame(1, 0, 10, 10, "MM_01"));
  EXPECT_THAT(
      RigCallsOf({"CreepHostDllRemoveAllMobs", "CreepHostDllSetMapInfo", "MunitionsDllInitializeAfter"}),
      ElementsAre("CreepHostDllRemoveAllMobs", "CreepHostDllSetMapInfo map"));
  EXPECT_TRUE(LoopsStarted().empty());
  Play();
  EXPECT_EQ(RigCallsOf({"CreepHostDllDraw"}).size(), 1u);

  ClearRecords();
  Destroy();
  EXPECT_THAT(RigCallsOf({"CreepHostDllDestroy"}), ElementsAre("CreepHostDllDestroy"));
  // Nothing reaches the solo family manager's names, and no leave frames follow the shutdown.
  Lines sent;
  for (const Bytes& f : sent_) sent.push_back(Hex(f));
  EXPECT_THAT(sent, ElementsAre("F10405F2", "F1051A05F2"));
}

TEST_F(HostBuildsTest, MultiWithoutTheManagerNamesItsFile) {
  Start({.leaveOut = {"monsters"}, .mission = kMultiHost});
  EXPECT_THAT(boxes_, ElementsAre(" CreepHostDll.dll file이 발견되지 않습니다."));
  AnswerZoneEnter();
  Deliver(Frame(0x50, Bytes(8, 0)));
  Play();
  EXPECT_EQ(RigCallsOf({"RobotDllDraw"}).size(), 1u);
}

// Each loading screen of the start: the background over the screen, ten
// empty pieces 20 pixels apart from x 70 at 60 pixels above the bottom,
// then one full piece for every ten per cent over them.
TEST_F(HostBuildsTest, MultiLoadingBarFillsByTens) {
  Prepare({.width = 1024, .height = 768, .mission = kMultiHost});
  ASSERT_FALSE(HasFatalFailure());
  Initialize();
  std::istringstream log(BlitLog());
  std::vector<Lines> screens;
  Lines pieces;
  bool loading = false;
  for (std::string line; std::getline(log, line);) {
    if (line.rfind("BlitDllSpriteToSpriteCopy", 0) == 0) {
      EXPECT_NE(line.find(",0,0,1024,768,0,0,800,600,0x1000000"), std::string::npos) << line;
      loading = true;
      pieces.clear();
    } else if (loading && line.rfind("BlitDllPreviousPrintSprite", 0) == 0) {
      pieces.push_back(line);
    } else if (loading && line.rfind("BlitDllCurrentPrintExceptRect", 0) == 0) {
      screens.push_back(pieces);
      loading = false;
    }
  }
  ASSERT_EQ(screens.size(), 11u);  // 0, 10, ..., 90 and 100
  int emptySurface = -1, fullSurface = -1;
  for (std::size_t s = 0; s < screens.size(); ++s) {
    const int full = static_cast<int>(s);
    ASSERT_EQ(screens[s].size(), static_cast<std::size_t>(10 + full)) << s * 10 << "%";
    for (int piece = 0; piece < 10 + full; ++piece) {
      int surface = 0, x = 0, y = 0;
      ASSERT_EQ(
          std::sscanf(screens[s][piece].c_str(), "BlitDllPreviousPrintSprite(%d,%d,%d)", &surface, &x, &y),
          3);
      EXPECT_EQ(x, 70 + 20 * (piece % 10));
      EXPECT_EQ(y, 768 - 60);
      int& expected = piece < 10 ? emptySurface : fullSurface;
      if (expected < 0) expected = surface;
      EXPECT_EQ(surface, expected);
    }
  }
  EXPECT_NE(emptySurface, fullSurface);
  EXPECT_GT(emptySurface, 0);
}

// The gateway's animation at the end of the start with the monsters but
// not the robot, then three coordinate lines: the robot's cell, the zone,
// the gateway.
TEST_F(HostBuildsTest, MultiEntersAtTheGatewayAndShowsThreeCoordinateLines) {
  Start({.mission = kMultiHost});
  Lines steps;
  for (const std::string& line : RigCallsOf({"MapMDllDrawZoneMoveObjectAni"}))
    steps.push_back(line.substr(29));
  ASSERT_EQ(steps.size(), 14u);
  EXPECT_EQ(steps.front(), "1858,3168 13");  // at the robot, still on the gateway's row
  EXPECT_EQ(steps.back(), "1858,3168 0");
  EXPECT_GE(RigCallsOf({"CreepHostDllDraw"}).size(), 14u);
  EXPECT_TRUE(RigCallsOf({"RobotDllDraw"}).empty());
  AnswerZoneEnter();
  ClearRecords();
  Play();
  EXPECT_THAT(
      BlitCallsOf("BlitDllDrawText(630,"),
      ElementsAre("BlitDllDrawText(630,0,S(58,97),0x00FA00,1)", "BlitDllDrawText(630,15,Z(0,0),0x509614,1)",
                  "BlitDllDrawText(630,30,G(59,99),0x96C896,1)"));
}

struct MultiEndCase {
  const char* name;
  bool exitThroughGateway;  // else the end mark
};

// Both ways out name the mission screen; the end mark also restores the
// body energy.
class MultiEndTest : public HostBuildsTest, public ::testing::WithParamInterface<MultiEndCase> {};

TEST_P(MultiEndTest, ReturnsToTheMissionScreen) {
  Start({.mission = kMultiHost});
  AnswerZoneEnter();
  Play();
  context_.nextScreenId = 0;
  if (GetParam().exitThroughGateway) {
    ExitThroughGateway();
    PlayUntilInterface();
  } else {
    context_.bodyEnergy = kBodyLeaveGame;
    Play();
    EXPECT_EQ(context_.bodyEnergy, 400);
  }
  EXPECT_EQ(enterInterface_, 1);
  EXPECT_EQ(context_.nextScreenId, 15);
}

const MultiEndCase kMultiEnds[] = {{"EndMark", false}, {"Gateway", true}};
INSTANTIATE_TEST_SUITE_P(Ways, MultiEndTest, ::testing::ValuesIn(kMultiEnds),
                         [](const auto& info) { return std::string(info.param.name); });

// The mission loop plays on through a zone reload and stops while the sound
// library is still there: nothing is called on the library once it is
// destroyed.
TEST_F(HostBuildsTest, MultiLoopPlaysOnAndStopsBeforeTheSoundLibraryGoes) {
  Prepare({.mission = kMultiHost});
  ASSERT_FALSE(HasFatalFailure());
  const HMODULE recorder = plat::LoadLibrary((kStandIns / "Dlls/RecordingAudioDll.so").string().c_str());
  ASSERT_NE(recorder, nullptr);
  context_.hAudioDll = recorder;
  Initialize();
  AnswerZoneEnter();
  Play();
  ClearRecords();
  Export<GamesDllZoneMoveFn>(host_, "GamesDllZoneMove")(1, 0, 10, 10);
  Deliver(Frame(0x23, {1}));
  Deliver(ZoneMoveFrame(1, 0, 10, 10, "MM_01"));
  Play();
  Destroy();
  EXPECT_THAT(RigCallsOf({"SoundMDllLoadSoundLoop", "SoundMDllPlaySoundLoop", "SoundMDllStopSoundLoop",
                          "SoundMDllDeleteSoundLoop", "SoundMDllDestroy"}),
              ElementsAre("SoundMDllStopSoundLoop 128", "SoundMDllDestroy"));
  plat::FreeLibrary(recorder);
}

}  // namespace
}  // namespace game_rig
