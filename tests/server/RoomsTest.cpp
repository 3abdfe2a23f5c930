// The screens' rooms: the lobby's answers, the user list and its chat, and
// the strategy room, driven through frames as the client sends them.
#include "ServerTestKit.h"

namespace servertest {
namespace {

namespace id = protocol::id;
namespace location = protocol::location;

Bytes Location(std::uint8_t place) { return protocol::EncodeByte(id::kLocation, place); }

class RoomsTest : public GameTest {
 protected:
  // The strategy room's entry frames, as the room sends them.
  void EnterStrategyRoom(Player& player) {
    player.SendFrame(Location(location::kStrategyRoom));
    player.SendFrame(protocol::EncodeEmpty(id::kTacticsEnter));
  }
};

TEST_F(RoomsTest, TheLobbyGetsItsBoardAndTheEventState) {
  Player& pilot = LoggedIn("pilot");
  // The lobby's entry frames in its order.
  pilot.SendFrame(protocol::EncodeEmpty(id::kLobbyBoardRefresh));
  pilot.SendFrame(protocol::EncodeByte(id::kLobbyEnter, 1));
  pilot.SendFrame(Location(location::kLobby));
  pilot.SendFrame(protocol::EncodeEmpty(id::kLobbyEventState));
  auto sent = pilot.Take();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].id, id::kLobbyBoardRefresh);
  EXPECT_TRUE(sent[0].payload.empty());
  EXPECT_EQ(sent[1].id, id::kLobbyEventState);
  EXPECT_EQ(sent[1].payload, Bytes{1});  // the events are open
  // Leaving by the main-menu button: the board closes, the list is asked for.
  pilot.SendFrame(protocol::EncodeEmpty(id::kLobbyBoardClose));
  pilot.SendFrame(protocol::EncodeEmpty(id::kUserList));
  EXPECT_EQ(pilot.TakeTexts(id::kUserList), std::vector<std::string>{"pilot"});
}

TEST_F(RoomsTest, AChatLineInTheScreensReachesEveryoneThereButTheStrategyRoom) {
  Player& kim = LoggedIn("kim");
  Player& lee = LoggedIn("lee");
  Player& park = LoggedIn("park");
  EnterStrategyRoom(park);
  Drain();
  kim.SendFrame(protocol::EncodeText(id::kChatLine, "hello"));
  for (Player* p : {&kim, &lee}) {
    auto sent = p->Take();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, id::kChatLine);
    EXPECT_EQ(sent[0].Texts(), (std::vector<std::string>{"kim", "hello"}));
  }
  EXPECT_TRUE(park.Take().empty());
}

TEST_F(RoomsTest, ChatLinesTheClientsCannotShowAreRefused) {
  Player& kim = LoggedIn("kim");
  Player& lee = LoggedIn("lee");
  Drain();
  LogCapture log;
  const Bytes refused[] = {
      protocol::EncodeText(id::kChatLine, std::string(81, 'a')),      // past the chat line's limit
      protocol::FrameWriter(id::kChatLine).U8('a').U8('b').Finish(),  // no zero byte
      protocol::EncodeText(id::kChatLine, "a\x01"),                   // a control byte
      protocol::EncodeText(id::kChatLine, "\xB1"),                    // half a character
  };
  for (const Bytes& frame : refused) kim.SendFrame(frame);
  EXPECT_TRUE(lee.Take().empty());
  EXPECT_EQ(log.lines.size(), 4u);
}

TEST_F(RoomsTest, AWhisperGoesToItsTargetOnly) {
  Player& kim = LoggedIn("kim");
  Player& lee = LoggedIn("lee");
  Player& park = LoggedIn("park");
  Drain();
  kim.SendFrame(protocol::EncodeTextPair(id::kWhisper, "lee", "psst"));
  auto sent = lee.Take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, id::kWhisper);
  EXPECT_EQ(sent[0].Texts(), (std::vector<std::string>{"kim", "psst"}));
  EXPECT_TRUE(park.Take().empty());
  EXPECT_TRUE(kim.Take().empty());
  // The player's own entry is a whisper target too: it hears itself.
  kim.SendFrame(protocol::EncodeTextPair(id::kWhisper, "kim", "note"));
  EXPECT_EQ(kim.TakeTexts(id::kWhisper), std::vector<std::string>{"kim"});
}

