// The builds of the own robot through the plug-in contract: each built
// library exports exactly its list, names itself when initialised twice, and
// behaves as its build once started by a host (here a stand-in that offers
// the solo siblings' entries and the item box).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "LootDll/ItemRecord.h"
#include "RobotDll/RobotEntries.h"
#include "TempFolderTest.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "tervalune/SharedGameContext.h"

namespace {

namespace fs = std::filesystem;

const fs::path kGameDir = build_paths::kGameDir;
const fs::path kStandIn = build_paths::kRobotStandIn;

// The entries every robot build has.
const char* const kSharedEntries[] = {"RobotDllInitialize",
                                      "RobotDllInitializeAfter",
                                      "RobotDllSetMapInfo",
                                      "RobotDllDestroy",
                                      "RobotDllGetProtocol",
                                      "RobotDllOnIdle",
                                      "RobotDllDraw",
                                      "RobotDllGetWindowMessage",
                                      "RobotDllSetLocation",
                                      "RobotDllGetLocation",
                                      "RobotDllGetCenterLocation",
                                      "RobotDllGetAbsoluteMytypeLoc",
                                      "RobotDllGetRect",
                                      "RobotDllSendProtocol",
                                      "RobotDllGetMytypeData",
                                      "RobotDllGetAngle",
                                      "RobotDllCheckBombCrash",
                                      "RobotDllCheckBombCrash_Nuclear",
                                      "RobotDllCheckSwordCrash",
                                      "RobotDllCheckSwordCrash_OtherUser",
                                      "RobotDllGetEnergy",
                                      "RobotDllGetAccelUsing",
                                      "RobotDllGetLButtonDownStatus",
                                      "RobotDllSet_Attack_DefenseAblity",
                                      "RobotDllCalculate_Energy",
                                      "RobotDllSetStopMove",
                                      "RobotDllSetFullBooster",
                                      "RobotDllSetEmptyBooster"};

// What an event build makes of its robot-data frame and of a new life.
struct EventPlay {
  std::vector<BYTE> robotData;
  WORD bodyPicture;     // after the frame: user id mod 5, or the August-15 team
  POINT at;             // the own place after the frame
  WORD rightWeapon;     // item id of the right weapon after the frame; 0: none
  int boxAfterNewUser;  // slots of a full item box still in use after RobotDllSetNewUser
};

struct Build {
  const char* file;
  bool levelEntry;          // RobotDllCalcul_Level_Value
  const char* notReleased;  // the box of a second initialisation
  bool solo;
  BYTE ownIdFrame;           // id of the frame that gives the own id; 0: none
  const char* presetBoxed;   // what the preset puts into the bag when the field is ready, or null
  std::size_t boxListCalls;  // LootDllGetItemBoxList calls by the second stage
  const EventPlay* event;    // null: the robot-data frame of sub-ids; RobotDllSetNewUser is not exported
};

// The robot stands at (164, 228) when the event frames arrive.
const EventPlay kPrivateCombatPlay{{0xF1, 13, 0x02, 12, 0, 0, 0, 7, 0, 0, 0, 1, 0xF2}, 2, {164, 228}, 3, 100};
const EventPlay kAugust15Play{{0xF1, 13, 0x02, 9, 0, 0, 0, 0, 40, 0, 0, 0, 0xF2}, 3, {7968, 2048}, 5, 100};
const EventPlay kVelkaPlay{{0xF1, 13, 0x02, 12, 0, 0, 0, 7, 0, 0, 0, 0, 0xF2}, 2, {1792, 3136}, 0, 0};

const char* const kMytype = "mytype가 해지 되지 않았습니다";

const Build kBuilds[] = {
    {"Dlls/GamePlugins/RobotDll.so", true, kMytype, false, 0x01, nullptr, 0, nullptr},
    {"Dlls/MissionPlugins_Solo1/MissionSolo1_RobotDll.so", false,
     "MissionSolo1_MyType가 해지 되지 않았습니다", true, 0, nullptr, 1, nullptr},
    {"Dlls/MissionPlugins_Solo2/MissionSolo2_RobotDll.so", false,
     "MissionSolo2_MyType가 해지 되지 않았습니다", true, 0, nullptr, 1, nullptr},
    {"Dlls/MissionPlugins_Match/MissionPlugins_Match_Free/MissionMatch_Free_RobotDll.so", true, kMytype,
     false, 0x30, nullptr, 0, nullptr},
    {"Dlls/MissionPlugins_Match/MissionPlugins_Match_Standard/MissionMatch_ST_RobotDll.so", true, kMytype,
     false, 0x30, "LootDllAddItemBoxList 5 2", 0, nullptr},
    {"Dlls/GamePlugins/Beginner_RobotDll.so", true, kMytype, false, 0x01, nullptr, 0, nullptr},
    {"Dlls/GamePlugins/Eve_Priv_Combat_RobotDll.so", true, kMytype, false, 0, nullptr, 1,
     &kPrivateCombatPlay},
    {"Dlls/GamePlugins/Eve8_15RobotDll.so", true, kMytype, false, 0, nullptr, 1, &kAugust15Play},
    {"Dlls/GamePlugins/Eve_Velka_RobotDll.so", true, kMytype, false, 0x01, nullptr, 0, &kVelkaPlay},
};

class RobotBuildsTest : public TempFolderTest, public ::testing::WithParamInterface<Build> {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    plat::test::UseManualClock(100000);
    plat::test::SetMessageBoxSink([this](const plat::test::MessageBoxRecord& box) {
      boxes_.push_back(box.text);
      return IDOK;
    });
    // Each test gets copies of its own, so that every module starts with fresh globals.
    fs::copy_file(kGameDir / GetParam().file, root_ / "robot.so");
    fs::copy_file(kStandIn, root_ / "siblings.so");
    robot_ = plat::LoadLibrary(".\\robot.dll");
    siblings_ = plat::LoadLibrary(".\\siblings.dll");
    ASSERT_NE(robot_, nullptr);
    ASSERT_NE(siblings_, nullptr);
    setenv("TERVALUNE_STANDIN_LOG", (root_ / "calls.log").c_str(), 1);
  }
  void TearDown() override {
    if (robot_) {
      if (auto destroy = BIND_EXPORT(robot_, RobotDllDestroy)) destroy();
      plat::FreeLibrary(robot_);
    }
    if (siblings_) plat::FreeLibrary(siblings_);
    unsetenv("TERVALUNE_STANDIN_LOG");
    plat::test::SetMessageBoxSink(nullptr);
    plat::test::UseRealClock();
    TempFolderTest::TearDown();
  }

