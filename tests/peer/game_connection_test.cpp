// The game connection of the test server: the screens and the field share
// frame ids, and each side gets its own answers.
#include "game_connection.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace peer {
namespace {

const Bytes kEnterField{0xF1, 5, 0x1A, 3, 0xF2};
const Bytes kLeaveField{0xF1, 5, 0x1A, 5, 0xF2};
const Bytes kStorageList{0xF1, 4, 0x01, 0xF2};
const Bytes kZoneEnter{0xF1, 12, 0x01, 0, 0, 0, 0, 55, 0, 93, 0, 0xF2};
const Bytes kStoreBuy{0xF1, 7, 0x04, 1, 1, 0, 0xF2};  // category 1, item 1
const Bytes kEquipChange{0xF1, 11, 0x0A, 5, 1, 0, 100, 0, 0, 0, 0xF2};

// A connection whose sends are kept; the scenario's come from its own thread.
class GameConnectionTest : public ::testing::Test {
 protected:
  void Connect(const std::string& scenario) {
    std::string error;
    auto rules = ParseScenario(scenario, &error);
    ASSERT_TRUE(rules) << error;
    connection_ = std::make_unique<GameConnection>(
        [this](const Bytes& b) {
          std::lock_guard lock(mutex_);
          sent_.push_back(b);
          changed_.notify_all();
        },
        GameConnection::Options{.rules = std::move(*rules), .player = "sample"});
    connection_->OnConnected();
  }
  // Waits (at most a few seconds, for a loaded machine) until `count` frames were sent.
  std::vector<Bytes> WaitForSent(std::size_t count) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, std::chrono::seconds(10), [&] { return sent_.size() >= count; });
    return sent_;
  }
  std::vector<Bytes> Sent() {
    std::lock_guard lock(mutex_);
    return sent_;
  }
  void ClearSent() {
    std::lock_guard lock(mutex_);
    sent_.clear();
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Bytes> sent_;
  std::unique_ptr<GameConnection> connection_;
};

// The play scenario's kind of rules: the zone entry starts the rival's
// script, a move of the player is answered.
constexpr const char* kFieldRules =
    "on 01 send F1 0C 01 07 00 00 00 [7..10] F2\n"
    "on 01 after 60000 send F1 0E 04 E9 03 00 00 BC 07 A0 0B 12 00 F2\n"
    "on 04 send F1 05 30 01 F2\n";

TEST_F(GameConnectionTest, TheScreensGetTheirOwnAnswersToIdsTheFieldRulesUse) {
  Connect(kFieldRules);
  // The login screen's login is taken.
  connection_->OnReceived(Bytes{0xF1, 0x0B, 0x60, 's', 'a', 'm', 0, 'p', 'w', 0, 0xF2});
  EXPECT_EQ(Sent(), (std::vector<Bytes>{{0xF1, 5, 0x60, 1, 0xF2}}));
  ClearSent();
  // The storage's list: one item frame per part, and the rival's script does not start.
  connection_->OnReceived(kStorageList);
  std::vector<Bytes> sent = Sent();
  ASSERT_EQ(sent.size(), 10u);
  for (const Bytes& frame : sent) EXPECT_EQ(frame[2], 0x01);
  EXPECT_GT(sent[0].size(), 12u) << "an item of the storage, not the zone entry's answer";
  EXPECT_EQ(connection_->PendingFieldFrames(), 0u);
  // The store's purchase: the price (300) comes off the store's 3000.
  ClearSent();
  connection_->OnReceived(kStoreBuy);
  sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], (Bytes{0xF1, 10, 0x04, 1, 0, 0x8C, 0x0A, 0, 0, 0xF2}));
  EXPECT_FALSE(connection_->InField());
}

TEST_F(GameConnectionTest, TheFieldGetsTheRulesAndNothingOfTheScreens) {
  Connect(kFieldRules);
  connection_->OnReceived(kEnterField);
  EXPECT_TRUE(connection_->InField());
  connection_->OnReceived(kZoneEnter);
  EXPECT_EQ(WaitForSent(1), (std::vector<Bytes>{{0xF1, 12, 0x01, 7, 0, 0, 0, 55, 0, 93, 0, 0xF2}}));
  EXPECT_EQ(connection_->PendingFieldFrames(), 1u) << "the rival's move waits for its time";
  // Equipping a part in the field is no strategy-room entry: nothing answers it.
  // An id 0x01 frame in the field is the zone entry's: the rules answer it (from
  // their own thread), the storage does not.
  connection_->OnReceived(kEquipChange);
  connection_->OnReceived(kStorageList);
  const std::vector<Bytes> sent = WaitForSent(2);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1][2], 0x01);
  EXPECT_LE(sent[1].size(), 12u) << "the zone entry's answer, not an item of the storage";
}

