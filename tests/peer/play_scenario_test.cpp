// The play scenario (scripts/play.sh --scripted) serves every game mode of the main
// menu and the mission room: each mode's entry chooses its rules, which
// bring what the mode needs and its end; the player's own shots and chat
// lines come back in every mode, and the field's rival keeps to its round.
#include <algorithm>

#include "scenario_files.h"

namespace peer {
namespace {

TEST(PlayScenarioTest, ThePlayersShotsAndChatLinesComeBack) {
  const std::vector<ScenarioRule> rules = ModeRules(LoadScenarioFile("play.txt"), "field");
  // A shot of the right weapon (gun 1) at (1800, 3000) facing 9.
  const Bytes shot{0xF1, 13, 0x04, 0x08, 0x07, 0xB8, 0x0B, 9, 1, 5, 1, 0, 0xF2};
  // Relayed with the player's id, its place, and the gun's damage 10, speed 1 and range 2 s.
  Bytes relayed{0xF1, 29, 0x04, 7, 0, 0, 0, 0x08, 0x07, 0xB8, 0x0B, 9, 1, 5, 1, 0};
  for (const Bytes& tail : {Bytes{0, 0, 0, 0}, Bytes{10, 0, 0, 0}, Bytes{0, 1, 20, 0, 0xF2}})
    relayed.insert(relayed.end(), tail.begin(), tail.end());
  EXPECT_EQ(Answers(rules, shot, "sample"), std::vector<Bytes>{relayed});
  const Bytes chat{0xF1, 7, 0x07, 'h', 'i', 0, 0xF2};
  EXPECT_EQ(Answers(rules, chat, "sample"),
            (std::vector<Bytes>{{0xF1, 14, 0x07, 's', 'a', 'm', 'p', 'l', 'e', 0, 'h', 'i', 0, 0xF2}}));
  const Bytes shout{0xF1, 9, 0x08, '1', 0, 'h', 'i', 0, 0xF2};
  EXPECT_EQ(Answers(rules, shout, "sample"),
            (std::vector<Bytes>{{0xF1, 14, 0x08, 's', 'a', 'm', 'p', 'l', 'e', 0, 'h', 'i', 0, 0xF2}}));
  // The match hosts fire with their own id: relayed as such.
  Bytes matchShot = shot;
  matchShot[2] = 0x35;
  relayed[2] = 0x35;
  EXPECT_EQ(Answers(ModeRules(LoadScenarioFile("play.txt"), "match"), matchShot, "sample").at(0), relayed);
}

TEST(PlayScenarioTest, TheRivalDoesNotStepOntoThePlayer) {
  const std::vector<ScenarioRule> rules = ModeRules(LoadScenarioFile("play.txt"), "field");
  const Bytes move{0xF1, 10, 0x04, 0x08, 0x07, 0xB8, 0x0B, 9, 0, 0xF2};
  EXPECT_TRUE(Answers(rules, move, "sample").empty()) << "no rival is put on the player's place";
}

// What one frame of the client starts: each send with its delay and
// whether it repeats.
struct Send {
  int afterMs;
  bool repeats;
  Bytes frame;
};
std::vector<Send> Sends(const std::vector<ScenarioRule>& rules, const Bytes& request) {
  std::vector<Send> out;
  for (const ScenarioRule& rule : rules)
    if (rule.trigger == ScenarioRule::Trigger::kFrame && rule.Fires(request))
      out.push_back({rule.afterMs, rule.everyMs > 0, rule.Build(request, "sample")});
  return out;
}
int Count(const std::vector<Send>& sends, BYTE id) {
  return static_cast<int>(
      std::count_if(sends.begin(), sends.end(), [id](const Send& s) { return s.frame[2] == id; }));
}

// Every choice of the main menu and of the mission room that the server
// plays, in one session: each entry chooses its mode (the zone entry of
// the field after a beginner game names the beginner zone, not its cell)
// and is answered with the own id, which closes the connection notice.
TEST(PlayScenarioTest, EachModesEntryChoosesItsMode) {
  struct Case {
    const char* mode;
    Bytes entry;
    BYTE answer;  // the id of the frame that closes the notice
  };
  const Case cases[] = {
      {"beginner", {0xF1, 12, 0x01, 0, 0, 1, 0, 104, 0, 143, 0, 0xF2}, 0x01},
      {"multi", {0xF1, 12, 0x01, 0, 0, 0, 0, 59, 0, 99, 0, 0xF2}, 0x01},
      {"field", {0xF1, 12, 0x01, 0, 0, 0, 0, 197, 0, 48, 0, 0xF2}, 0x01},
      {"field", {0xF1, 12, 0x01, 0, 0, 1, 0, 55, 0, 93, 0, 0xF2}, 0x01},
      {"match", {0xF1, 5, 0x30, 1, 0xF2}, 0x30},
      {"august", {0xF1, 9, 0x01, 1, 71, 0, 233, 0, 0xF2}, 0x02},
      {"private", {0xF1, 9, 0x01, 2, 91, 0, 223, 0, 0xF2}, 0x02},
      {"velka_rooms", {0xF1, 4, 0x2A, 0xF2}, 0x2A},
      {"velka", {0xF1, 13, 0x01, 2, 0, 0, 0, 0, 223, 0, 132, 0, 0xF2}, 0x01},
  };
  Sent sent;
  ScenarioPlayer player(sent.Collector(), LoadScenarioFile("play.txt"), "sample");
  std::size_t seen = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    EXPECT_TRUE(player.ChoosesMode(c.entry)) << "the entry also enters the field";
    player.OnFrame(c.entry);
    EXPECT_EQ(player.Mode(), c.mode);
    const std::vector<Bytes> frames = sent.Wait(seen + 1);
    ASSERT_GT(frames.size(), seen);
    EXPECT_EQ(frames[seen][2], c.answer);
    if (c.answer != 0x2A) {
      EXPECT_EQ(frames[seen][3], 7) << "the own id";
    }
    player.EndStay();
    seen = sent.Wait(0).size();
  }
}

// What each mode brings and how it ends: monsters, opponents and rivals,
// the room list, and the end the mode needs.
TEST(PlayScenarioTest, EachModeBringsItsOpponentsAndItsEnd) {
  const std::vector<ScenarioRule> all = LoadScenarioFile("play.txt");
  const Bytes zoneEntry{0xF1, 12, 0x01, 0, 0, 0, 0, 59, 0, 99, 0, 0xF2};
  const Bytes move{0xF1, 10, 0x04, 0xE0, 0x08, 0x20, 0x1D, 9, 0, 0xF2};
  // Below y 3328 in the multi mission.
  const Bytes southMove{0xF1, 10, 0x04, 0x42, 0x07, 0x40, 0x0D, 9, 0, 0xF2};
  const Bytes defeatReport{0xF1, 16, 0x0B, 0xE9, 0x03, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF2};
  const Bytes monsterHit{0xF1, 12, 0x50, 0x9A, 0xD9, 0x29, 0xFF, 10, 0, 0, 0, 0xF2};

  // The beginner zone: the robot gets a gun (MsgRobotData, right weapon),
  // three Coyotes appear, roam, and come back after they are removed.
  std::vector<Send> sends = Sends(ModeRules(all, "beginner"), zoneEntry);
  EXPECT_EQ(std::count_if(sends.begin(), sends.end(),
                          [](const Send& s) { return s.frame[2] == 2 && s.frame[3] == 5; }),
            1);
  EXPECT_EQ(Count(sends, 0x50), 3);
  for (const Send& s : sends) {
    if (s.frame[2] == 0x50) {
      EXPECT_EQ(s.frame[6] << 8 | s.frame[5], 0xFF29) << "Coyote ids";
    }
  }
  EXPECT_GE(Count(sends, 0x52), 3);
  sends = Sends(ModeRules(all, "beginner"), monsterHit);
  ASSERT_EQ(sends.size(), 2u);
  EXPECT_EQ(sends[0].frame, (Bytes{0xF1, 8, 0x51, 0x9A, 0xD9, 0x29, 0xFF, 0xF2}));
  EXPECT_EQ(sends[1].frame[2], 0x50) << "back later";
  EXPECT_GT(sends[1].afterMs, 0);

  // The multi mission: monsters, and the Pumps' strike in the south.
  sends = Sends(ModeRules(all, "multi"), zoneEntry);
  EXPECT_EQ(Count(sends, 0x50), 2);
  EXPECT_TRUE(Sends(ModeRules(all, "multi"), move).empty());
  sends = Sends(ModeRules(all, "multi"), southMove);
  ASSERT_EQ(Count(sends, 0x53), 1);

  // The matches: rival enters, comes next to the player and fires again
  // and again; the third shot of the player defeats it, and the player's
  // own defeat report is answered with its defeat.
  const std::vector<ScenarioRule> match = ModeRules(all, "match");
  sends = Sends(match, {0xF1, 5, 0x30, 1, 0xF2});
  EXPECT_EQ(Count(sends, 0x03), 1);
  Bytes matchMove = move;
  matchMove[2] = 0x35;
  sends = Sends(match, matchMove);
  EXPECT_EQ(
      std::count_if(sends.begin(), sends.end(), [](const Send& s) { return s.repeats && s.frame[12] == 1; }),
      1)
      << "rival's shots";
  {
    Sent sent;
    ScenarioPlayer player(sent.Collector(), all, "sample");
    player.OnFrame({0xF1, 5, 0x30, 1, 0xF2});
    const Bytes shot{0xF1, 13, 0x35, 0xE0, 0x08, 0x20, 0x1D, 9, 1, 5, 1, 0, 0xF2};
    auto defeats = [&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
      std::vector<Bytes> out;
      for (const Bytes& f : sent.Wait(0))
        if (f[2] == 0x3A) out.push_back(f);
      return out;
    };
    player.OnFrame(shot);
    player.OnFrame(shot);
    EXPECT_TRUE(defeats().empty()) << "two shots are not enough";
    player.OnFrame(shot);
    std::vector<Bytes> found = defeats();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(Bytes(found[0].begin() + 3, found[0].begin() + 11), (Bytes{0xEB, 3, 0, 0, 7, 0, 0, 0}))
        << "rival lost to the player";
    player.OnFrame({0xF1, 16, 0x3A, 0xEB, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF2});
    found = defeats();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(Bytes(found[1].begin() + 3, found[1].begin() + 11), (Bytes{7, 0, 0, 0, 0xEB, 3, 0, 0}))
        << "the player lost to rival";
  }

  // The events: four rivals, their shots at the robot's first place until
  // its defeat and again after its new life, and the end a minute on.
  struct Event {
    const char* mode;
    Bytes entry;
  };
  for (const Event& e : {Event{"august", {0xF1, 9, 0x01, 1, 71, 0, 233, 0, 0xF2}},
                         Event{"private", {0xF1, 9, 0x01, 2, 91, 0, 223, 0, 0xF2}},
                         Event{"velka", {0xF1, 13, 0x01, 2, 0, 0, 0, 0, 223, 0, 132, 0, 0xF2}}}) {
    SCOPED_TRACE(e.mode);
    const std::vector<ScenarioRule> rules = ModeRules(all, e.mode);
    sends = Sends(rules, e.entry);
    EXPECT_EQ(Count(sends, 0x03), 4);
    const auto end =
        std::find_if(sends.begin(), sends.end(), [](const Send& s) { return s.frame[2] == 0x28; });
    ASSERT_NE(end, sends.end());
    EXPECT_EQ(end->afterMs, 60000);
    EXPECT_EQ(Count(sends, 0x29), e.mode == std::string("august") ? 1 : 0) << "the team result";
    EXPECT_EQ(Count(sends, 0x2B), e.mode == std::string("velka") ? 1 : 0) << "the event's start";
    Sent sent;
    ScenarioPlayer player(sent.Collector(), all, "sample");
    // What stays waiting once the sends of the moment have gone out.
    auto settled = [&](std::size_t expected) {
      for (int i = 0; i < 500 && player.PendingCount() != expected; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      return player.PendingCount();
    };
    player.OnFrame(e.entry);
    const std::size_t timers = e.mode == std::string("august") ? 2 : 1;
    EXPECT_EQ(settled(timers), timers) << "the end (and the team result) wait";
    if (e.mode == std::string("velka")) {
      // The start's new life moves the robot: the rivals wait for the host's answer.
      player.OnFrame(move);
      EXPECT_EQ(settled(timers), timers);
      player.OnFrame({0xF1, 4, 0x2B, 0xF2});
    }
    player.OnFrame(move);
    player.OnFrame(move);
    EXPECT_EQ(settled(timers + 4), timers + 4) << "the four rivals fire again and again, placed once";
    player.OnFrame(defeatReport);
    EXPECT_EQ(settled(timers), timers) << "the defeat sends them away";
    player.OnFrame(move);
    EXPECT_EQ(settled(timers + 4), timers + 4) << "back after the new life";
    player.OnFrame(e.entry);
    EXPECT_EQ(settled(timers + 4), timers + 4) << "a zone entry again starts nothing more";
  }

  // The room list: two rooms, the second full.
  sends = Sends(ModeRules(all, "velka_rooms"), {0xF1, 4, 0x2A, 0xF2});
  ASSERT_EQ(sends.size(), 2u);
  EXPECT_EQ(sends[0].frame[sends[0].frame.size() - 9], 1) << "one player of eight";
  EXPECT_EQ(sends[1].frame[sends[1].frame.size() - 9], 8) << "eight of eight";
}

}  // namespace
}  // namespace peer
