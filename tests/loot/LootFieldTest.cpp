// The map items inside the normal game: the real host and map route the
// server's item frames to the real map-item plug-in, which draws the items
// in the field, plays their sounds and sends the pick-up request.
#include <algorithm>

#include "GameRig.h"
#include "LootDll/LootEntries.h"
#include "RivalsDll/UserRecord.h"
#include "RobotDll/RobotEntries.h"
#include "gamehost/HostEntries.h"

namespace game_rig {
namespace {

class LootFieldTest : public GameRigTest {
 protected:
  void SetUp() override {
    Start({.built = {"map", "loot"}});
    if (HasFatalFailure()) return;
    AnswerZoneEnter();
    Play();
    BIND_EXPORT(audio_, AudioDllTestTakeStarted)(nullptr, 0);
    ClearRecords();
    loot_ = ComponentModule("GamesDllGetItemMHandle");
    ASSERT_NE(loot_, nullptr);
    own_ = Export<RobotDllGetMytypeDataFn>(ComponentModule("GamesDllGetMyTypeHandle"),
                                           "RobotDllGetMytypeData")();
    ASSERT_NE(own_, nullptr);
  }
  // An item frame at (dx, dy) from the robot's corner, which the stand-in
  // robot keeps at the screen's origin.
  Bytes ItemFrame(BYTE id, int dx, int dy, BYTE kind, DWORD amount) {
    const int x = own_->x + dx, y = own_->y + dy;
    return Frame(id, {static_cast<BYTE>(x), static_cast<BYTE>(x >> 8), static_cast<BYTE>(y),
                      static_cast<BYTE>(y >> 8), kind, static_cast<BYTE>(amount), 0, 0, 0});
  }
  bool DrawnAt(int x, int y) {
    const std::string at = "," + std::to_string(x) + "," + std::to_string(y) + ")";
    for (const std::string& line : BlitCallsOf("BlitDllPreviousPrintSprite"))
      if (line.size() > at.size() && line.compare(line.size() - at.size(), at.size(), at) == 0) return true;
    return false;
  }
  std::vector<int> SoundsStarted() {
    AudioDllStartedVoice voices[64];
    const int n = BIND_EXPORT(audio_, AudioDllTestTakeStarted)(voices, 64);
    std::vector<int> ids;
    for (int i = 0; i < n; ++i)
      if (!voices[i].loop) ids.push_back(voices[i].id);
    return ids;
  }

  HMODULE loot_ = nullptr;
  UserRecord* own_ = nullptr;
};

TEST_F(LootFieldTest, ServerItemsAreDrawnHeardAndTakenAway) {
  Deliver(ItemFrame(0x0C, 150, 120, kItemMinerals, 30));
  Play();
  EXPECT_TRUE(DrawnAt(150, 120));
  EXPECT_THAT(SoundsStarted(), ::testing::Contains(402));
  Deliver(ItemFrame(0x09, 150, 120, kItemMinerals, 30));
  ClearRecords();
  Play();
  EXPECT_FALSE(DrawnAt(150, 120));
}

TEST_F(LootFieldTest, APickUpGoesToTheServerAndItsAnswerPays) {
  Deliver(ItemFrame(0x0C, 64, 64, kItemMoney, 25));
  ItemRecord bag{};
  bag.kind = kItemBag;
  context_.equippedParts[kSlotBag] = &bag;
  Export<LootDllItemPicupFn>(loot_, "LootDllItemPicup")(kMapItemIdBase + 1);
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0].size(), 19u);
  EXPECT_EQ(sent_[0][8], 3);
  context_.money = 100;
  Deliver(Frame(0x06, {1, kItemMoney, 25, 0, 0, 0}));
  EXPECT_EQ(context_.money, 125u);
  Play();
  EXPECT_THAT(SoundsStarted(), ::testing::Contains(403));
  context_.equippedParts[kSlotBag] = nullptr;
}

TEST_F(LootFieldTest, AZoneMoveLeavesTheOldZonesItemsBehind) {
  Deliver(ItemFrame(0x0C, 100, 100, kItemHead, 1));
  const POINT before{own_->x, own_->y};
  Deliver(ZoneMoveFrame(1, 0, 65, 110, "A0100"));
  for (int i = 0; i < 16; ++i) Play(201);
  // Back where the robot stood: the old zone's item would show here.
  Export<RobotDllSetLocationFn>(ComponentModule("GamesDllGetMyTypeHandle"), "RobotDllSetLocation")(before);
  ClearRecords();
  Play();
  EXPECT_FALSE(DrawnAt(100, 100));
  Deliver(ItemFrame(0x0C, 100, 100, kItemHead, 1));
  Play();
  EXPECT_TRUE(DrawnAt(100, 100));
}

}  // namespace
}  // namespace game_rig