TEST_F(GameConnectionTest, LeavingTheFieldDropsWhatTheRulesStillHadToSend) {
  Connect(kFieldRules);
  connection_->OnReceived(kEnterField);
  connection_->OnReceived(kZoneEnter);
  WaitForSent(1);
  ASSERT_EQ(connection_->PendingFieldFrames(), 1u);
  // The field's shutdown: location 5, then the storage asks for its list.
  connection_->OnReceived(kLeaveField);
  EXPECT_FALSE(connection_->InField());
  EXPECT_EQ(connection_->PendingFieldFrames(), 0u);
  ClearSent();
  connection_->OnReceived(kStorageList);
  EXPECT_EQ(Sent().size(), 10u);
  EXPECT_EQ(connection_->PendingFieldFrames(), 0u);
  // A new connection starts in the screens.
  connection_->OnReceived(kEnterField);
  connection_->OnConnected();
  EXPECT_FALSE(connection_->InField());
}

// The match hosts' entry is their position frame alone, with no location
// frame: the scenario names that id as the way into the field.
TEST_F(GameConnectionTest, AFieldEntryIdPutsTheClientInTheFieldWhereItIsAnswered) {
  const Bytes matchEntry{0xF1, 5, 0x30, 1, 0xF2};
  constexpr const char* kMatchRules =
      "field on 30\n"
      "on 30 send F1 08 30 07 00 00 00 F2\n"
      "on 01 send F1 0C 01 07 00 00 00 [7..10] F2\n";
  Connect(kMatchRules);
  connection_->OnReceived(kStorageList);
  EXPECT_FALSE(connection_->InField()) << "other ids leave the client in the screens";
  ClearSent();
  connection_->OnReceived(matchEntry);
  EXPECT_TRUE(connection_->InField());
  EXPECT_EQ(WaitForSent(1), (std::vector<Bytes>{{0xF1, 8, 0x30, 7, 0, 0, 0, 0xF2}}));
  // The match's shutdown: the user list, then location 5.
  connection_->OnReceived(Bytes{0xF1, 4, 0x1D, 0xF2});
  connection_->OnReceived(kLeaveField);
  EXPECT_FALSE(connection_->InField());
  // Without the scenario's line the same frame is one of the screens'.
  Connect(kFieldRules);
  connection_->OnReceived(matchEntry);
  EXPECT_FALSE(connection_->InField());
}

// The mission room's match rooms as the screens see them, then the match
// their start leads to: the room list holds a room of each kind, a created
// room is confirmed and its challenger joins, the confirmed room's location
// (6) is no field, and the start is answered; the match host's position
// frame then enters the field.
TEST_F(GameConnectionTest, TheMatchRoomsLeadToTheMatchTheirStartEnters) {
  Connect("field on 30\non 30 send F1 08 30 07 00 00 00 F2\n");
  connection_->OnReceived(Bytes{0xF1, 4, 0x40, 0xF2});
  std::vector<Bytes> sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  for (std::size_t i = 0; i < sent.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_GT(sent[i].size(), 14u);
    EXPECT_EQ(sent[i][2], 0x40);
    EXPECT_EQ(sent[i][1], sent[i].size());
    EXPECT_EQ(sent[i][3], i) << "the room's number";
    EXPECT_EQ(sent[i][7], i + 1) << "its kind";
  }
  ClearSent();
  // Kind 2, stake 20, title "duel".
  connection_->OnReceived(Bytes{0xF1, 14, 0x42, 2, 20, 0, 0, 0, 'd', 'u', 'e', 'l', 0, 0xF2});
  EXPECT_EQ(Sent(), (std::vector<Bytes>{{0xF1, 5, 0x42, 1, 0xF2},
                                        {0xF1, 10, 0x41, 'r', 'i', 'v', 'a', 'l', 0, 0xF2}}));
  ClearSent();
  connection_->OnReceived(Bytes{0xF1, 5, 0x1A, 6, 0xF2});
  EXPECT_FALSE(connection_->InField());
  connection_->OnReceived(Bytes{0xF1, 4, 0x43, 0xF2});
  EXPECT_EQ(Sent(), (std::vector<Bytes>{{0xF1, 4, 0x43, 0xF2}}));
  ClearSent();
  connection_->OnReceived(Bytes{0xF1, 5, 0x30, 1, 0xF2});
  EXPECT_TRUE(connection_->InField());
  EXPECT_EQ(WaitForSent(1), (std::vector<Bytes>{{0xF1, 8, 0x30, 7, 0, 0, 0, 0xF2}}));
  // Back in the mission room, a room of the list joined (room 0, kind 1):
  // accepted, and its owner starts the match at once.
  connection_->OnReceived(kLeaveField);
  ClearSent();
  connection_->OnReceived(Bytes{0xF1, 9, 0x41, 0, 0, 0, 0, 1, 0xF2});
  EXPECT_EQ(Sent(), (std::vector<Bytes>{{0xF1, 5, 0x41, 1, 0xF2}, {0xF1, 4, 0x43, 0xF2}}));
}

