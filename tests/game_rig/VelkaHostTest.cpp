// The Velka event host's flows: the zone entry with the room as zone, the
// server's start and end screens, new lives after defeats, the result at
// the end and the zone frames that change nothing.
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "GameRig.h"
#include "LootDll/ItemRecord.h"
#include "RivalsDll/UserRecord.h"
#include "RobotDll/RobotEntries.h"
#include "gamehost/HostEntries.h"
#include "platform/system.h"

namespace game_rig {
namespace {

using ::testing::ElementsAre;
using Lines = std::vector<std::string>;

constexpr POINT kStartCells[] = {{68, 56},   {84, 74},   {129, 58},  {159, 64},  {179, 67},  {236, 63},
                                 {234, 88},  {258, 87},  {238, 105}, {204, 115}, {223, 132}, {226, 169},
                                 {225, 214}, {200, 231}, {168, 231}, {136, 219}, {91, 223},  {71, 197},
                                 {67, 174},  {62, 145},  {60, 117}};

class VelkaHostTest : public GameRigTest {
 protected:
  // The event entered and the server's answer handled, the entry animation done.
  void StartEvent(Options options = {}) {
    options.mission = kVelkaHost;
    Start(options);
    if (HasFatalFailure()) return;
    AnswerZoneEnter();
    for (int i = 0; i < 3; ++i) Play();
    ClearRecords();
  }
  UserRecord* Own() {
    auto data =
        Export<RobotDllGetMytypeDataFn>(ComponentModule("GamesDllGetMyTypeHandle"), "RobotDllGetMytypeData");
    return data ? data() : nullptr;
  }
  int Presents() { return static_cast<int>(BlitCallsOf("BlitDllCurrentPrintExceptRect").size()); }
  int PicturePrints() {
    int n = 0;
    // The 203-pixel picture centred on the 800-pixel screen, 50 from the top.
    for (const std::string& line : BlitCallsOf("BlitDllPreviousPrintSprite"))
      n += line.size() > 8 && line.compare(line.size() - 8, 8, ",298,50)") == 0;
    return n;
  }
  Lines Sent() const {
    Lines out;
    for (const Bytes& f : sent_) out.push_back(Hex(f));
    return out;
  }
};

// The room chosen in the room list is the zone: it goes to the server as
// 32 bits whatever its value, and a zone without a marker draws none.
TEST_F(VelkaHostTest, ZoneEnterCarriesTheRoomAsA32BitZone) {
  struct Case {
    int zoneX;
    const char* entry;
  };
  const Case cases[] = {{0, "F10D0102000000003E009100F2"},
                        {7, "F10D0102070000003E009100F2"},
                        {1000, "F10D0102E80300003E009100F2"},
                        {-1, "F10D0102FFFFFFFF3E009100F2"},
                        {INT_MAX, "F10D0102FFFFFF7F3E009100F2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zoneX);
    Start({.zoneX = c.zoneX, .zoneY = 3, .mission = kVelkaHost});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_THAT(Sent(), ElementsAre(c.entry));
    EXPECT_EQ(context_.zoneX, c.zoneX);
    AnswerZoneEnter();
    // Long enough for the zone marker to blink on.
    for (int i = 0; i < 40; ++i) Play();
    EXPECT_EQ(enterInterface_, 0);
    EndGame();
  }
}

TEST_F(VelkaHostTest, EventStartShowsFiftyPacedFramesThenANewLifeAndClearedScores) {
  StartEvent();
  ASSERT_FALSE(HasFatalFailure());
  const DWORD before = plat::GetTickCount();
  Deliver(Frame(0x2B));
  const DWORD took = plat::GetTickCount() - before;
  EXPECT_GE(took, 5000u);
  EXPECT_LT(took, 5100u);
  EXPECT_EQ(Presents(), 50);
  EXPECT_EQ(PicturePrints(), 50);
  EXPECT_THAT(RigCallsOf({"RobotDllSetNewUser", "RivalsDllAllUser_ZeroScore"}),
              ElementsAre("RobotDllSetNewUser", "RivalsDllAllUser_ZeroScore"));
  EXPECT_THAT(Sent(), ElementsAre("F1042BF2"));
  Play();
  EXPECT_EQ(enterInterface_, 0);
}

// The end screen, then the lobby: both screen ids name it.
TEST_F(VelkaHostTest, EventEndReturnsToTheLobby) {
  StartEvent({.zoneX = 2});
  ASSERT_FALSE(HasFatalFailure());
  context_.currentScreenId = 401;
  Deliver(Frame(0x28));
  EXPECT_EQ(Presents(), 50);
  EXPECT_EQ(PicturePrints(), 50);
  plat::PumpMessages();
  EXPECT_EQ(enterInterface_, 1);
  EXPECT_EQ(context_.nextScreenId, 4);
  EXPECT_EQ(context_.currentScreenId, 4);
  EXPECT_TRUE(RigCallsOf({"RobotDllSetNewUser", "RivalsDllAllUser_ZeroScore"}).empty());
  EXPECT_TRUE(sent_.empty());
}

// A gateway leaves the field for the lobby as well.
TEST_F(VelkaHostTest, GatewayExitReturnsToTheLobby) {
  StartEvent();
  ASSERT_FALSE(HasFatalFailure());
  Export<GamesDllZoneMoveFn>(host_, "GamesDllZoneMove")(0, 0, 0, 0);
  for (int i = 0; i < 200 && enterInterface_ == 0; ++i) Play();
  EXPECT_EQ(enterInterface_, 1);
  EXPECT_EQ(context_.nextScreenId, 4);
  EXPECT_EQ(context_.currentScreenId, 4);
}

TEST_F(VelkaHostTest, DefeatRespawnsAtAStartCellWithTheEntryAnimation) {
  StartEvent();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(Own(), nullptr);
  context_.bodyEnergy = kBodyLeaveGame;
  Play();
  EXPECT_THAT(RigCallsOf({"RobotDllSetNewUser"}), ElementsAre("RobotDllSetNewUser"));
  const POINT at{Own()->x, Own()->y};
  EXPECT_TRUE(std::any_of(std::begin(kStartCells), std::end(kStartCells),
                          [&](POINT c) { return c.x * 32 == at.x && c.y * 32 == at.y; }))
      << at.x << "," << at.y;
  // The entry animation presents frames of its own.
  EXPECT_GT(Presents(), 1);
  ClearRecords();
  Play();
  Play();
  EXPECT_TRUE(RigCallsOf({"RobotDllSetNewUser"}).empty());
  EXPECT_EQ(Presents(), 2);
  EXPECT_EQ(enterInterface_, 0);
}

// MsgEventResult: the energies' sum and the items of the first 97 box slots
// and the four weapon slots.
TEST_F(VelkaHostTest, ResultCountsTheFirst97BoxSlotsAndTheHeldWeapons) {
  struct Case {
    std::vector<int> slots;
    int weapons;  // the last slots of the equipment that hold an item
    const char* result;
  };
  std::vector<int> all(100);
  for (int i = 0; i < 100; ++i) all[i] = i;
  const Case cases[] = {{{97, 98, 99}, 0, "F10C2CC800000000000000F2"},
                        {{0, 96, 97}, 2, "F10C2CC800000004000000F2"},
                        {all, 4, "F10C2CC800000065000000F2"}};
  ItemRecord held{};
  for (const Case& c : cases) {
    StartEvent();
    ASSERT_FALSE(HasFatalFailure());
    auto setKind = Export<void (*)(int, BYTE)>(ComponentModule("GamesDllGetItemMHandle"), "RigSetBoxKind");
    ASSERT_NE(setKind, nullptr);
    for (int slot : c.slots) setKind(slot, 1);
    for (int i = 0; i < c.weapons; ++i) context_.equippedParts[kSlotSpecialWeapon - i] = &held;
    context_.bodyEnergy = 100;
    context_.headEnergy = 50;
    context_.armsEnergy = 30;
    context_.legsEnergy = 20;
    Destroy();
    ASSERT_FALSE(sent_.empty());
    EXPECT_EQ(Hex(sent_.front()), c.result);
    EXPECT_EQ(Hex(sent_.back()), "F1051A02F2");
    std::fill(std::begin(context_.equippedParts), std::end(context_.equippedParts), nullptr);
    EndGame();
  }
}

TEST_F(VelkaHostTest, ZoneFramesFromTheServerChangeNothing) {
  StartEvent({.zoneX = 5});
  ASSERT_FALSE(HasFatalFailure());
  Deliver(ZoneMoveFrame(1, 0, 10, 10, "A0100"));
  Deliver(Frame(0x23, {1, 0, 0, 0}));
  for (int i = 0; i < 30; ++i) Play();
  EXPECT_TRUE(RigCallsOf({"MapMDllLoadMap"}).empty());
  EXPECT_EQ(context_.zoneX, 5);
  EXPECT_EQ(enterInterface_, 0);
  EXPECT_TRUE(sent_.empty());
}

}  // namespace
}  // namespace game_rig
