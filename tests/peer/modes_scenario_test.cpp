// The scenarios of the beginner, match, multi-mission and event runs and of
// the run command: each frame a rule sends is whole, and the frames that
// decide a run say what it needs.
#include <algorithm>

#include "scenario_files.h"

namespace peer {
namespace {

// A frame that fires `rule`: its id, its conditions, long enough for every copy.
Bytes RequestFor(const ScenarioRule& rule) {
  Bytes frame(40, 0);
  frame[0] = 0xF1;
  frame[1] = 40;
  frame[2] = rule.id;
  for (const auto& [at, value] : rule.when) frame[at] = value;
  frame[39] = 0xF2;
  return frame;
}

// Every rule's bytes: "F1 <length> <id> ... F2", with the length of the frame.
TEST(ModesScenarioTest, EveryFrameIsWholeWithItsLength) {
  for (const char* name :
       {"beginner.txt", "match_standard.txt", "match_free.txt", "match_room.txt", "multi_mission.txt",
        "event_august.txt", "event_private.txt", "event_velka.txt", "play.txt"}) {
    for (const ScenarioRule& rule : LoadScenarioFile(name)) {
      if (rule.trigger != ScenarioRule::Trigger::kFrame && rule.trigger != ScenarioRule::Trigger::kConnect)
        continue;
      const Bytes frame = rule.Build(RequestFor(rule), "tester");
      SCOPED_TRACE(std::string(name) + ", a rule on id " + std::to_string(rule.id));
      ASSERT_GE(frame.size(), 4u);
      EXPECT_EQ(frame.front(), 0xF1);
      EXPECT_EQ(frame[1], frame.size());
      EXPECT_EQ(frame.back(), 0xF2);
    }
  }
}

// The sent frames of one id, in the rules' order (what the client is told).
std::vector<Bytes> SentFrames(const std::vector<ScenarioRule>& rules, BYTE id) {
  std::vector<Bytes> out;
  for (const ScenarioRule& rule : rules) {
    if (rule.trigger == ScenarioRule::Trigger::kFieldEntry) continue;
    Bytes frame = rule.Build(RequestFor(rule));
    if (frame.size() > 2 && frame[2] == id) out.push_back(std::move(frame));
  }
  return out;
}

std::uint32_t U32(const Bytes& frame, std::size_t at) {
  return frame[at] | frame[at + 1] << 8 | frame[at + 2] << 16 |
         static_cast<std::uint32_t>(frame[at + 3]) << 24;
}

// The matches start with the host's position frame, which the rules name as
// the way into the field and answer with the own id 7; an opponent enters
// with the match layout (name length + 40 bytes); the defeat names the
// opponent as the loser in the won matches and the player in the lost one.
TEST(ModesScenarioTest, TheMatchesEnterOnTheirPositionFrameAndDefeatTheRightPlayer) {
  struct Case {
    const char* file;
    std::uint32_t opponent, loser;
  };
  for (const Case& c : {Case{"match_standard.txt", 1002, 1002}, Case{"match_free.txt", 1001, 7},
                        Case{"match_room.txt", 1003, 1003}}) {
    SCOPED_TRACE(c.file);
    const std::vector<ScenarioRule> rules = LoadScenarioFile(c.file);
    ASSERT_FALSE(rules.empty());
    EXPECT_EQ(rules[0].trigger, ScenarioRule::Trigger::kFieldEntry);
    EXPECT_EQ(rules[0].id, 0x30);
    const Bytes entry{0xF1, 5, 0x30, 1, 0xF2};
    const std::vector<Bytes> answers = Answers(rules, entry);
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(answers[0], (Bytes{0xF1, 8, 0x30, 7, 0, 0, 0, 0xF2}));
    const std::vector<Bytes> enters = SentFrames(rules, 0x03);
    ASSERT_EQ(enters.size(), 1u);
    const std::size_t nameLength = std::string(reinterpret_cast<const char*>(&enters[0][3])).size();
    EXPECT_EQ(enters[0].size(), nameLength + 40);
    EXPECT_EQ(U32(enters[0], 4 + nameLength), c.opponent);
    const std::vector<Bytes> defeats = SentFrames(rules, 0x3A);
    ASSERT_EQ(defeats.size(), 1u);
    EXPECT_EQ(defeats[0].size(), 20u);
    EXPECT_EQ(U32(defeats[0], 3), c.loser);
    EXPECT_EQ(U32(defeats[0], 7), c.loser == 7 ? c.opponent : 7u);
  }
}

// The multi mission's monsters carry ids above the players' range, which
// the weapons test as monsters; the one the client reports hit is removed.
TEST(ModesScenarioTest, TheMultiMissionRemovesTheMonsterTheClientReports) {
  const std::vector<ScenarioRule> rules = LoadScenarioFile("multi_mission.txt");
  std::vector<std::uint32_t> spawned;
  for (const Bytes& spawn : SentFrames(rules, 0x50)) spawned.push_back(U32(spawn, 3));
  ASSERT_EQ(spawned, (std::vector<std::uint32_t>{0xFF2A0001, 0xFF2A0002, 0xFF2A0003}));
  const Bytes defeat{0xF1, 12, 0x50, 1, 0, 0x2A, 0xFF, 50, 0, 0, 0, 0xF2};
  EXPECT_EQ(Answers(rules, defeat), (std::vector<Bytes>{{0xF1, 8, 0x51, 1, 0, 0x2A, 0xFF, 0xF2}}));
}

// The events: each report of the robot's place brings four rivals 300
// pixels from the robot, each facing it, and their shots at the robot,
// until the robot's defeat drops them; the report after the new life brings
// them back to fire again, and the first hit of the new life brings the
// event's end (in the August-15 event first a team result, and the end at
// the report after the robot's report of the gain).
TEST(ModesScenarioTest, TheEventRivalFiresFromAfarUntilTheDefeatAndTheEndFollows) {
  for (const char* name : {"event_august.txt", "event_private.txt", "event_velka.txt"}) {
    SCOPED_TRACE(name);
    const bool august = std::string(name) == "event_august.txt";
    Sent sent;
    ScenarioPlayer player(sent.Collector(), LoadScenarioFile(name), "tester");
    // A move report at (2272, 7456).
    const Bytes move{0xF1, 10, 0x04, 0xE0, 0x08, 0x20, 0x1D, 0, 0x00, 0xF2};
    player.OnFrame(move);
    const std::vector<Bytes> placed = sent.Wait(4);
    ASSERT_EQ(placed.size(), 4u);
    // (1972, 7461) facing right, (2572, 7461) facing left, (2280, 7156)
    // facing down, (2280, 7756) facing up.
    EXPECT_EQ(placed[0], (Bytes{0xF1, 14, 0x04, 0xE9, 0x03, 0, 0, 0xB4, 0x07, 0x25, 0x1D, 0, 0, 0xF2}));
    EXPECT_EQ(placed[1], (Bytes{0xF1, 14, 0x04, 0xEA, 0x03, 0, 0, 0x0C, 0x0A, 0x25, 0x1D, 18, 0, 0xF2}));
    EXPECT_EQ(placed[2], (Bytes{0xF1, 14, 0x04, 0xEB, 0x03, 0, 0, 0xE8, 0x08, 0xF4, 0x1B, 9, 0, 0xF2}));
    EXPECT_EQ(placed[3], (Bytes{0xF1, 14, 0x04, 0xEC, 0x03, 0, 0, 0xE8, 0x08, 0x4C, 0x1E, 27, 0, 0xF2}));
    EXPECT_GE(player.PendingCount(), 5u) << "its shots are on their way";
    player.OnFrame({0xF1, 16, 0x0B, 0xE9, 0x03, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF2});
    EXPECT_EQ(player.PendingCount(), 0u) << "the defeat drops the shots still to come";
    player.OnFrame(move);
    EXPECT_EQ(sent.Wait(8).size(), 8u) << "after the new life the rivals come back";
    EXPECT_GE(player.PendingCount(), 5u) << "and fire again";
    const Bytes hit{0xF1, 9, 0x24, 1, 0xD5, 1, 0, 0, 0xF2};
    player.OnFrame(hit);
    const std::vector<Bytes> after = sent.Wait(9);
    ASSERT_EQ(after.size(), 9u);
    const Bytes teamGains{0xF1, 9, 0x29, 1, 10, 0, 0, 0, 0xF2}, end{0xF1, 4, 0x28, 0xF2};
    EXPECT_EQ(after[8], august ? teamGains : end) << "team 2 gains 10, or the end";
    auto count = [&](BYTE id) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      std::lock_guard lock(sent.mutex);
      return std::count_if(sent.frames.begin(), sent.frames.end(),
                           [id](const Bytes& f) { return f[2] == id; });
    };
    if (august) {
      player.OnFrame(move);
      EXPECT_EQ(count(0x28), 0) << "the end waits for the robot's report of the gain";
      player.OnFrame({0xF1, 13, 0x20, 0, 10, 0, 0, 0, 10, 0, 0, 0, 0xF2});
      player.OnFrame(move);
    }
    player.OnFrame(hit);
    player.OnFrame(move);
    EXPECT_EQ(count(0x28), 1) << "the end comes once";
    EXPECT_EQ(count(0x29), august ? 1 : 0);
  }
}

}  // namespace
}  // namespace peer
