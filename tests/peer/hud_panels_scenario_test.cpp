// The screen view panels' scenario relays the player's chat lines and answers
// the alliance requests with the frames the client expects.
#include "scenario_files.h"

namespace peer {
namespace {

TEST(HudPanelsScenarioTest, ChatLinesAreRelayedAndAlliancesAnswered) {
  const std::vector<ScenarioRule> rules = LoadScenarioFile("hud_panels.txt");
  const Bytes chat{0xF1, 7, 0x07, 'h', 'i', 0, 0xF2};
  EXPECT_EQ(Answers(rules, chat),
            (std::vector<Bytes>{{0xF1, 14, 0x07, 't', 'e', 's', 't', 'e', 'r', 0, 'h', 'i', 0, 0xF2}}));
  const Bytes ally{0xF1, 8, 0x25, 0xE9, 0x03, 0, 0, 0xF2};
  EXPECT_EQ(Answers(rules, ally), (std::vector<Bytes>{{0xF1, 12, 0x25, 7, 0, 0, 0, 0xE9, 0x03, 0, 0, 0xF2},
                                                      {0xF1, 12, 0x25, 0xE9, 0x03, 0, 0, 7, 0, 0, 0, 0xF2}}));
  const Bytes unset{0xF1, 8, 0x26, 0xE9, 0x03, 0, 0, 0xF2};
  EXPECT_EQ(Answers(rules, unset),
            (std::vector<Bytes>{{0xF1, 12, 0x26, 7, 0, 0, 0, 0xE9, 0x03, 0, 0, 0xF2}}));
}

}  // namespace
}  // namespace peer