  std::vector<std::string> Calls(const std::string& prefix) {
    std::ifstream in(root_ / "calls.log");
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);)
      if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
  }

  // Starts the robot as a host does, on a 16 x 16 map.
  void Start(bool eventProcessor) {
    using SetUpFn = void (*)(HINSTANCE, int);
    plat::GetProc<SetUpFn>(siblings_, "StandInSetUp")(siblings_, eventProcessor ? 1 : 0);
    context_.screenWidth = 800;
    context_.screenHeight = 600;
    context_.ownUserId = 258;
    BIND_EXPORT(robot_, RobotDllInitialize)(nullptr, &context_, siblings_);
    layers_[0] = MapLayerSize{16, 16};
    header_.layerCount = 1;
    header_.layerSizes = layers_;
    cells_.assign(256, MapCell{});
    states_.assign(256, MapCellState{0, nullptr});
    BIND_EXPORT(robot_, RobotDllSetMapInfo)(&header_, cells_.data(), states_.data());
    BIND_EXPORT(robot_, RobotDllInitializeAfter)();
  }

  // The robot stands in cell (5, 7) for a few idle passes.
  void StandInCell() {
    context_.bodyEnergy = 100;
    BIND_EXPORT(robot_, RobotDllSetStopMove)();
    BIND_EXPORT(robot_, RobotDllSetLocation)(POINT{5 * 32 + 4, 7 * 32 + 4});
    for (int i = 0; i < 3; ++i) {
      plat::test::AdvanceClock(60);
      BIND_EXPORT(robot_, RobotDllOnIdle)();
    }
  }

  // The event build's robot-data frame, then a new life from the end mark.
  void PlayEvent(const EventPlay& e) {
    const UserRecord* own = BIND_EXPORT(robot_, RobotDllGetMytypeData)();
    using SlotsFn = int (*)(int);
    const auto boxSlots = plat::GetProc<SlotsFn>(siblings_, "StandInBoxSlotsInUse");
    BIND_EXPORT(robot_, RobotDllGetProtocol)(e.robotData.data());
    EXPECT_EQ(context_.ownUserId, e.robotData[3]);
    EXPECT_EQ(own->id, e.robotData[3]);
    EXPECT_EQ(own->bodyPicture, e.bodyPicture);
    EXPECT_EQ(own->x, e.at.x);
    EXPECT_EQ(own->y, e.at.y);
    const ItemRecord* right = context_.equippedParts[kSlotRightWeapon];
    EXPECT_EQ(right ? right->itemId : 0, e.rightWeapon);

    boxSlots(kItemRightWeapon);
    context_.bodyEnergy = -2;
    context_.boosterEnergy = 0;
    BIND_EXPORT(robot_, RobotDllSetNewUser)();
    EXPECT_NE(context_.bodyEnergy, -2);
    for (int slot : {kSlotHead, kSlotBody, kSlotArms, kSlotLegs, kSlotBooster})
      EXPECT_NE(context_.equippedParts[slot], nullptr) << slot;
    EXPECT_EQ(context_.boosterEnergy, 1000);
    EXPECT_EQ(boxSlots(0), e.boxAfterNewUser);
  }

  HMODULE robot_ = nullptr, siblings_ = nullptr;
  std::vector<std::string> boxes_;
  SharedGameContext context_;
  MapLayerSize layers_[1]{};
  MapHeader header_{};
  std::vector<MapCell> cells_;
  std::vector<MapCellState> states_;
};

