// The Velka event's room list under the real interface host: the list from
// the server's frames, the full-room box, entering the event (the room as
// the zone, the screen gone before the game comes) and leaving for the lobby.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "GoldenImage.h"
#include "InterfaceFixture.h"
#include "ScreenKit/ScreenIds.h"

namespace {

namespace fs = std::filesystem;
using interface_test::CountOf;
using Bytes = std::vector<BYTE>;

// One room of the list: number, name, players, capacity.
Bytes Room(std::int32_t number, const std::string& name, std::int32_t users, std::int32_t maxUsers) {
  Bytes f{0xF1, 0, 42};
  for (int i = 0; i < 4; ++i) f.push_back(static_cast<BYTE>(static_cast<std::uint32_t>(number) >> (8 * i)));
  f.insert(f.end(), name.begin(), name.end());
  f.push_back(0);
  for (std::int32_t v : {users, maxUsers})
    for (int i = 0; i < 4; ++i) f.push_back(static_cast<BYTE>(static_cast<std::uint32_t>(v) >> (8 * i)));
  f.push_back(0xF2);
  f[1] = static_cast<BYTE>(f.size());
  return f;
}

constexpr POINT kEnter{600, 550};
constexpr POINT kExit{720, 550};
constexpr POINT kBoxOk{400, 335};
POINT Row(int i) { return POINT{300, 171 + 35 * i + 10}; }

class EventRoomsTest : public interface_test::InterfaceTest {
 protected:
  void SetUp() override {
    const fs::path built = interface_test::kGameDir / "Dlls/GamePlugins/Eve_Velka_RoomScreen.so";
    MakeGameFolder({{"InterfacePlugins/MenuScreen.so", interface_test::kProbe},
                    {"InterfacePlugins/LobbyScreenDll.so", interface_test::kProbe},
                    {"GamePlugins/Eve_Velka_RoomScreen.so", built}});
    StartLibraries();
    context_.currentScreenId = ScreenStorage;  // the host starts at the main menu
    StartHost();
    context_.nextScreenId = ScreenEventRooms;
    plat::SendMessage(main_, WM_PLUGIN_DESTROY, 0, 0);
    Pump();
  }
  void Deliver(Bytes frame) { entries_.getProtocol(frame.data(), static_cast<int>(frame.size())); }
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) {
      Frame(40);
      Pump();
    }
  }
  void ClickAt(POINT p) {
    plat::test::InjectMouseMove(p.x, p.y);
    Pump();
    Frames();
    Click(p.x, p.y);
    Frames();
  }
  // The rows drawn by the last frame: "n. name" texts.
  int RowsDrawn() {
    ClearBlitLog();
    Frames();
    return CountOf(BlitLog(), "0x059EFA");
  }
  const std::vector<Bytes>& Sent() const { return sentFrames_; }
  int Entered() const { return static_cast<int>(ReceivedOf(WM_ENTER_EVENT).size()); }
  bool BoxShown() {
    ClearBlitLog();
    Frames();
    return CountOf(BlitLog(), "초과되었습니다") > 0;
  }
  // The sounds started since the last call.
  std::vector<int> Started() {
    auto take = Audio<AudioDllTestTakeStartedFn>("AudioDllTestTakeStarted");
    std::vector<int> ids;
    AudioDllStartedVoice started[64];
    for (int n = 64; n == 64;) {
      n = take(started, 64);
      for (int i = 0; i < n; ++i) ids.push_back(started[i].id);
    }
    return ids;
  }
  // The numbers (0 to 5) of the selection bar's pictures, by their surfaces:
  // the screen uploads them right after its background.
  std::map<int, int> BarPictures() {
    auto numbers = [](const std::string& log, const char* call) {
      std::vector<int> out;
      std::istringstream in(log);
      for (std::string line; std::getline(in, line);)
        if (line.rfind(call, 0) == 0) out.push_back(std::atoi(line.c_str() + std::strlen(call)));
      return out;
    };
    const std::vector<int> uploads = numbers(BlitLog(), "BlitDllBitToSurfaceGxBmp(");
    ClearBlitLog();
    Frames();
    const std::vector<int> background = numbers(BlitLog(), "BlitDllPreviousPrintNotColorKeySprite(");
    std::map<int, int> bars;
    if (background.empty()) return bars;
    const auto at = std::find(uploads.rbegin(), uploads.rend(), background.front());
    for (int i = 0; i < 6 && at != uploads.rend() && at.base() + i < uploads.end(); ++i)
      bars[at.base()[i]] = i;
    return bars;
  }
  // The surface of the selection bar drawn at the corner of row `row` by
  // a frame one bar step on.
  int BarAt(int row) {
    ClearBlitLog();
    Frame(101);
    Pump();
    const std::string at = ",200," + std::to_string(171 + 35 * row) + ")";
    std::istringstream in(BlitLog());
    for (std::string line; std::getline(in, line);)
      if (line.rfind("BlitDllPreviousPrintSprite(", 0) == 0 && line.size() > at.size() &&
          line.compare(line.size() - at.size(), at.size(), at) == 0)
        return std::atoi(line.c_str() + std::strlen("BlitDllPreviousPrintSprite("));
    return -1;
  }
};

