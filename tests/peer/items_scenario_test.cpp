// The items scenario answers the map items' requests with the frames the
// client expects.
#include "scenario_files.h"

namespace peer {
namespace {

TEST(ItemsScenarioTest, PickUpsAndDropsAreAnswered) {
  const std::vector<ScenarioRule> rules = LoadScenarioFile("items.txt");
  // Byte [8] picks the action under the shared id 0x04: 3 here, 2 in the drop below. The first
  // answer repeats [9..17], the place (0x091A, 0x0E24 low byte first), the 12 and the four-byte
  // 50; the second repeats only [13..17].
  const Bytes pickUpMoney{0xF1, 19,   0x04, 0x20, 0x08, 0xC0, 0x0D, 9, 3,   0x1A,
                          0x09, 0x24, 0x0E, 12,   50,   0,    0,    0, 0xF2};
  EXPECT_EQ(Answers(rules, pickUpMoney),
            (std::vector<Bytes>{{0xF1, 13, 0x09, 0x1A, 0x09, 0x24, 0x0E, 12, 50, 0, 0, 0, 0xF2},
                                {0xF1, 10, 0x06, 1, 12, 50, 0, 0, 0, 0xF2}}));
  const Bytes pickUpHead{0xF1, 17, 0x04, 0x20, 0x08, 0xC0, 0x0D, 9, 3, 0x7E, 0x09, 0x24, 0x0E, 1, 1, 0, 0xF2};
  const std::vector<Bytes> head = Answers(rules, pickUpHead);
  ASSERT_EQ(head.size(), 2u);
  EXPECT_EQ(head[0], (Bytes{0xF1, 11, 0x09, 0x7E, 0x09, 0x24, 0x0E, 1, 1, 0, 0xF2}));
  // Size 36 puts the closing F2 at [35], right behind [31..34].
  EXPECT_EQ(head[1].size(), 36u) << "the head's block ends with its instance at [31..34]";
  EXPECT_EQ(head[1][1], 36);
  // The 0x0C answer repeats [9..15] and stops before the four bytes starting with 7.
  const Bytes dropShield{0xF1, 21,   0x04, 0x20, 0x08, 0xC0, 0x0D, 9, 2, 0x10, 0x08,
                         0xC0, 0x0D, 6,    4,    0,    7,    0,    0, 0, 0xF2};
  EXPECT_EQ(Answers(rules, dropShield),
            (std::vector<Bytes>{{0xF1, 5, 0x05, 1, 0xF2},
                                {0xF1, 11, 0x0C, 0x10, 0x08, 0xC0, 0x0D, 6, 4, 0, 0xF2}}));
  // Only [8] differs from the answered drop, so a rule matching id 0x04 alone would fail here.
  Bytes move = dropShield;
  move[8] = 0;
  EXPECT_TRUE(Answers(rules, move).empty()) << "movement is not the items' business";
}

}  // namespace
}  // namespace peer
