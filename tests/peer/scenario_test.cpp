// Scenario files of the test server: parsing and the bytes a rule builds.
#include <gtest/gtest.h>

#include <algorithm>

#include "scenario_files.h"

namespace peer {
namespace {

// Parses three rules and builds their bytes directly with Build, so no player or thread is
// involved. The blank line and both kinds of comment must leave no rule behind, which the count of
// three checks.
TEST(ScenarioTest, RulesBuildTheirBytesFromTheFrameThatFiredThem) {
  std::string error;
  auto rules = ParseScenario(
      "# comment\n"
      "\n"
      "connect after 200 send F1 04 30 F2\n"
      "on 22 send F1 LEN 22 [3..6] \"A01\" 00 F2  # trailing comment\n"
      "on 01 after 5 send [4] [9..20]\n",
      &error);
  ASSERT_TRUE(rules) << error;
  ASSERT_EQ(rules->size(), 3u);
  EXPECT_EQ((*rules)[0].trigger, ScenarioRule::Trigger::kConnect);
  EXPECT_EQ((*rules)[0].afterMs, 200);
  EXPECT_EQ((*rules)[0].Build({}), (Bytes{0xF1, 0x04, 0x30, 0xF2}));
  EXPECT_EQ((*rules)[1].id, 0x22);
  // Twelve bytes, indexes 0 to 11. The third rule's [4] gives 0, and its [9..20] is cut to bytes 9
  // to 11, so the part that exists is still sent.
  const Bytes request{0xF1, 0x0C, 0x22, 1, 0, 2, 0, 3, 0, 4, 0, 0xF2};
  // LEN counts the finished bytes, not the tokens of the rule: F1, LEN itself and 22 make three,
  // the copy four, the text three, then 00 and F2, which is 12.
  EXPECT_EQ((*rules)[1].Build(request), (Bytes{0xF1, 12, 0x22, 1, 0, 2, 0, 'A', '0', '1', 0, 0xF2}));
  // A copied range past the frame's end is left out.
  EXPECT_EQ((*rules)[2].Build(request), (Bytes{0, 4, 0, 0xF2}));
}

TEST(ScenarioTest, ConditionsPickTheFramesARuleAnswers) {
  std::string error;
  auto rules = ParseScenario("on 04 when [8]=03 [13]=0C after 5 send F1 04 06 F2\n", &error);
  ASSERT_TRUE(rules) << error;
  const ScenarioRule& rule = (*rules)[0];
  EXPECT_EQ(rule.afterMs, 5);
  // Long enough to hold byte 13, the highest one a condition reads. The id at byte 2 and both
  // conditions must match, so each case below spoils just one of these.
  Bytes pickUpMoney(19, 0);
  pickUpMoney[2] = 0x04;
  pickUpMoney[8] = 0x03;
  pickUpMoney[13] = 0x0C;
  EXPECT_TRUE(rule.Fires(pickUpMoney));
  Bytes move = pickUpMoney;
  move[8] = 0x00;
  EXPECT_FALSE(rule.Fires(move));
  // The first ten bytes still satisfy [8]=03, but byte 13 is gone. A condition on a byte the frame
  // lacks has to count as not met instead of reading past the end.
  EXPECT_FALSE(rule.Fires(Bytes(pickUpMoney.begin(), pickUpMoney.begin() + 10))) << "too short for [13]";
  Bytes other = pickUpMoney;
  other[2] = 0x05;
  EXPECT_FALSE(rule.Fires(other));
}

TEST(ScenarioTest, CopiesMayAddToTheNumberTheyCopy) {
  std::string error;
  auto rules = ParseScenario("on 04 send [3..4]-300 [5..6]+45 [7]+1 [3..4]\n", &error);
  ASSERT_TRUE(rules) << error;
  // x 2272 (0x08E0), y 7456 (0x1D20), byte 0xFF.
  const Bytes report{0xF1, 0x0A, 0x04, 0xE0, 0x08, 0x20, 0x1D, 0xFF, 0x00, 0xF2};
  // Copies are read and written low byte first: 2272 - 300 = 1972 is 0x07B4, sent as B4 07, and
  // 7456 + 45 = 7501 is 0x1D4D, sent as 4D 1D. The result keeps the width of its range, so FF + 1
  // in one byte becomes 00 with no carry into the next piece.
  EXPECT_EQ((*rules)[0].Build(report), (Bytes{0xB4, 0x07, 0x4D, 0x1D, 0x00, 0xE0, 0x08}))
      << "1972, 7501, a byte that wraps, and the plain copy";
  // Five bytes only, so [5..6]+45 and [7]+1 find nothing to copy and add nothing to the answer. 16
  // - 300 is -284, which in two bytes is 65536 - 284 = 65252, or 0xFEE4.
  const Bytes small{0xF1, 0x0A, 0x04, 0x10, 0x00};
  EXPECT_EQ((*rules)[0].Build(small), (Bytes{0xE4, 0xFE, 0x10, 0x00})) << "16 - 300 wraps in two bytes";
}

// The first rule's delay of a minute keeps its sends waiting for the whole test, so PendingCount
// can be checked without racing the player's thread. The second rule has no delay and is checked
// by what it sends.
TEST(ScenarioTest, SinceAndUntilOpenAndCloseARuleOnAFrameTheClientSent) {
  std::string error;
  auto rules = ParseScenario(
      "on 04 when [8]=00 until 1B after 60000 send F1 04 AA F2\n"
      "on 04 when [8]=00 since 1B once send F1 04 BB F2\n",
      &error);
  ASSERT_TRUE(rules) << error;
  EXPECT_EQ((*rules)[0].until, 0x1B);
  EXPECT_EQ((*rules)[1].since, 0x1B);
  // "once" has no field of its own: it is stored as nth 1.
  EXPECT_EQ((*rules)[1].nth, 1);
  // Declared before the player so that it is destroyed after it: the collector captures a pointer
  // to this object and runs on the player's thread.
  Sent sent;
  ScenarioPlayer player(sent.Collector(), std::move(*rules), "");
  const Bytes move{0xF1, 0x0A, 0x04, 0, 0, 0, 0, 0, 0x00, 0xF2};
  player.OnFrame(move);
  player.OnFrame(move);
  EXPECT_EQ(player.PendingCount(), 2u) << "before the defeat only the first rule answers";
  player.OnFrame({0xF1, 0x10, 0x1B, 0xF2});
  EXPECT_EQ(player.PendingCount(), 0u) << "the defeat drops what the closed rule had waiting";
  // The same frame now finds the first rule closed and the second open, so the only send is BB.
  player.OnFrame(move);
  EXPECT_EQ(sent.Wait(1), (std::vector<Bytes>{{0xF1, 0x04, 0xBB, 0xF2}}));
  player.OnFrame(move);
  EXPECT_EQ(player.PendingCount(), 0u) << "the closed rule answers no more, the rule fired once no more";
  EXPECT_EQ(sent.Wait(1).size(), 1u);
}

TEST(ScenarioTest, NthFiresAtThatFrameAndEveryRepeatsUntilTheStayEnds) {
  std::string error;
  auto rules = ParseScenario(
      "on 35 when [8]=01 nth 3 send F1 04 3A F2\n"
      "on 30 every 20 send F1 04 AA F2\n"
      "on 30 until 0B after 5 every 20 send F1 04 BB F2\n",
      &error);
  ASSERT_TRUE(rules) << error;
  EXPECT_EQ((*rules)[0].nth, 3);
  EXPECT_EQ((*rules)[1].everyMs, 20);
  EXPECT_EQ((*rules)[2].afterMs, 5);
  Sent sent;
  ScenarioPlayer player(sent.Collector(), std::move(*rules), "");
  const Bytes shot{0xF1, 13, 0x35, 0, 0, 0, 0, 0, 0x01, 5, 1, 0, 0xF2};
  // Takes the lock because the player's thread may be appending. It must not be called with
  // sent.mutex already held, and it reads byte 2 of every gathered frame, so the rules here have
  // to send at least three bytes.
  auto count = [&](BYTE id) {
    std::lock_guard lock(sent.mutex);
    return std::count_if(sent.frames.begin(), sent.frames.end(), [id](const Bytes& f) { return f[2] == id; });
  };
  // Five shots rather than three, so that a rule firing from the third one onwards would show up
  // as extra sends.
  for (int i = 0; i < 5; ++i) player.OnFrame(shot);
  EXPECT_EQ(sent.Wait(1), (std::vector<Bytes>{{0xF1, 0x04, 0x3A, 0xF2}}));
  // Wait returns at the first send; the pause gives any wrong further one time to arrive before
  // the count.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(count(0x3A), 1) << "the third shot only";
  player.OnFrame({0xF1, 5, 0x30, 1, 0xF2});
  // Polls for up to about five seconds instead of trusting the 20 ms interval, so a slow machine
  // does not fail the test.
  for (int i = 0; i < 500 && (count(0xAA) < 2 || count(0xBB) < 2); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_GE(count(0xAA), 2);
  EXPECT_GE(count(0xBB), 2);
  EXPECT_EQ(player.PendingCount(), 2u) << "a repeated send stays waiting for its next time";
  player.OnFrame({0xF1, 16, 0x0B, 0xF2});
  EXPECT_EQ(player.PendingCount(), 1u) << "its until frame ends a repetition";
  player.EndStay();
  EXPECT_EQ(player.PendingCount(), 0u) << "and so does the end of the stay";
  // Wait(0) returns at once, as any size satisfies it, and serves as a locked copy of the sends so
  // far.
  const std::size_t before = sent.Wait(0).size();
  // Three times the repeat interval, enough for a repetition that survived EndStay to show.
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  EXPECT_EQ(sent.Wait(0).size(), before) << "nothing more is sent";
  // The gathered sends are never cleared, so the third shot of the new stay brings the total for
  // 3A to 2.
  for (int i = 0; i < 3; ++i) player.OnFrame(shot);
  for (int i = 0; i < 500 && count(0x3A) < 2; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(count(0x3A), 2) << "a new stay counts the shots afresh";
}

// One scenario for every mode: the frame a mode line names chooses the mode
// for the stay; its rules and the rules of every mode answer, the other
// modes' do not; a new stay chooses again.
TEST(ScenarioTest, AModeLineChoosesTheRulesOfTheStay) {
  std::string error;
  auto rules = ParseScenario(
      "on 07 send F1 04 C0 F2\n"
      "mode beginner on 01 when [5]=01\n"
      "on 01 send F1 04 B1 F2\n"
      "on 04 send F1 04 B4 F2\n"
      "mode field on 01\n"
      "on 01 send F1 04 F1 F2\n"
      "on 04 since 0B once send F1 04 F4 F2\n"
      "mode match on 30\n"
      "on 30 send F1 04 30 F2\n",
      &error);
  ASSERT_TRUE(rules) << error;
  // Mode lines are kept in the list as rules: one common rule, three mode lines and five rules
  // under them.
  ASSERT_EQ(rules->size(), 9u);
  EXPECT_EQ((*rules)[0].mode, 0);
  EXPECT_EQ((*rules)[1].trigger, ScenarioRule::Trigger::kMode);
  EXPECT_EQ((*rules)[1].modeName, "beginner");
  // Index 1 is the mode line itself, which carries the same number as the two rules below it.
  for (std::size_t i : {1, 2, 3}) EXPECT_EQ((*rules)[i].mode, 1);
  EXPECT_EQ((*rules)[8].mode, 3);
  Sent sent;
  ScenarioPlayer player(sent.Collector(), std::move(*rules), "");
  // Byte 5 is 1, so both "beginner" and "field" name this frame; file order decides. The next
  // frame has 0 there and fits "field" only.
  const Bytes beginnerEntry{0xF1, 12, 0x01, 0, 0, 1, 0, 104, 0, 143, 0, 0xF2};
  const Bytes fieldEntry{0xF1, 12, 0x01, 0, 0, 0, 0, 55, 0, 93, 0, 0xF2};
  const Bytes move{0xF1, 10, 0x04, 0, 0, 0, 0, 0, 0, 0xF2};
  const Bytes chat{0xF1, 6, 0x07, 'a', 0, 0xF2};
  EXPECT_TRUE(player.ChoosesMode(beginnerEntry));
  EXPECT_TRUE(player.ChoosesMode({0xF1, 5, 0x30, 1, 0xF2}));
  EXPECT_FALSE(player.ChoosesMode(move));
  player.OnFrame(move);
  EXPECT_EQ(player.Mode(), "") << "a frame that names no mode chooses none";
  EXPECT_EQ(player.PendingCount(), 0u) << "and only the rules of every mode answer";
  player.OnFrame(beginnerEntry);
  EXPECT_EQ(player.Mode(), "beginner") << "the first mode line that names the frame";
  // This would choose "field" in a fresh stay. Here it only fires beginner's own rule for 01,
  // which is the second B1 below.
  player.OnFrame(fieldEntry);
  player.OnFrame(move);
  player.OnFrame(chat);
  EXPECT_EQ(player.Mode(), "beginner") << "the mode holds for the stay";
  auto ids = [&](std::size_t count) {
    std::vector<BYTE> out;
    for (const Bytes& f : sent.Wait(count)) out.push_back(f[2]);
    return out;
  };
  // The frame that chooses the mode is answered too, hence the first B1. No B4 precedes it, so the
  // move sent before the choice got no answer.
  EXPECT_EQ(ids(4), (std::vector<BYTE>{0xB1, 0xB1, 0xB4, 0xC0}));
  player.EndStay();
  EXPECT_EQ(player.Mode(), "");
  // Names no mode, but its arrival is remembered for the stay, so "since 0B" is already open when
  // "field" is chosen by the next frame.
  player.OnFrame({0xF1, 16, 0x0B, 0xF2});
  player.OnFrame(fieldEntry);
  EXPECT_EQ(player.Mode(), "field") << "a new stay chooses again";
  player.OnFrame(move);
  EXPECT_EQ(ids(6), (std::vector<BYTE>{0xB1, 0xB1, 0xB4, 0xC0, 0xF1, 0xF4}))
      << "the defeat before the mode was chosen counts for the stay";
}

// Each text breaks one point of the grammar. Some are about order or size: "every" may not come
// before "after", a range with an addition may not span nine bytes though a plain copy may be
// longer, and a mode name may not be used twice.
TEST(ScenarioTest, BadLinesNameTheirNumber) {
  for (const char* text : {"on 04 when send F1",
                           "on 04 when [8]=3 send F1",
                           "on 04 when 8=03 send F1",
                           "on send F1",
                           "on 1G send F1",
                           "connect F1 F2",
                           "on 01 send F1 ZZ",
                           "on 01 send \"open",
                           "on 01 send [5..2]",
                           "on 01 after x send F1",
                           "field on",
                           "field on 1G",
                           "field on 30 send F1",
                           "field 30",
                           "field location",
                           "field location 7G",
                           "on 01 send [3..4]*2",
                           "on 01 send [3..4]+",
                           "on 01 send [3..4]+x",
                           "on 01 send [0..8]+1",
                           "on 04 since send F1",
                           "on 04 until 1G send F1",
                           "on 04 when [8]=00 since 1B",
                           "on 04 once once send F1",
                           "on 04 nth 0 send F1",
                           "on 04 nth x send F1",
                           "on 04 nth send F1",
                           "on 04 every send F1",
                           "on 04 every 0 send F1",
                           "on 04 every 10 after 5 send F1",
                           "mode",
                           "mode field",
                           "mode field on",
                           "mode field on 1G",
                           "mode field 01",
                           "mode field on 01 when",
                           "mode field on 01 when [5]=1",
                           "mode field on 01 send F1",
                           "mode a on 01\nmode a on 02"}) {
    std::string error;
    EXPECT_FALSE(ParseScenario(std::string("# first\n") + text, &error)) << text;
    const std::string line = std::string(text).find('\n') == std::string::npos ? "line 2:" : "line 3:";
    EXPECT_EQ(error.rfind(line, 0), 0u) << error;
  }
}

}  // namespace
}  // namespace peer
