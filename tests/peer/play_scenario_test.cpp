// The play scenario (scripts/play.sh) relays the player's own shots and chat
// lines, and its rival keeps to its own round.
#include "scenario_files.h"

namespace peer {
namespace {

TEST(PlayScenarioTest, ThePlayersShotsAndChatLinesComeBack) {
  const std::vector<ScenarioRule> rules = LoadScenarioFile("play.txt");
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
}

TEST(PlayScenarioTest, TheRivalDoesNotStepOntoThePlayer) {
  const std::vector<ScenarioRule> rules = LoadScenarioFile("play.txt");
  const Bytes move{0xF1, 10, 0x04, 0x08, 0x07, 0xB8, 0x0B, 9, 0, 0xF2};
  EXPECT_TRUE(Answers(rules, move, "sample").empty()) << "no rival is put on the player's place";
}

}  // namespace
}  // namespace peer