TEST_F(EventRoomsTest, ListIsRebuiltFromServerFramesEveryThreeSeconds) {
  EXPECT_EQ(Sent(), (std::vector<Bytes>{{0xF1, 0x05, 0x1A, 0x07, 0xF2}, {0xF1, 0x04, 0x2A, 0xF2}}));
  for (Bytes room : {Room(0, "Alpha", 2, 3), Room(1, "Beta", 3, 3), Room(2, "Gamma", 0, 4)}) Deliver(room);
  ClearBlitLog();
  Frames();
  const std::string log = BlitLog();
  EXPECT_EQ(CountOf(log, "1. Alpha,0x059EFA"), 1);
  EXPECT_EQ(CountOf(log, "(3/3),0xECE713"), 1);
  EXPECT_EQ(CountOf(log, "3. Gamma"), 1);
  EXPECT_EQ(RowsDrawn(), 3);

  sentFrames_.clear();
  Frames(75);  // 3 s
  EXPECT_EQ(Sent(), (std::vector<Bytes>{{0xF1, 0x04, 0x2A, 0xF2}}));
  // Room 0 starts the list again.
  Deliver(Room(0, "Delta", 1, 2));
  EXPECT_EQ(RowsDrawn(), 1);
  EXPECT_EQ(CountOf(BlitLog(), "1. Delta"), 1);
}

// Rows left over from a longer list are neither drawn nor entered.
TEST_F(EventRoomsTest, RowsBeyondAShorterNewListAreGone) {
  for (int i = 0; i < 5; ++i) Deliver(Room(i, "Room" + std::to_string(i), 0, 4));
  ClickAt(Row(4));
  for (int i = 0; i < 3; ++i) Deliver(Room(i, "New" + std::to_string(i), 0, 4));
  EXPECT_EQ(RowsDrawn(), 3);
  EXPECT_EQ(CountOf(BlitLog(), "5. Room4"), 0);
  context_.zoneX = -7;
  ClickAt(kEnter);
  Pump();
  EXPECT_EQ(Entered(), 0);
  EXPECT_EQ(context_.zoneX, -7);
  ClearBlitLog();
  Frames();
  EXPECT_GT(CountOf(BlitLog(), "초과되었습니다"), 0);
}

// Entering: the room number becomes the zone, and the interface host
// destroys the screen (its leave frame goes out) before the event game is
// asked for with the event's number.
TEST_F(EventRoomsTest, EnteringLeavesTheScreenFirstWithTheRoomAsZone) {
  Deliver(Room(0, "Alpha", 3, 3));
  Deliver(Room(5, "Five", 1, 4));
  ClickAt(Row(1));
  sentFrames_.clear();
  received_.clear();
  ClickAt(kEnter);
  Pump();
  EXPECT_EQ(context_.zoneX, 5);
  const auto entered = ReceivedOf(WM_ENTER_EVENT);
  ASSERT_EQ(entered.size(), 1u);
  EXPECT_EQ(entered[0].wParam, 3u);
  EXPECT_EQ(entered[0].lParam, 0);
  EXPECT_EQ(Sent(), (std::vector<Bytes>{{0xF1, 0x05, 0x1A, 0x05, 0xF2}}));
  // The leave frame went out before the game was asked for.
  std::size_t leaveAt = received_.size(), enterAt = received_.size();
  for (std::size_t i = 0; i < received_.size(); ++i) {
    if (received_[i].msg == WM_PACKET_SEND && leaveAt == received_.size()) leaveAt = i;
    if (received_[i].msg == WM_ENTER_EVENT) enterAt = i;
  }
  EXPECT_LT(leaveAt, enterAt);
}