TEST_P(RobotBuildsTest, ExportsItsList) {
  const Build& build = GetParam();
  for (const char* name : kSharedEntries) EXPECT_NE(plat::GetProc<void (*)()>(robot_, name), nullptr) << name;
  EXPECT_EQ(plat::GetProc<void (*)()>(robot_, "RobotDllCalcul_Level_Value") != nullptr, build.levelEntry);
  EXPECT_EQ(plat::GetProc<void (*)()>(robot_, "RobotDllSetNewUser") != nullptr, build.event != nullptr);
}

TEST_P(RobotBuildsTest, NamesItselfWhenInitialisedTwice) {
  Start(true);
  EXPECT_EQ(std::count(boxes_.begin(), boxes_.end(), GetParam().notReleased), 0);
  BIND_EXPORT(robot_, RobotDllInitialize)(nullptr, &context_, siblings_);
  EXPECT_EQ(std::count(boxes_.begin(), boxes_.end(), GetParam().notReleased), 1);
}

TEST_P(RobotBuildsTest, PlaysAsItsBuild) {
  const Build& build = GetParam();
  Start(true);
  const UserRecord* own = BIND_EXPORT(robot_, RobotDllGetMytypeData)();
  ASSERT_NE(own, nullptr);
  // The standard match's robot has equipped itself by now.
  EXPECT_EQ(Calls("LootDllAddItemBoxList"),
            build.presetBoxed ? std::vector<std::string>{build.presetBoxed} : std::vector<std::string>{});
  StandInCell();
  // A solo robot reports its cell to the event processor once; others have none.
  EXPECT_EQ(Calls("Event_SoloDllMytypeCellChange"),
            build.solo ? std::vector<std::string>{"Event_SoloDllMytypeCellChange 5 7"}
                       : std::vector<std::string>{});
  EXPECT_EQ(Calls("LootDllGetItemBoxList").size(), build.boxListCalls);
  // Id 0x01: the own id in the normal game, a robot-data frame in a solo
  // mission, nothing in a match, where id 0x30 gives it.
  BIND_EXPORT(robot_, RobotDllGetProtocol)(std::vector<BYTE>{0xF1, 8, 0x01, 0x2A, 0, 0, 0, 0xF2}.data());
  BIND_EXPORT(robot_, RobotDllGetProtocol)(std::vector<BYTE>{0xF1, 8, 0x30, 0x2B, 0, 0, 0, 0xF2}.data());
  const DWORD ownId = build.ownIdFrame == 0x01 ? 42u : build.ownIdFrame == 0x30 ? 43u : 258u;
  EXPECT_EQ(context_.ownUserId, ownId);
  EXPECT_EQ(own->id, build.solo ? 258u : build.ownIdFrame ? ownId : 0u);
  if (build.event) return PlayEvent(*build.event);
  // A right weapon of fire kind 3 from the robot-data frame; a solo robot
  // hands its shot to the weapons.
  std::vector<BYTE> weapon(42, 0);
  weapon[0] = 0xF1, weapon[1] = 42, weapon[2] = build.solo ? 0x01 : 0x02, weapon[3] = 5;
  weapon[18] = 10;  // energy
  weapon[29] = 3, weapon[35] = 1, weapon[41] = 0xF2;
  BIND_EXPORT(robot_, RobotDllGetProtocol)(weapon.data());
  BIND_EXPORT(robot_, RobotDllGetWindowMessage)(WM_LBUTTONDOWN, 0, 0);
  EXPECT_EQ(Calls("MunitionsDllSCProtocol"), build.solo
                                                 ? std::vector<std::string>{"MunitionsDllSCProtocol 04 28 05"}
                                                 : std::vector<std::string>{});
}

// A host without an event processor leaves the entry unbound: nothing is called.
TEST_P(RobotBuildsTest, PlaysWithoutAnEventProcessor) {
  Start(false);
  StandInCell();
  EXPECT_TRUE(Calls("Event_SoloDllMytypeCellChange").empty());
  const UserRecord* own = BIND_EXPORT(robot_, RobotDllGetMytypeData)();
  EXPECT_EQ(own->x, 5 * 32 + 4);
}

INSTANTIATE_TEST_SUITE_P(Builds, RobotBuildsTest, ::testing::ValuesIn(kBuilds),
                         [](const ::testing::TestParamInfo<Build>& info) {
                           const std::string file = fs::path(info.param.file).stem().string();
                           return file;
                         });

}  // namespace
