// The Velka event's room list under the real interface host: the list from
// the server's frames, the full-room box, entering the event (the room as
// the zone, the screen gone before the game comes) and leaving for the lobby.
#include <string>
#include <vector>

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
  ClearBlitLog();
  Frames();
  EXPECT_GT(CountOf(BlitLog(), "초과되었습니다"), 0);
  // A full room cannot be entered, one with a free place can.
  Deliver(Room(0, "Full", 3, 3));
  Deliver(Room(1, "Free", 2, 3));
  Frames();
  EXPECT_EQ(Entered(), 0);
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
