// The way in on the game server: the login text, its answer, and what the
// connection may do before and after it.
#include "ServerTestKit.h"

namespace servertest {
namespace {

namespace id = protocol::id;
using server::Session;

TEST_F(GameTest, ALoginIsAnsweredWithTheAddressAndTheUserList) {
  Player& first = LoggedIn("first");
  MakeAccount("pilot", "secret");
  Player& pilot = Connect();
  pilot.Login("pilot", "secret");
  auto sent = pilot.Take();
  // Guards the four indexes read below; more frames may follow them.
  ASSERT_GE(sent.size(), 4u);
  EXPECT_EQ(sent[0].id, protocol::id::kLogin);
  EXPECT_EQ(sent[0].payload, Bytes{1});
  EXPECT_EQ(sent[1].id, id::kAddressReport);
  EXPECT_EQ(sent[1].Text(), "10.1.2.3");
  // The list holds everybody in the screens, the player too.
  EXPECT_EQ(sent[2].id, id::kUserList);
  // The list comes as one frame for each player, in the order first, then pilot.
  EXPECT_EQ(sent[2].Text(), "first");
  EXPECT_EQ(sent[3].Text(), "pilot");
  EXPECT_EQ(first.TakeTexts(id::kUserEnter), std::vector<std::string>{"pilot"});
  EXPECT_FALSE(pilot.out.paused);
}

TEST_F(GameTest, AWrongLoginIsAnsweredAndMayBeTriedAgainWithNoSecretLogged) {
  MakeAccount("pilot", "secret");
  struct Case {
    const char* gameId;
    const char* password;
  } cases[] = {{"pilot", "Xq7guess"}, {"nobody", "secret"}, {"PILOT", "secret"}, {"pilotXq7guess", ""}};
  // The third case has the right password and fails on letter case alone: a login compares the
  // game id exactly, although sign-up and the throttle treat both cases as one id.
  for (const Case& c : cases) {
    LogCapture log;
    Player& player = Connect();
    player.Login(c.gameId, c.password);
    auto sent = player.Take();
    ASSERT_EQ(sent.size(), 1u) << c.gameId;
    EXPECT_EQ(sent[0].id, protocol::id::kLogin);
    EXPECT_EQ(sent[0].payload, Bytes{2});
    EXPECT_FALSE(player.out.closed);
    EXPECT_FALSE(player.out.paused);
    EXPECT_EQ(player.session.state(), Session::State::kLogin);
    // From the second case on, pilot is still online from the case before, so PILOT finding nobody
    // shows that this lookup is exact about case too.
    EXPECT_EQ(world_.FindOnline(c.gameId), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    // An empty password has to be skipped: find("") matches at position 0 of any line, so the
    // check would fail whatever was logged.
    if (*c.password) {
      EXPECT_EQ(log.lines[0].find(c.password), std::string::npos) << log.lines[0];
    }
    // A game id that names no account may be a password typed in the wrong field.
    if (std::string(c.gameId) != "pilot") {
      EXPECT_EQ(log.lines[0].find(c.gameId), std::string::npos) << log.lines[0];
    }
    // The right login on the same connection leads in.
    player.Login("pilot", "secret");
    EXPECT_EQ(player.Take().front().payload, Bytes{1});
    // Each pass logs in as pilot again, so the name must now lead to this connection and not to
    // the one from the pass before.
    EXPECT_EQ(world_.FindOnline("pilot"), &player.session);
  }
}

TEST_F(GameTest, TheFifthWrongLoginRemovesTheConnection) {
  MakeAccount("pilot", "secret");
  Player& player = Connect();
  for (int i = 1; i <= 4; ++i) {
    player.Login("pilot", "guess" + std::to_string(i));
    EXPECT_EQ(player.TakeTexts(protocol::id::kLogin).size(), 1u);
  }
  EXPECT_FALSE(player.out.closed);
  // The fifth wrong login gets the removal frame in place of the usual login answer, and the
  // connection closes.
  player.Login("pilot", "guess5");
  auto sent = player.Take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, id::kRemoved);
  EXPECT_TRUE(player.out.closed);
  EXPECT_EQ(player.session.state(), Session::State::kClosed);
  // Even the right one is not taken any more.
  player.Login("pilot", "secret");
  EXPECT_TRUE(player.Take().empty());
}

TEST_F(GameTest, FramesThatCameWithTheLoginAreServedAfterIt) {
  MakeAccount("pilot", "secret");
  Player& pilot = Connect();
  Bytes bytes = protocol::EncodeLogin("pilot", "secret");
  const Bytes board = protocol::EncodeEmpty(id::kLobbyBoardRefresh);
  bytes.insert(bytes.end(), board.begin(), board.end());
  // Cut in two inside the frame.
  pilot.SendBytes(Bytes(bytes.begin(), bytes.end() - 2));
  // The first part held the whole login and a frame two bytes short. Those bytes must be kept
  // while the login is answered, or the frame could not be completed here.
  pilot.SendBytes(Bytes(bytes.end() - 2, bytes.end()));
  auto sent = pilot.Take();
  ASSERT_FALSE(sent.empty());
  // The board's answer comes last, after the login's own answers, so the order of the bytes is the
  // order of service.
  EXPECT_EQ(sent.back().id, id::kLobbyBoardRefresh);
}

TEST_F(GameTest, AConnectionThatStartsWithAFrameIsClosed) {
  LogCapture log;
  Player& player = Connect();
  player.SendFrame(protocol::EncodeEmpty(id::kLobbyBoardRefresh));
  EXPECT_TRUE(player.out.closed);
  EXPECT_TRUE(player.Take().empty());
  // Only a login may come first. The frame gets no answer, and the reason appears just in the log.
  EXPECT_TRUE(log.Contains("connection 1: refused a connection that does not start with a login"));
}

TEST_F(GameTest, ALoginElsewhereRemovesTheEarlierConnection) {
  Player& watcher = LoggedIn("watcher");
  Player& earlier = LoggedIn("pilot");
  watcher.Take();
  Player& later = Connect();
  // No account is made here: LoggedIn has already made pilot's, with this password.
  later.Login("pilot", "pw-pilot");
  EXPECT_EQ(earlier.TakeTexts(id::kRemoved).size(), 1u);
  EXPECT_TRUE(earlier.out.closed);
  // Removing the earlier connection must not take the name away from the later one, which now
  // holds it.
  EXPECT_EQ(world_.FindOnline("pilot"), &later.session);
  // The others see the earlier one go and the later one come.
  auto seen = watcher.Take();
  ASSERT_EQ(seen.size(), 2u);
  // Leaving has to come first: the other way round, the others would end up with pilot gone
  // although the later connection is online.
  EXPECT_EQ(seen[0].id, id::kUserLeave);
  EXPECT_EQ(seen[1].id, id::kUserEnter);
  // Whatever the earlier connection still sends is not served.
  earlier.SendFrame(protocol::EncodeEmpty(id::kLobbyBoardRefresh));
  EXPECT_TRUE(earlier.Take().empty());
}

TEST_F(GameTest, ABrokenStreamIsClosedAndTheOthersSeeThePlayerGo) {
  Player& watcher = LoggedIn("watcher");
  Player& pilot = LoggedIn("pilot");
  watcher.Take();
  // The clock does not move here, so it is these bytes themselves that close the connection, not
  // the deadline for an unfinished frame.
  pilot.SendBytes(Bytes{0xF1, 0x02});
  EXPECT_TRUE(pilot.out.closed);
  EXPECT_EQ(watcher.TakeTexts(id::kUserLeave), std::vector<std::string>{"pilot"});
  EXPECT_EQ(world_.FindOnline("pilot"), nullptr);
}

TEST_F(GameTest, RefusalsAreLoggedOnceEachWithTheConnectionUpToALimit) {
  Player& pilot = LoggedIn("pilot");
  LogCapture log;
  for (int i = 0; i < 30; ++i) pilot.SendFrame(protocol::EncodeEmpty(0x77));
  // Thirty refusals give twenty lines, and the notice that no more will follow is the last of the
  // twenty, not an extra one.
  EXPECT_EQ(log.lines.size(), 20u);
  EXPECT_NE(log.lines[0].find("(pilot): refused frame id 0x77"), std::string::npos) << log.lines[0];
  EXPECT_NE(log.lines.back().find("further refusals are not logged"), std::string::npos);
  // Refused frames alone do not close a connection, even after its logging has stopped.
  EXPECT_FALSE(pilot.out.closed);
}

}  // namespace
}  // namespace servertest
