// The storage screen through the interface host: the list the replies
// build, leaving, prices, repair and refill, the reset, mounting and the bag,
// and what the screen draws and plays.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "StorageFixture.h"

namespace storage_test {
namespace {

namespace fs = std::filesystem;

constexpr POINT kExit{700, 550};
constexpr POINT kBagToggle{279, 280};
constexpr POINT kEquipToggle{520, 280};
constexpr POINT kRefill{330, 150};
constexpr POINT kRepair{450, 150};
constexpr POINT kReset{650, 505};
constexpr POINT kStripRight{645, 100};
constexpr POINT kStripLeft{155, 100};
constexpr POINT kBoxOk{300, 335};     // OK of the OK / Cancel pair
constexpr POINT kSingleOk{400, 335};  // the single OK button
constexpr int kStripY = 100;

// The x of hit slot `slot` of the part strip.
int StripSlotX(int slot) { return 168 + slot * 51 + 10; }

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string StripText(int line, int count) {
  return "BlitDllDrawTextEx(555,51,595,67," + std::to_string(line) + "/" + std::to_string(count) +
         ",0x14FA14,2,2)";
}

class StorageScreenTest : public StorageTest {
 protected:
  void ClickAt(POINT p) { Click(p.x, p.y); }
  // Presses the strip's hit slot and lets it move there.
  void ChooseStripSlot(int slot) {
    ClickAt({StripSlotX(slot), kStripY});
    Settle();
  }
  void StepRight(int steps) {
    for (int i = 0; i < steps; ++i) ClickAt(kStripRight);
    Frame();
  }
  std::string FrameLog() {
    ClearBlitLog();
    Frame();
    return BlitLog();
  }
  // The layout frame sent for a serial on leaving: {mounted, in bag}.
  std::pair<int, int> PlaceSent(DWORD serial) const {
    for (const auto& f : Sent(2))
      if (common::LoadU32(f.data() + 8) == serial) return {f[6], f[7]};
    return {-1, -1};
  }
};

TEST_F(StorageScreenTest, RepliesBuildTheListAndLeavingSendsOneLayoutFramePerNode) {
  // Requests at the start: money, then the list.
  ASSERT_EQ(sentFrames_.size(), 2u);
  EXPECT_EQ(sentFrames_[0], (std::vector<BYTE>{0xF1, 0x04, 0x15, 0xF2}));
  EXPECT_EQ(sentFrames_[1], (std::vector<BYTE>{0xF1, 0x04, 0x01, 0xF2}));

  ListCompleteRobot();
  Reply(Item{.category = 8, .id = 3, .weight = 30, .inBag = 1, .serial = 18, .name = "jammer"});
  // Ignored: an unknown category, a frame too short for its part.
  Reply(Item{.category = 11, .serial = 99});
  Reply(MakeFrame(1, {4, 0, 0, 1, 2, 3}));
  EXPECT_NE(CountOf(FrameLog(), StripText(1, 8)), 0);

  ClickAt(kExit);
  // A robot without fault: the status file holds one NUL byte.
  EXPECT_EQ(ReadFile(folder_ / "GStatus"), std::string(1, '\0'));
  const auto layout = Sent(2);
  ASSERT_EQ(layout.size(), 8u);
  EXPECT_EQ(layout[0], (std::vector<BYTE>{0xF1, 0x0D, 0x02, 1, 1, 0, 1, 0, 11, 0, 0, 0, 0xF2}));
  EXPECT_EQ(layout[6], (std::vector<BYTE>{0xF1, 0x0D, 0x02, 5, 1, 0, 0, 0, 17, 0, 0, 0, 0xF2}));
  EXPECT_EQ(layout[7], (std::vector<BYTE>{0xF1, 0x0D, 0x02, 8, 3, 0, 0, 1, 18, 0, 0, 0, 0xF2}));
  // The layout went out before the screen left.
  std::size_t lastSend = 0, lastLeave = 0;
  for (std::size_t i = 0; i < received_.size(); ++i) {
    if (received_[i].msg == WM_PACKET_SEND) lastSend = i;
    if (received_[i].msg == WM_PLUGIN_DESTROY) lastLeave = i;
  }
  EXPECT_LT(lastSend, lastLeave);
  EXPECT_EQ(sentFrames_.back()[2], 2);
  EXPECT_TRUE(Left());
}

TEST_F(StorageScreenTest, StatusFileNamesTheFirstFaultWhenLeaving) {
  Reply(Item{.category = 2, .id = 2, .output = 1400, .mounted = 1, .serial = 12});
  Reply(Item{.category = 3, .mounted = 1, .serial = 13});
  Frame();
  ClickAt(kExit);
  EXPECT_EQ(ReadFile(folder_ / "GStatus"), std::string("Not establish head") + '\0');
}

TEST_F(StorageScreenTest, AnEmptyListStillLetsTheUserLeave) {
  Frame();
  ClickAt({450, 300});  // nothing else reacts
  EXPECT_FALSE(Left());
  ClickAt(kExit);
  EXPECT_TRUE(Left());
  EXPECT_TRUE(Sent(2).empty());
  EXPECT_FALSE(fs::exists(folder_ / "GStatus"));
}

TEST_F(StorageScreenTest, NamesAreBoundedIntoTheirField) {
  Reply(Item{.category = 2, .serial = 1, .name = std::string(200, 'n')});
  // A name that runs to the frame's end without its NUL.
  auto unterminated = ItemFrame(Item{.category = 3, .serial = 2, .name = "arm"});
  unterminated.erase(unterminated.end() - 2);
  unterminated[1] = static_cast<BYTE>(unterminated.size());
  Reply(unterminated);
  const std::string log = FrameLog();
  EXPECT_NE(CountOf(log, "[" + std::string(139, 'n') + "]"), 0);
  EXPECT_EQ(CountOf(log, std::string(140, 'n')), 0);
  ClickAt(kStripRight);
  EXPECT_NE(CountOf(FrameLog(), "BlitDllDrawText(295,421,[arm],"), 0);
}

TEST_F(StorageScreenTest, PricesRepairAndRefill) {
  // A gun (magazine 30 of 80, durability 595 of 600) and a body.
  Reply(Item{
      .category = 5, .id = 1, .durability = 595, .own = WeaponBytes(2, 30), .serial = 21, .name = "gun"});
  Reply(Item{
      .category = 5, .id = 2, .durability = 500, .own = WeaponBytes(2, 30), .serial = 22, .name = "gun2"});
  Reply(Item{.category = 2, .id = 0, .serial = 23, .name = "body"});
  Frame();
  EXPECT_EQ(Sent(35), (std::vector<std::vector<BYTE>>{{0xF1, 0x05, 0x23, 5, 0xF2}}));
  EXPECT_EQ(Sent(33), (std::vector<std::vector<BYTE>>{{0xF1, 0x07, 0x21, 5, 1, 0, 0xF2}}));

  // Durability unit 2, 3 per unit, 5 points missing: (5 × 3) / 2 = 7.
  Reply(MakeFrame(35, {5, 2, 0, 0, 0, 3, 0, 0, 0}));
  Reply(MakeFrame(33, {5, 1, 0, 10, 0, 0, 0}));  // (80 - 30) × 10
  std::string log = FrameLog();
  EXPECT_NE(CountOf(log, "BlitDllDrawText(461,569,7,0x32FA14,1)"), 0);
  EXPECT_NE(CountOf(log, "BlitDllDrawText(461,549,500,0x32FA14,1)"), 0);
  // The gauges: 30 of 80 is 37 % (39 pixels), 595 of 600 is 99 % (105 pixels).
  EXPECT_NE(CountOf(log, ",349,546,388,561,"), 0);
  EXPECT_NE(CountOf(log, ",349,566,454,581,"), 0);

  // Not enough money: a notice and nothing sent.
  Reply(MakeFrame(21, {0, 0, 0, 0, 0x90, 0x01, 0, 0, 0, 0, 0, 0}));  // 400 on hand
  ClickAt(kRefill);
  EXPECT_TRUE(Sent(34).empty());
  EXPECT_NE(CountOf(FrameLog(), "돈이 부족합니다."), 0);

  Reply(MakeFrame(21, {0, 0, 0, 0, 0xE8, 0x03, 0, 0, 0, 0, 0, 0}));  // 1000
  ClickAt(kRefill);
  EXPECT_EQ(Sent(34),
            (std::vector<std::vector<BYTE>>{{0xF1, 0x0F, 0x22, 5, 1, 0, 21, 0, 0, 0, 50, 0, 0, 0, 0xF2}}));
  Reply(MakeFrame(34, {5, 1, 0, 21, 0, 0, 0, 0xF4, 0x01, 0, 0}));  // full, 500 left
  log = FrameLog();
  EXPECT_NE(CountOf(log, "BlitDllDrawTextEx(100,565,184,579,500,"), 0);
  EXPECT_NE(CountOf(log, ",349,546,456,561,"), 0);  // the whole gauge
  EXPECT_NE(CountOf(log, "BlitDllDrawText(461,549,0,"), 0);

  ClickAt(kRepair);
  EXPECT_EQ(Sent(36), (std::vector<std::vector<BYTE>>{
                          {0xF1, 0x13, 0x24, 5, 1, 0, 21, 0, 0, 0, 0x58, 0x02, 0, 0, 7, 0, 0, 0, 0xF2}}));
  // A refused repair changes nothing but is reported.
  Reply(MakeFrame(36, {5, 1, 0, 21, 0, 0, 0, 0, 0, 0, 0, 0}));
  log = FrameLog();
  EXPECT_NE(CountOf(log, "수리할 수 없습니다."), 0);
  EXPECT_NE(CountOf(log, "BlitDllDrawTextEx(100,565,184,579,500,"), 0);
  Reply(MakeFrame(36, {5, 1, 0, 21, 0, 0, 0, 1, 0xED, 0x01, 0, 0}));  // 493 left
  log = FrameLog();
  EXPECT_NE(CountOf(log, "BlitDllDrawTextEx(100,565,184,579,493,"), 0);
  EXPECT_NE(CountOf(log, "BlitDllDrawText(461,569,0,"), 0);

  // Replies for parts the list does not hold still carry the money.
  Reply(MakeFrame(36, {5, 1, 0, 99, 0, 0, 0, 1, 0xE0, 0x01, 0, 0}));  // 480
  EXPECT_NE(CountOf(FrameLog(), "BlitDllDrawTextEx(100,565,184,579,480,"), 0);
  Reply(MakeFrame(34, {7, 1, 0, 99, 0, 0, 0, 0xD6, 0x01, 0, 0}));  // 470
  EXPECT_NE(CountOf(FrameLog(), "BlitDllDrawTextEx(100,565,184,579,470,"), 0);

  // The second gun: its category's repair price is known, its refill price not.
  ClickAt(kStripRight);
  Frame();
  EXPECT_EQ(Sent(35).size(), 1u);
  EXPECT_EQ(Sent(33).size(), 2u);
  // Frames too short for their fields are dropped.
  for (BYTE id : {21, 33, 34, 35, 36}) Reply(MakeFrame(id, {5}));
  EXPECT_NE(CountOf(FrameLog(), "BlitDllDrawTextEx(100,565,184,579,470,"), 0);
}

TEST_F(StorageScreenTest, NoOrderGoesOutBeforeTheServerHasNamedItsPrice) {
  // A gun missing 5 points of durability and 50 rounds, 1000 on hand.
  Reply(Item{
      .category = 5, .id = 1, .durability = 595, .own = WeaponBytes(2, 30), .serial = 21, .name = "gun"});
  Reply(MakeFrame(21, {0, 0, 0, 0, 0xE8, 0x03, 0, 0, 0, 0, 0, 0}));
  Frame();
  ASSERT_EQ(Sent(35).size(), 1u);
  ASSERT_EQ(Sent(33).size(), 1u);

  // The answers are lost: a click asks for the price again and orders nothing.
  ClickAt(kRepair);
  ClickAt(kRefill);
  EXPECT_TRUE(Sent(36).empty());
  EXPECT_TRUE(Sent(34).empty());
  EXPECT_EQ(Sent(35).size(), 2u);
  EXPECT_EQ(Sent(33).size(), 2u);

  // A durability unit of 0 is an answer (3 per point: 15), and so is a unit
  // price of 0.
  Reply(MakeFrame(35, {5, 0, 0, 0, 0, 3, 0, 0, 0}));
  Reply(MakeFrame(33, {5, 1, 0, 0, 0, 0, 0}));
  EXPECT_NE(CountOf(FrameLog(), "BlitDllDrawText(461,569,15,0x32FA14,1)"), 0);
  ClickAt(kRepair);
  ClickAt(kRefill);
  EXPECT_EQ(Sent(36), (std::vector<std::vector<BYTE>>{
                          {0xF1, 0x13, 0x24, 5, 1, 0, 21, 0, 0, 0, 0x58, 0x02, 0, 0, 15, 0, 0, 0, 0xF2}}));
  EXPECT_EQ(Sent(34).size(), 1u);
}

TEST_F(StorageScreenTest, ResetAsksThenEmptiesTheListOnlyOnSuccess) {
  ListCompleteRobot();
  Frame();
  ClickAt(kReset);
  EXPECT_NE(CountOf(FrameLog(), "은행의 돈을 제외한"), 0);
  ClickAt(kBoxOk);
  EXPECT_EQ(Sent(39), (std::vector<std::vector<BYTE>>{{0xF1, 0x04, 0x27, 0xF2}}));
  EXPECT_NE(CountOf(FrameLog(), "재설정하는"), 0);

  Reply(MakeFrame(39, {0}));
  std::string log = FrameLog();
  EXPECT_NE(CountOf(log, "실패하였습니다."), 0);
  EXPECT_NE(CountOf(log, StripText(1, 7)), 0);
  ClickAt(kSingleOk);

  // Success while the status file cannot be written: the list is still
  // dropped, so the old layout cannot be sent back.
  fs::create_directory(folder_ / "GStatus");
  ClickAt(kReset);
  ClickAt(kBoxOk);
  Reply(MakeFrame(39, {1}));
  log = FrameLog();
  EXPECT_NE(CountOf(log, "성공하였습니다."), 0);
  EXPECT_EQ(CountOf(log, StripText(1, 7)), 0);
  EXPECT_EQ(Sent(1).size(), 2u);
  EXPECT_EQ(Sent(21).size(), 2u);

  // Success: the file is emptied.
  fs::remove(folder_ / "GStatus");
  ClickAt(kSingleOk);
  ListCompleteRobot();
  ClickAt(kReset);
  ClickAt(kBoxOk);
  Reply(MakeFrame(39, {1}));
  EXPECT_TRUE(fs::exists(folder_ / "GStatus"));
  EXPECT_EQ(fs::file_size(folder_ / "GStatus"), 0u);
  EXPECT_EQ(Sent(1).size(), 3u);
}

TEST_F(StorageScreenTest, AResetWithoutAnAnswerEndsInABoxThatCloses) {
  ListCompleteRobot();
  Frame();
  ClickAt(kReset);
  ClickAt(kBoxOk);
  ASSERT_EQ(Sent(39).size(), 1u);
  ClickAt(kSingleOk);  // the waiting box has no button
  ClickAt(kExit);
  EXPECT_FALSE(Left());

  Frame(20001);
  EXPECT_NE(CountOf(FrameLog(), "서버의 응답이 없습니다."), 0);
  ClickAt(kSingleOk);
  ClickAt(kExit);
  EXPECT_TRUE(Left());
}

TEST_F(StorageScreenTest, MountingMovesPartsBetweenRobotBagAndStorage) {
  ListCompleteRobot();  // 0..6: head, body, arms, leg, booster, bag (1000), gun (300)
  Reply(Item{.category = 6, .weight = 100, .own = {1}, .inBag = 1, .serial = 31, .name = "shield"});     // 7
  Reply(Item{.category = 7, .weight = 600, .own = WeaponBytes(3, 10), .serial = 32, .name = "cannon"});  // 8
  Reply(
      Item{.category = 10, .id = 1, .weight = 40, .own = BagBytes(2000), .serial = 33, .name = "bag2"});  // 9
  Reply(Item{.category = 9, .id = 1, .weight = 1, .own = {100}, .serial = 34, .name = "booster2"});  // 10
  Settle(2);
  EXPECT_NE(CountOf(FrameLog(), "BlitDllDrawTextEx(110,177,247,205,100/1000,0x5AE6AA,4,2)"), 0);

  StepRight(6);  // the gun goes into the bag: 400
  ClickAt(kBagToggle);
  StepRight(2);  // the cannon fills the bag exactly
  ClickAt(kBagToggle);
  EXPECT_NE(CountOf(FrameLog(), "1000/1000"), 0);
  StepRight(2);  // the second booster does not fit
  ClickAt(kBagToggle);
  EXPECT_NE(CountOf(FrameLog(), "가방의 용량을 초과하였습니다."), 0);
  ClickAt(kStripLeft);  // the second bag: mounting it sends the first bag and the bag's parts to the storage
  ClickAt(kEquipToggle);
  EXPECT_NE(CountOf(FrameLog(), "0/2000"), 0);
  ClickAt(kEquipToggle);  // unmounted
  EXPECT_NE(CountOf(FrameLog(), "NO TRUNK"), 0);
  ClickAt(kEquipToggle);

  ClickAt(kExit);
  EXPECT_EQ(PlaceSent(16), std::make_pair(0, 0));  // the first bag
  EXPECT_EQ(PlaceSent(33), std::make_pair(1, 0));  // the second bag
  EXPECT_EQ(PlaceSent(17), std::make_pair(0, 0));  // gun
  EXPECT_EQ(PlaceSent(31), std::make_pair(0, 0));  // shield
  EXPECT_EQ(PlaceSent(32), std::make_pair(0, 0));  // cannon
  EXPECT_EQ(PlaceSent(34), std::make_pair(0, 0));  // the booster that did not fit
  EXPECT_EQ(PlaceSent(15), std::make_pair(1, 0));  // the mounted booster
}

TEST_F(StorageScreenTest, MountingReplacesThePartOfTheCategoryAndChecksAgain) {
  ListCompleteRobot();
  Reply(Item{.category = 4, .id = 1, .weight = 0, .own = {1}, .serial = 41, .name = "weak leg"});
  Settle(2);
  StepRight(7);
  ClickAt(kEquipToggle);  // mounts the weak leg in place of the other
  // The status text blinks: shown 200 ms after it was hidden.
  bool shown = false;
  for (int i = 0; i < 10 && !shown; ++i) shown = CountOf(FrameLog(), "다리의 지탱 무게의 부족") != 0;
  EXPECT_TRUE(shown);
  ClickAt(kExit);
  EXPECT_EQ(PlaceSent(14), std::make_pair(0, 0));
  EXPECT_EQ(PlaceSent(41), std::make_pair(1, 0));
  EXPECT_EQ(ReadFile(folder_ / "GStatus"),
            std::string("다리의 지탱 무게의 부족\n다리를 검사해 보세요.") + '\0');
}

TEST_F(StorageScreenTest, HoverOrderOutlinesAndSounds) {
  ListCompleteRobot();
  Settle(2);
  TakeSounds();
  Move(kExit.x, kExit.y);
  Frame();
  Move(450, 40);  // empty space: a change as well
  Frame();
  EXPECT_EQ(TakeSounds(), (std::vector<int>{118, 118}));

  // Body and booster overlap; the body is tested first. It is outlined, its
  // panel shown, and sound 143 plays once.
  Move(475 + 190, 139 + 70);
  std::string log = FrameLog();
  EXPECT_EQ(CountOf(log, "BlitDllDrawOutLineObjects16(591,199,200,250,200)"), 1);
  EXPECT_EQ(CountOf(log, "BlitDllDrawOutLineObjects16("), 1);
  EXPECT_NE(CountOf(log, "BlitDllDrawText(547,155,[body],"), 0);
  Frame();
  EXPECT_EQ(TakeSounds(), (std::vector<int>{118, 143}));
  // A press there moves the strip to the body (one step, one sound 134).
  Press(475 + 190, 139 + 70);
  Release(475 + 190, 139 + 70);
  Settle(3);
  EXPECT_EQ(TakeSounds(), (std::vector<int>{134}));
  EXPECT_NE(CountOf(FrameLog(), StripText(2, 7)), 0);
}

TEST_F(StorageScreenTest, StripStepsOnePartPerFrameAndHitSlotsStayInTheStrip) {
  for (DWORD serial = 1; serial <= 7; ++serial)
    Reply(Item{.category = 2, .id = static_cast<WORD>(serial % 8), .serial = serial});
  Settle(2);
  TakeSounds();
  // Hit slot 9 lies right of the last slot: it would pick the hidden sixth part.
  ClickAt({630, kStripY});
  Settle(3);
  EXPECT_NE(CountOf(FrameLog(), StripText(1, 7)), 0);

  // Index 3 from line 0: three steps, each loading a large picture and playing 134.
  ClickAt({StripSlotX(7), kStripY});
  TakeSounds();
  ClearBlitLog();
  Settle(5);
  const std::string log = BlitLog();
  EXPECT_EQ(CountOf(log, "BlitDllBitToSurfaceGxBmp("), 3);
  EXPECT_EQ(TakeSounds(), (std::vector<int>{134, 134, 134}));
  EXPECT_NE(CountOf(log, StripText(4, 7)), 0);
  // Slot 4 shows the current part, slots 1 to 3 the parts before it.
  EXPECT_NE(CountOf(log, ",376,99)"), 0);

  // Arrows move at once, with the press sound only.
  ClickAt(kStripRight);
  EXPECT_NE(CountOf(FrameLog(), StripText(5, 7)), 0);
  Frame();
  EXPECT_EQ(TakeSounds(), (std::vector<int>{118, 120}));  // hover and press, no 134
}

TEST_F(StorageScreenTest, BagGridPicksOnlyCellsWithParts) {
  ListCompleteRobot();
  for (DWORD serial = 50; serial < 54; ++serial)
    Reply(Item{.category = 6,
               .weight = 1,
               .own = {1},
               .inBag = 1,
               .serial = serial,
               .name = "s" + std::to_string(serial)});
  Settle(2);
  // The second cell highlights and picks the second part in the bag (index 8).
  Move(42 + 52 + 5, 214 + 5);
  EXPECT_EQ(CountOf(FrameLog(), ",94,214)"), 2);  // the part and the highlight
  Move(42 + 52 + 5, 214 + 31 + 5);                // cell 5: no part, no highlight
  std::string log = FrameLog();
  EXPECT_EQ(CountOf(log, ",94,214)"), 1);
  EXPECT_EQ(CountOf(log, ",94,245)"), 0);
  ClickAt({42 + 52 + 5, 214 + 5});
  Settle();
  EXPECT_NE(CountOf(FrameLog(), StripText(9, 11)), 0);
  // Cell 4 (second row) is empty with four parts in the bag.
  ClickAt({42 + 5, 214 + 31 + 5});
  Settle();
  EXPECT_NE(CountOf(FrameLog(), StripText(9, 11)), 0);
}

TEST_F(StorageScreenTest, TotalsBlinkTheWeightWhileALegIsCurrent) {
  Reply(Item{.category = 4, .id = 3, .weight = 5000, .own = {2}, .mounted = 1, .serial = 14, .name = "leg"});
  Reply(
      Item{.category = 1, .id = 1, .weight = 30, .own = {6, 2}, .mounted = 1, .serial = 11, .name = "head"});
  Settle(2);
  int blinking = 0, plain = 0;
  for (int i = 0; i < 20; ++i) {
    const std::string log = FrameLog();
    blinking += CountOf(log, "BlitDllDrawText(36,441,무게 : 30/5000,0x0767F8,2)");
    plain += CountOf(log, "BlitDllDrawText(36,441,무게 : 30/5000,0x00FF00,2)");
    EXPECT_EQ(CountOf(log, "BlitDllDrawText(36,454,출력소비율 : 20/0,0x00FF00,2)"), 1);
  }
  EXPECT_GT(blinking, 2);
  EXPECT_GT(plain, 2);
}

// The attribute lines and the refill gauge (price at (461,549)) by weapon kind.
TEST_F(StorageScreenTest, AttributeLinesFollowTheWeaponKind) {
  Reply(Item{.category = 5, .own = WeaponBytes(1, 0), .serial = 1});     // sword
  Reply(Item{.category = 5, .own = WeaponBytes(4, 0), .serial = 2});     // booster beam
  Reply(Item{.category = 7, .own = WeaponBytes(4, 10), .serial = 3});    // shoulder weapon of kind 4
  Reply(Item{.category = 5, .own = WeaponBytes(2, 5, 0), .serial = 4});  // gun, fire interval 0
  Reply(Item{.category = 8, .id = 2, .weight = 30, .serial = 5});        // special weapon
  struct Case {
    std::vector<std::string> shown;
    std::vector<std::string> absent;
  };
  const Case cases[] = {
      {{"BlitDllDrawText(295,499,무기종류 :검,0x64FF64,1)"},
       {"BlitDllDrawText(295,512,", "BlitDllDrawText(400,", "BlitDllDrawText(461,549,"}},
      {{"BlitDllDrawText(295,499,무기종류 :부스터빔,", "BlitDllDrawText(400,499,총알속도 : 9,"},
       {"BlitDllDrawText(295,512,", "BlitDllDrawText(461,549,"}},
      {{"BlitDllDrawText(295,512,탄창 : 10/60,", "BlitDllDrawText(400,525,지속시간 : 2sec,"},
       {"BlitDllDrawText(295,499,", "BlitDllDrawText(461,549,"}},
      {{"BlitDllDrawText(295,512,탄창 : 5/", "BlitDllDrawText(400,512,연사속도 : 0/min,",
        "BlitDllDrawText(461,549,"},
       {}},
      {{"BlitDllDrawText(295,408,"}, {"부위", "BlitDllDrawText(295,421,"}},
  };
  Frame();
  for (const Case& c : cases) {
    const std::string log = FrameLog();
    for (const std::string& text : c.shown) EXPECT_NE(CountOf(log, text), 0) << text;
    for (const std::string& text : c.absent) EXPECT_EQ(CountOf(log, text), 0) << text;
    ClickAt(kStripRight);
  }
}

TEST_F(StorageScreenTest, UnmountedWeaponLeavesItsHitRectangleAndGadgetsAreNeverMounted) {
  ListCompleteRobot();  // the gun is at index 6
  Reply(Item{.category = 8, .id = 2, .weight = 30, .serial = 18, .name = "nuke"});
  Settle(2);
  StepRight(6);
  ClickAt(kEquipToggle);  // mounted: its picture and hit rectangle appear
  ClickAt(kEquipToggle);  // unmounted: the picture goes, the rectangle stays
  Move(550, 300);
  TakeSounds();
  std::string log = FrameLog();
  Frame();
  EXPECT_EQ(TakeSounds(), (std::vector<int>{118, 143}));
  EXPECT_EQ(CountOf(log, "BlitDllDrawOutLineObjects16("), 0);
  EXPECT_EQ(CountOf(log, "BlitDllDrawText(547,"), 0);
  Press(550, 300);
  Release(550, 300);
  Settle(3);
  EXPECT_NE(CountOf(FrameLog(), StripText(7, 8)), 0);

  // The special weapon: its mount button is not offered, the hover stays.
  StepRight(1);
  Move(450, 40);
  Frame();
  TakeSounds();
  ClickAt(kEquipToggle);
  Frame();
  EXPECT_TRUE(TakeSounds().empty());
  ClickAt(kExit);
  EXPECT_EQ(PlaceSent(18), std::make_pair(0, 0));
  EXPECT_EQ(PlaceSent(17), std::make_pair(0, 0));
}

}  // namespace
}  // namespace storage_test