// A scenario for every mode: the frame that chooses a mode enters the field
// from the screens (the match and Velka hosts send no location first), and
// leaving the field ends the mode, so that the next stay chooses its own.
TEST_F(GameConnectionTest, TheFrameThatChoosesAModeEntersTheFieldUntilTheClientLeaves) {
  const Bytes matchEntry{0xF1, 5, 0x30, 1, 0xF2};
  const Bytes velkaEntry{0xF1, 13, 0x01, 2, 0, 0, 0, 0, 56, 0, 98, 0, 0xF2};
  const Bytes lobbyEntry{0xF1, 5, 0x01, 1, 0xF2};
  Connect(
      "mode field on 01 when [1]=0C\n"
      "on 01 send F1 0C 01 07 00 00 00 [7..10] F2\n"
      "mode match on 30\n"
      "on 30 send F1 08 30 07 00 00 00 F2\n"
      "mode velka on 01 when [1]=0D\n"
      "on 01 send F1 0C 01 07 00 00 00 00 00 00 00 F2\n");
  connection_->OnReceived(lobbyEntry);
  EXPECT_FALSE(connection_->InField()) << "the lobby's entry names no mode";
  EXPECT_EQ(Sent().size(), 0u);
  connection_->OnReceived(matchEntry);
  EXPECT_TRUE(connection_->InField());
  EXPECT_EQ(connection_->Mode(), "match");
  EXPECT_EQ(WaitForSent(1), (std::vector<Bytes>{{0xF1, 8, 0x30, 7, 0, 0, 0, 0xF2}}));
  connection_->OnReceived(kLeaveField);
  EXPECT_FALSE(connection_->InField());
  EXPECT_EQ(connection_->Mode(), "");
  ClearSent();
  connection_->OnReceived(velkaEntry);
  EXPECT_EQ(connection_->Mode(), "velka");
  EXPECT_EQ(WaitForSent(1), (std::vector<Bytes>{{0xF1, 12, 0x01, 7, 0, 0, 0, 0, 0, 0, 0, 0xF2}}));
  connection_->OnReceived(kLeaveField);
  ClearSent();
  // The field's location comes before its zone entry, which chooses its mode.
  connection_->OnReceived(kEnterField);
  EXPECT_TRUE(connection_->InField());
  EXPECT_EQ(connection_->Mode(), "");
  connection_->OnReceived(kZoneEnter);
  EXPECT_EQ(connection_->Mode(), "field");
  EXPECT_EQ(WaitForSent(1), (std::vector<Bytes>{{0xF1, 12, 0x01, 7, 0, 0, 0, 55, 0, 93, 0, 0xF2}}));
  // A client that connects again starts without a mode.
  connection_->OnConnected();
  EXPECT_EQ(connection_->Mode(), "");
}

// The event screens say location 7 (the room list and the event hosts):
// the scenario names it as the field, and location 5 leaves it as before.
TEST_F(GameConnectionTest, AFieldLocationOfTheScenarioPutsTheClientInTheField) {
  const Bytes eventLocation{0xF1, 5, 0x1A, 7, 0xF2};
  const Bytes roomList{0xF1, 4, 0x2A, 0xF2};
  Connect("field location 07\non 2A send F1 LEN 2A 00 00 00 00 \"a\" 00 01 00 00 00 04 00 00 00 F2\n");
  connection_->OnReceived(Bytes{0xF1, 5, 0x1A, 6, 0xF2});
  EXPECT_FALSE(connection_->InField()) << "another location is one of the screens";
  connection_->OnReceived(eventLocation);
  EXPECT_TRUE(connection_->InField());
  connection_->OnReceived(roomList);
  EXPECT_EQ(WaitForSent(1).at(0).size(), 18u);
  connection_->OnReceived(kLeaveField);
  EXPECT_FALSE(connection_->InField());
  connection_->OnReceived(kEnterField);
  EXPECT_TRUE(connection_->InField()) << "location 3 stays the field";
  // Without the scenario's line location 7 is one of the screens.
  Connect(kFieldRules);
  connection_->OnReceived(eventLocation);
  EXPECT_FALSE(connection_->InField());
}

TEST_F(GameConnectionTest, FramesCutOverChunksAreAnsweredOnceWhole) {
  Connect(kFieldRules);
  Bytes both = kEnterField;
  both.insert(both.end(), kZoneEnter.begin(), kZoneEnter.end());
  for (std::size_t cut = 1; cut < both.size(); ++cut) {
    SCOPED_TRACE(cut);
    ClearSent();
    connection_->OnReceived(kLeaveField);
    connection_->OnReceived(Bytes(both.begin(), both.begin() + static_cast<long>(cut)));
    connection_->OnReceived(Bytes(both.begin() + static_cast<long>(cut), both.end()));
    EXPECT_TRUE(connection_->InField());
    EXPECT_EQ(WaitForSent(1).size(), 1u);
  }
}

}  // namespace
}  // namespace peer