TEST_F(RoomsTest, APlayerInAGameLeavesTheListAndComesBackAfterIt) {
  Player& kim = LoggedIn("kim");
  Player& lee = LoggedIn("lee");
  Drain();
  lee.SendFrame(Location(location::kField));
  EXPECT_EQ(kim.TakeTexts(id::kUserLeave), std::vector<std::string>{"lee"});
  // In a game the screens' frames are refused.
  lee.SendFrame(protocol::EncodeEmpty(id::kLobbyBoardRefresh));
  EXPECT_TRUE(lee.Take().empty());
  // A list asked for in the game goes unanswered: the chat box is not there
  // to take it, and the one asked for back in the screens would repeat it.
  lee.SendFrame(protocol::EncodeEmpty(id::kUserList));
  EXPECT_TRUE(lee.Take().empty());
  // The field's end: back in the screens (location 5), the list asked for, the place.
  lee.SendFrame(Location(location::kLeaving));
  EXPECT_EQ(kim.TakeTexts(id::kUserEnter), std::vector<std::string>{"lee"});
  lee.SendFrame(protocol::EncodeEmpty(id::kUserList));
  EXPECT_EQ(lee.TakeTexts(id::kUserList), (std::vector<std::string>{"kim", "lee"}));
  lee.SendFrame(Location(location::kScreens));
  EXPECT_TRUE(kim.Take().empty());
}

TEST_F(RoomsTest, APlaceOutsideTheLocationsIsRefused) {
  Player& kim = LoggedIn("kim");
  LogCapture log;
  for (std::uint8_t place : {0, 8, 255}) kim.SendFrame(Location(place));
  kim.SendFrame(protocol::FrameWriter(id::kLocation).U8(1).U8(1).Finish());
  EXPECT_EQ(log.lines.size(), 4u);
  EXPECT_EQ(kim.session.location(), 0);
}

TEST_F(RoomsTest, TheStrategyRoomTellsWhoIsThereAndWhoComes) {
  Player& kim = LoggedIn("kim");
  Player& lee = LoggedIn("lee");
  EnterStrategyRoom(kim);
  EXPECT_EQ(kim.TakeTexts(id::kTacticsEnter), std::vector<std::string>{"kim"});
  EnterStrategyRoom(lee);
  EXPECT_EQ(lee.TakeTexts(id::kTacticsEnter), (std::vector<std::string>{"kim", "lee"}));
  EXPECT_EQ(kim.TakeTexts(id::kTacticsEnter), std::vector<std::string>{"lee"});
}

TEST_F(RoomsTest, TheStrategyRoomsEntryNeedsItsPlaceFirst) {
  Player& kim = LoggedIn("kim");
  LogCapture log;
  kim.SendFrame(protocol::EncodeEmpty(id::kTacticsEnter));
  EXPECT_TRUE(kim.Take().empty());
  EXPECT_TRUE(log.Contains("a strategy room entry from elsewhere"));
}

TEST_F(RoomsTest, TheStrategyRoomsChatStaysInTheRoom) {
  Player& kim = LoggedIn("kim");
  Player& lee = LoggedIn("lee");
  Player& park = LoggedIn("park");
  EnterStrategyRoom(kim);
  EnterStrategyRoom(lee);
  Drain();
  lee.SendFrame(protocol::EncodeText(id::kChatLine, "go"));
  for (Player* p : {&kim, &lee}) {
    auto sent = p->Take();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Texts(), (std::vector<std::string>{"lee", "go"}));
  }
  EXPECT_TRUE(park.Take().empty());
  // Out of the room (the menu says where it is), the chat is the screens' again.
  lee.SendFrame(Location(location::kScreens));
  lee.SendFrame(protocol::EncodeText(id::kChatLine, "back"));
  EXPECT_TRUE(kim.Take().empty());
  EXPECT_EQ(park.TakeTexts(id::kChatLine), std::vector<std::string>{"lee"});
}