TEST_F(EventRoomsTest, FullRoomOrNoRoomShowsTheBox) {
  // No room listed: the zeroed first entry is 0 of 0.
  ClickAt(kEnter);
  EXPECT_EQ(Entered(), 0);
  EXPECT_TRUE(BoxShown());
  ClickAt(kBoxOk);
  EXPECT_FALSE(BoxShown());
  // A full room cannot be entered, one with a free place can.
  Deliver(Room(0, "Full", 3, 3));
  Deliver(Room(7, "Free", 2, 3));
  ClickAt(Row(0));
  ClickAt(kEnter);
  Pump();
  EXPECT_EQ(Entered(), 0);
  EXPECT_TRUE(BoxShown());
  ClickAt(kBoxOk);
  ClickAt(Row(1));
  ClickAt(kEnter);
  Pump();
  EXPECT_EQ(Entered(), 1);
  EXPECT_EQ(context_.zoneX, 7);
}

// The box's buttons follow the cursor in every frame: the cursor put on
// OK, and a frame drawn before the move itself reached the screen, a click
// there closes the box.
TEST_F(EventRoomsTest, TheBoxFollowsTheCursorEveryFrame) {
  ClickAt(kEnter);
  ASSERT_TRUE(BoxShown());
  plat::test::InjectMouseMove(kBoxOk.x, kBoxOk.y);  // its message waits in the queue
  Frame();
  const LPARAM at = MAKELPARAM(kBoxOk.x, kBoxOk.y);
  plat::SendMessage(main_, WM_LBUTTONDOWN, MK_LBUTTON, at);
  plat::SendMessage(main_, WM_LBUTTONUP, 0, at);
  Pump();
  EXPECT_FALSE(BoxShown());
}

// Moving onto a button or a row queues sound 118, once per change of
// place; pressing the button plays what is queued at once; releasing on a
// button or a row queues 119, which the frame plays. Places between give
// no sound.
TEST_F(EventRoomsTest, HoverAndReleaseSounds) {
  Started();
  plat::test::InjectMouseMove(Row(0).x, Row(0).y);
  plat::test::InjectMouseMove(Row(1).x, Row(1).y);  // still a row
  Pump();
  EXPECT_TRUE(Started().empty());  // queued, not played before a frame or a press
  plat::test::InjectMouseButton(VK_LBUTTON, true, Row(1).x, Row(1).y);
  Pump();
  EXPECT_THAT(Started(), ::testing::ElementsAre(118));
  plat::test::InjectMouseButton(VK_LBUTTON, false, Row(1).x, Row(1).y);
  Pump();
  Frames();
  EXPECT_THAT(Started(), ::testing::ElementsAre(119));

  ClickAt(kExit);  // a button: both sounds
  EXPECT_THAT(Started(), ::testing::ElementsAre(118, 119));
  ClickAt(POINT{100, 100});  // nothing there
  EXPECT_TRUE(Started().empty());
}

