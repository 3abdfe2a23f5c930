// Each event host with the event's real robot, other players, weapons and
// screen view, in the event's own order from the start of the game: the
// entry frames, the server's admission, a defeat and a new life, the
// result picture and a new life, each time with the preset equipment
// again, and the event's end in the lobby.
#include <array>
#include <string>
#include <vector>

#include "GameRig.h"
#include "LootDll/ItemRecord.h"
#include "RivalsDll/UserRecord.h"
#include "RobotDll/RobotEntries.h"
#include "platform/system.h"

namespace game_rig {
namespace {

using ::testing::Contains;
using ::testing::ElementsAreArray;
using Lines = std::vector<std::string>;

constexpr int kAppearFrames = 20;
constexpr int kResultFrames = 50;
constexpr std::uint32_t kOwnId = 12;

// One slot of the preset: its kind and part, and the own record's id of it.
struct PresetSlot {
  int slot;
  BYTE kind;
  std::uint16_t itemId;
  std::uint16_t UserRecord::*ownId;
};

// The preset of an admitted robot: head, body, arms, legs and booster 0,
// the bag 2, the right weapon 3 (5 in the August-15 event), the left
// weapon 1 (none in the August-15 event) and the shoulder weapon 3.
std::vector<PresetSlot> Preset(bool august) {
  std::vector<PresetSlot> slots = {
      {kSlotHead, 1, 0, &UserRecord::headId},
      {kSlotBody, 2, 0, &UserRecord::bodyId},
      {kSlotArms, 3, 0, &UserRecord::armsId},
      {kSlotLegs, 4, 0, &UserRecord::legId},
      {kSlotBooster, 9, 0, &UserRecord::boosterId},
      {kSlotBag, 10, 2, &UserRecord::bagId},
      {kSlotRightWeapon, 5, static_cast<std::uint16_t>(august ? 5 : 3), &UserRecord::rightWeaponId},
      {kSlotShoulderWeapon, 7, 3, &UserRecord::shoulderWeaponId},
  };
  if (!august) slots.push_back({kSlotLeftWeapon, 6, 1, &UserRecord::leftWeaponId});
  return slots;
}

struct SiblingsCase {
  const char* name;
  int host;
  std::array<std::string, 4> builds;  // robot, other players, weapons, screen view
  Lines entryFrames;                  // in hex
  Bytes admission;                    // the server's MsgRobotData for the own robot
  Bytes result;                       // the frame of the result picture
  int resultPresents;                 // the picture's frames and the new life's
  WPARAM lobbyWParam;
};

// Started at tick 100000: the private combat's and Velka's start cell is
// entry 19 of their tables, (62, 145).
const SiblingsCase kCases[] = {
    {"August15",
     kEvent815Host,
     {"Dlls/GamePlugins/Eve8_15RobotDll.so", "Dlls/GamePlugins/Eve8_15RivalsDll.so",
      "Dlls/GamePlugins/Eve8_15MunitionsDll.so", "Dlls/GamePlugins/Eve8_15HudViewDll.so"},
     {"F1051A07F2", "F10901014700E900F2"},
     // Team 3 (flag 0), score 40.
     Frame(0x02, {kOwnId, 0, 0, 0, 0, 40, 0, 0, 0}),
     // Team 3 loses 50: the robot's score and report, the picture of the loss.
     Frame(0x29, {0, 50, 0, 0, 0}),
     kResultFrames + kAppearFrames,
     1},
    {"PrivateCombat",
     kPrivateCombatHost,
     {"Dlls/GamePlugins/Eve_Priv_Combat_RobotDll.so", "Dlls/GamePlugins/Eve_Priv_Combat_RivalsDll.so",
      "Dlls/GamePlugins/Eve_Priv_Combat_MunitionsDll.so", "Dlls/GamePlugins/Eve_Priv_Combat_HudViewDll.so"},
     {"F1051A07F2", "F10901023E009100F2"},
     // Score 7, admitted.
     Frame(0x02, {kOwnId, 0, 0, 0, 7, 0, 0, 0, 1}),
     Frame(0x29, {1, 50, 0, 0, 0}),
     kResultFrames + kAppearFrames,
     1},
    {"Velka",
     kVelkaHost,
     {"Dlls/GamePlugins/Eve_Velka_RobotDll.so", "Dlls/GamePlugins/Eve_Velka_RivalsDll.so",
      "Dlls/GamePlugins/MunitionsDll.so", "Dlls/GamePlugins/Eve_Velka_HudViewDll.so"},
     {"F10D0102000000003E009100F2"},
     Frame(0x02, {kOwnId, 0, 0, 0, 7, 0, 0, 0, 1}),
     // The event's start: its picture, then the preset again.
     Frame(0x2B),
     kResultFrames,
     0},
};

void PrintTo(const SiblingsCase& c, std::ostream* os) { *os << c.name; }

class EventSiblingsTest : public GameRigTest, public ::testing::WithParamInterface<SiblingsCase> {
 protected:
  HMODULE Robot() { return ComponentModule("GamesDllGetMyTypeHandle"); }
  UserRecord* Own() {
    auto data = Export<RobotDllGetMytypeDataFn>(Robot(), "RobotDllGetMytypeData");
    return data ? data() : nullptr;
  }
  int Presents() { return static_cast<int>(BlitCallsOf("BlitDllCurrentPrintExceptRect").size()); }
  Lines Sent() {
    Lines out;
    for (const Bytes& f : sent_) out.push_back(Hex(f));
    return out;
  }
  // Wears the equipment down: other parts in every preset slot, the own
  // record's ids with them, the head's energy nearly gone.
  void WearDown() {
    for (const PresetSlot& s : Preset(GetParam().host == kEvent815Host)) {
      if (ItemRecord* item = context_.equippedParts[s.slot]) item->itemId = 77;
      Own()->*s.ownId = 77;
    }
    context_.headEnergy = 1;
  }
  // The preset again, in the context's records and the robot's own record.
  void ExpectPreset() {
    for (const PresetSlot& s : Preset(GetParam().host == kEvent815Host)) {
      SCOPED_TRACE(s.slot);
      const ItemRecord* item = context_.equippedParts[s.slot];
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->kind, s.kind);
      EXPECT_EQ(item->itemId, s.itemId);
      EXPECT_EQ(Own()->*s.ownId, s.itemId);
    }
    EXPECT_EQ(context_.headEnergy, context_.headEnergyMax);
    EXPECT_GT(context_.bodyEnergy, 0);
  }
};

TEST_P(EventSiblingsTest, PlaysTheEventsOrderWithFreshPresetEquipment) {
  const SiblingsCase& c = GetParam();
  const char* families[] = {"robot", "rivals", "weapons", "screenview"};
  Options options{.mission = c.host};
  for (std::size_t i = 0; i < c.builds.size(); ++i) {
    ASSERT_TRUE(fs::exists(kGameDir / c.builds[i])) << c.builds[i];
    options.builds[families[i]] = c.builds[i];
  }
  Prepare(options);
  ASSERT_FALSE(HasFatalFailure());
  // The main program loads the character data before any game.
  context_.characterData.Init(CCharacterDataStore::kShippedData);
  context_.characterData.LoadDefault();
  Initialize();
  EXPECT_TRUE(boxes_.empty());
  EXPECT_THAT(Sent(), ElementsAreArray(c.entryFrames));
  ASSERT_NE(Own(), nullptr);

  // The server answers the entry and admits the robot.
  AnswerZoneEnter();
  Deliver(c.admission);
  EXPECT_EQ(context_.ownUserId, kOwnId);
  EXPECT_EQ(context_.dialogActive, 0);
  for (int i = 0; i < 3; ++i) Play();
  ExpectPreset();
  // Admitted: no spectator notice (its box at the top of the screen).
  EXPECT_THAT(NoticeCalls(), ::testing::Not(Contains("BlitDllDrawRect(260,30,540,150,0xC0C0C0)")));
  ClearRecords();

  // A lethal blast: the robot reports its defeat, the other players'
  // explosion of it ends in the end mark, and the host gives a new life.
  WearDown();
  const POINT at{Own()->x, Own()->y};
  Export<RobotDllCheckBombCrash_NuclearFn>(Robot(), "RobotDllCheckBombCrash_Nuclear")(77, 100000, at.x,
                                                                                      at.y + 40);
  EXPECT_LT(context_.bodyEnergy, 0);
  bool newLife = false;
  for (int i = 0; i < 300 && !newLife; ++i) {
    const int before = Presents();
    Play();
    newLife = Presents() - before == 1 + kAppearFrames;
  }
  ASSERT_TRUE(newLife);
  Lines sent = Sent();
  // The robot's defeat report names the attacker.
  EXPECT_THAT(sent, Contains(::testing::StartsWith("F1100B4D000000")));
  ExpectPreset();
  EXPECT_EQ(enterInterface_, 0);
  for (int i = 0; i < 3; ++i) Play();
  ClearRecords();

  // The result picture for fifty paced frames, then the preset again.
  WearDown();
  const DWORD before = plat::GetTickCount();
  Deliver(c.result);
  EXPECT_EQ(Presents(), c.resultPresents);
  EXPECT_GE(plat::GetTickCount() - before, 5000u);
  ExpectPreset();
  Play();
  EXPECT_EQ(enterInterface_, 0);
  ClearRecords();

  // The event's end: its picture, then the lobby as the next and the
  // current screen.
  context_.currentScreenId = 30;
  Deliver(Frame(0x28));
  EXPECT_EQ(Presents(), kResultFrames);
  plat::PumpMessages();
  EXPECT_EQ(enterInterface_, 1);
  EXPECT_EQ(enterInterfaceWParam_, c.lobbyWParam);
  EXPECT_EQ(context_.nextScreenId, 4);
  EXPECT_EQ(context_.currentScreenId, 4);
  EXPECT_TRUE(boxes_.empty());
}

INSTANTIATE_TEST_SUITE_P(Events, EventSiblingsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game_rig