TEST_F(RoomsTest, OnlyThePenHolderDrawsOnceThePenIsTaken) {
  Player& kim = LoggedIn("kim");
  Player& lee = LoggedIn("lee");
  EnterStrategyRoom(kim);
  EnterStrategyRoom(lee);
  Drain();
  const protocol::Stroke brush{id::kWhiteboardBrush, 10, 20, 0, 0, 3};
  // Before anyone takes the pen everybody draws; the stroke goes to the others.
  kim.SendFrame(protocol::EncodeStroke(brush));
  EXPECT_TRUE(kim.Take().empty());
  auto seen = lee.Take();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].id, id::kWhiteboardBrush);
  lee.SendFrame(protocol::EncodeEmpty(id::kTacticsOwner));
  EXPECT_EQ(kim.TakeTexts(id::kTacticsOwner), std::vector<std::string>{"lee"});
  EXPECT_EQ(lee.TakeTexts(id::kTacticsOwner), std::vector<std::string>{"lee"});
  LogCapture log;
  kim.SendFrame(protocol::EncodeStroke(brush));
  EXPECT_TRUE(lee.Take().empty());
  EXPECT_TRUE(log.Contains("(kim): refused a stroke without the pen"));
  lee.SendFrame(protocol::EncodeStroke({id::kWhiteboardSegment, 1, 2, 367, 288, 15}));
  EXPECT_EQ(kim.Take().size(), 1u);
  // A newcomer hears who holds the pen.
  Player& park = LoggedIn("park");
  EnterStrategyRoom(park);
  EXPECT_EQ(park.TakeTexts(id::kTacticsOwner), std::vector<std::string>{"lee"});
}

TEST_F(RoomsTest, StrokesOffTheBoardAreRefused) {
  Player& kim = LoggedIn("kim");
  Player& lee = LoggedIn("lee");
  EnterStrategyRoom(kim);
  EnterStrategyRoom(lee);
  Drain();
  const protocol::Stroke refused[] = {
      {id::kWhiteboardBrush, 368, 0, 0, 0, 0},
      {id::kWhiteboardErase, 0, 289, 0, 0, 0},
      {id::kWhiteboardSegment, 0, 0, 400, 0, 1},
      {id::kWhiteboardBrush, 1, 1, 0, 0, 16},
  };
  for (const auto& stroke : refused) kim.SendFrame(protocol::EncodeStroke(stroke));
  EXPECT_TRUE(lee.Take().empty());
}

TEST_F(RoomsTest, StrokesAndThePenNeedTheRoom) {
  Player& kim = LoggedIn("kim");
  Player& lee = LoggedIn("lee");
  EnterStrategyRoom(lee);
  Drain();
  kim.SendFrame(protocol::EncodeStroke({id::kWhiteboardBrush, 1, 1, 0, 0, 1}));
  kim.SendFrame(protocol::EncodeEmpty(id::kTacticsOwner));
  EXPECT_TRUE(lee.Take().empty());
}

TEST_F(RoomsTest, APlayerWhoLeavesIsForgottenByTheRooms) {
  Player& kim = LoggedIn("kim");
  Player& lee = LoggedIn("lee");
  EnterStrategyRoom(kim);
  EnterStrategyRoom(lee);
  lee.SendFrame(protocol::EncodeEmpty(id::kTacticsOwner));
  Drain();
  lee.session.OnClosed();
  EXPECT_EQ(kim.TakeTexts(id::kUserLeave), std::vector<std::string>{"lee"});
  // The pen is free again: the one left may draw.
  Player& park = LoggedIn("park");
  EnterStrategyRoom(park);
  park.Take();
  kim.SendFrame(protocol::EncodeStroke({id::kWhiteboardBrush, 1, 1, 0, 0, 1}));
  EXPECT_EQ(park.Take().size(), 1u);
  EXPECT_EQ(world_.OnlineCount(), 2u);
}

}  // namespace
}  // namespace servertest