// The selection bar steps through pictures 0 to 2 on an even row and 3 to
// 5 on an odd one, one step every 100 ms.
TEST_F(EventRoomsTest, TheSelectionBarTakesItsPicturesByTheRowsParity) {
  const std::map<int, int> bars = BarPictures();
  ASSERT_EQ(bars.size(), 6u);
  for (int i = 0; i < 3; ++i) Deliver(Room(i, "Room" + std::to_string(i), 0, 4));
  auto pictures = [&](int row) {
    std::vector<int> shown;
    for (int i = 0; i < 4; ++i) {
      const auto bar = bars.find(BarAt(row));
      shown.push_back(bar == bars.end() ? -1 : bar->second);
    }
    return shown;
  };
  const std::vector<int> even = pictures(0);
  ClickAt(Row(1));
  const std::vector<int> odd = pictures(1);
  ClickAt(Row(2));
  const std::vector<int> evenAgain = pictures(2);
  // In turn: each picture the one after the last, round its three.
  for (const std::vector<int>* shown : {&even, &odd, &evenAgain}) {
    const int base = shown == &odd ? 3 : 0;
    for (std::size_t i = 0; i < shown->size(); ++i) {
      EXPECT_GE((*shown)[i], base) << i;
      EXPECT_LT((*shown)[i], base + 3) << i;
      if (i > 0) {
        EXPECT_EQ((*shown)[i] - base, ((*shown)[i - 1] - base + 1) % 3) << i;
      }
    }
  }
}

// A room number at the top of its range is shown plus one without
// overflowing.
TEST_F(EventRoomsTest, TheLargestRoomNumberIsShownPlusOne) {
  Deliver({0xF1, 0x19, 0x2A, 0xFF, 0xFF, 0xFF, 0x7F, 'O',  'v',  'e',  'r',  'f', 'l',
           'o',  'w',  0x00, 0x01, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0xF2});
  ClearBlitLog();
  Frames();
  EXPECT_EQ(CountOf(BlitLog(), ",2147483648. Overflow,"), 1);
}

TEST_F(EventRoomsTest, TooManyRoomsAreReportedOnce) {
  for (int round = 0; round < 2; ++round)
    for (int i = 0; i < 22; ++i) Deliver(Room(i, "R" + std::to_string(i), 0, 4));
  EXPECT_EQ(CountBoxes("입력받은 방의 개수가 초과하였습니다."), 1);
  // Only eight rows are shown.
  EXPECT_EQ(RowsDrawn(), 8);
}

// A room frame without its counts, or cut inside its number, adds nothing.
TEST_F(EventRoomsTest, ShortFramesAddNoRoom) {
  const Bytes whole = Room(0, "Cut", 1, 4);
  Bytes noCounts(whole.begin(), whole.begin() + 11);  // number, "Cut", its zero
  noCounts.push_back(0xF2);
  noCounts[1] = static_cast<BYTE>(noCounts.size());
  Bytes halfCounts(whole.begin(), whole.begin() + 15);
  halfCounts.push_back(0xF2);
  halfCounts[1] = static_cast<BYTE>(halfCounts.size());
  const Bytes cutNumber{0xF1, 0x06, 42, 0, 0, 0xF2};
  for (const Bytes& f : {noCounts, halfCounts, cutNumber}) Deliver(f);
  EXPECT_EQ(RowsDrawn(), 0);
  Deliver(whole);
  EXPECT_EQ(RowsDrawn(), 1);
}

TEST_F(EventRoomsTest, ExitReturnsToTheLobby) {
  ClickAt(kExit);
  Pump();
  EXPECT_EQ(context_.nextScreenId, ScreenLobby);
  ASSERT_FALSE(Sent().empty());
  EXPECT_EQ(Sent().back(), (Bytes{0xF1, 0x05, 0x1A, 0x05, 0xF2}));
  EXPECT_EQ(Entered(), 0);
}

// A full list: each row's occupancy, written right-aligned to the row's
// right edge, stands inside the row's box and its selection bar.
TEST_F(EventRoomsTest, OccupancyStaysInsideTheRowBoxes) {
  for (int i = 0; i < 8; ++i) Deliver(Room(i, "Room " + std::to_string(i + 1), i % 9, 8));
  Frames();
  int width = 0;
  const std::vector<std::uint32_t> frame = interface_test::LastFrame(context_.hBlitDll, &width);
  golden::ExpectMatchesGolden(golden::Crop(frame, width, 190, 160, 540, 456), TERVALUNE_GOLDEN_DIR,
                              "event_rooms.png");
}

}  // namespace
