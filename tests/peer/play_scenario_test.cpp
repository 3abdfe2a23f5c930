// The play scenario (scripts/play.sh) relays the player's own shots and chat
// lines, and its rival keeps to its own round.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "scenario.h"

namespace peer {
namespace {

std::vector<ScenarioRule> LoadPlayScenario() {
  std::ifstream file(std::string(SCENARIO_DIR) + "/play.txt");
  std::stringstream text;
  text << file.rdbuf();
  std::string error;
  auto rules = ParseScenario(text.str(), &error);
  EXPECT_TRUE(rules) << error;
  return rules ? *rules : std::vector<ScenarioRule>{};
}

std::vector<Bytes> Answers(const std::vector<ScenarioRule>& rules, const Bytes& request) {
  std::vector<Bytes> out;
  for (const ScenarioRule& rule : rules)
    if (rule.Fires(request)) out.push_back(rule.Build(request, "sample"));
  return out;
}

TEST(PlayScenarioTest, ThePlayersShotsAndChatLinesComeBack) {
  const std::vector<ScenarioRule> rules = LoadPlayScenario();
  // A shot of the right weapon (gun 1) at (1800, 3000) facing 9.
  const Bytes shot{0xF1, 13, 0x04, 0x08, 0x07, 0xB8, 0x0B, 9, 1, 5, 1, 0, 0xF2};
  // Relayed with the player's id, its place, and the gun's damage 10, speed 1 and range 2 s.
  Bytes relayed{0xF1, 29, 0x04, 7, 0, 0, 0, 0x08, 0x07, 0xB8, 0x0B, 9, 1, 5, 1, 0};
  for (const Bytes& tail : {Bytes{0, 0, 0, 0}, Bytes{10, 0, 0, 0}, Bytes{0, 1, 20, 0, 0xF2}})
    relayed.insert(relayed.end(), tail.begin(), tail.end());
  EXPECT_EQ(Answers(rules, shot), std::vector<Bytes>{relayed});
  const Bytes chat{0xF1, 7, 0x07, 'h', 'i', 0, 0xF2};
  EXPECT_EQ(Answers(rules, chat),
            (std::vector<Bytes>{{0xF1, 14, 0x07, 's', 'a', 'm', 'p', 'l', 'e', 0, 'h', 'i', 0, 0xF2}}));
  const Bytes shout{0xF1, 9, 0x08, '1', 0, 'h', 'i', 0, 0xF2};
  EXPECT_EQ(Answers(rules, shout),
            (std::vector<Bytes>{{0xF1, 14, 0x08, 's', 'a', 'm', 'p', 'l', 'e', 0, 'h', 'i', 0, 0xF2}}));
}

TEST(PlayScenarioTest, TheRivalDoesNotStepOntoThePlayer) {
  const std::vector<ScenarioRule> rules = LoadPlayScenario();
  const Bytes move{0xF1, 10, 0x04, 0x08, 0x07, 0xB8, 0x0B, 9, 0, 0xF2};
  EXPECT_TRUE(Answers(rules, move).empty()) << "no rival is put on the player's place";
}

}  // namespace
}  // namespace peer
