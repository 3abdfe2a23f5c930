// The chat text rules: upper-casing, the drop commands, balloon rows and the
// bounded copies into the fixed fields.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ChatText/ChatText.h"

namespace {

using hudchat::ChatCommand;

TEST(ChatTextTest, MakeUpperChangesSingleByteLettersOnly) {
  // "가" is B0 A1; "갂" (extended) is 81 41 and "걁" 81 61: their trail bytes look like 'A' and 'a'.
  std::string text =
      "ab\x81"
      "aZ\xB0\xA1"
      "c\x81\x61";
  hudchat::MakeUpper(text);
  EXPECT_EQ(text,
            "AB\x81"
            "aZ\xB0\xA1"
            "C\x81\x61");
  std::string lone = "x\x81";  // a lead byte at the end
  hudchat::MakeUpper(lone);
  EXPECT_EQ(lone, "X\x81");
}

TEST(ChatTextTest, CommandLines) {
  struct Case {
    const char* line;  // already upper-cased
    ChatCommand command;
    int amount;
  };
  const Case cases[] = {
      {"#MO 100", ChatCommand::kDropMoney, 100},
      {"#MI 250", ChatCommand::kDropMinerals, 250},
      {"#MO5000", ChatCommand::kDropMoney, 0},  // the fourth character is skipped unread
      {"#MOX42", ChatCommand::kDropMoney, 42},
      {"#MO  -7", ChatCommand::kDropMoney, -7},
      {"#MO 12abc", ChatCommand::kDropMoney, 12},
      {"#MO 99999999999999", ChatCommand::kDropMoney, 2147483647},
      {"#MO", ChatCommand::kDropMoney, 0},  // nothing after the command
      {"#MO ", ChatCommand::kDropMoney, 0},
      {"#MX 1", ChatCommand::kNone, 0},
      {"#M", ChatCommand::kNone, 0},
      {"MO 100", ChatCommand::kNone, 0},
      {"", ChatCommand::kNone, 0},
  };
  for (const Case& c : cases) {
    const hudchat::ChatCommandLine got = hudchat::ReadChatCommand(c.line);
    EXPECT_EQ(got.command, c.command) << c.line;
    EXPECT_EQ(got.amount, c.amount) << c.line;
  }
}

TEST(ChatTextTest, ShortCommandIsNotReadPastItsEnd) {
  // "#MO" then its NUL, then bytes that are not part of the line.
  const char buffer[] = {'#', 'M', 'O', '\0', '\0', '7', '7', '\0'};
  EXPECT_EQ(hudchat::ReadChatCommand(std::string_view(buffer, sizeof buffer)).amount, 0);
}

TEST(ChatTextTest, BalloonRowsHoldEighteenThenSixteenBytes) {
  const std::string text(40, 'a');
  EXPECT_EQ(hudchat::WrapBalloonText(text, 200),
            std::string(18, 'a') + "\r\n" + std::string(16, 'a') + "\r\n" + std::string(6, 'a'));
  // A two-byte character that would end at byte 17 ends the row with it.
  const std::string korean = std::string(17, 'a') + "\xB0\xA1" + "b";
  EXPECT_EQ(hudchat::WrapBalloonText(korean, 200), std::string(17, 'a') + "\xB0\xA1\r\nb");
  EXPECT_EQ(hudchat::WrapBalloonText("hi", 200), "hi");
}

TEST(ChatTextTest, BalloonTextOfTheLongestFrameFitsTheField) {
  std::string text;
  for (int i = 0; i < 125; ++i) text += "\xB0\xA1";  // 250 bytes of two-byte characters
  text += "\xB0";                                    // and a lone lead byte
  const std::string wrapped = hudchat::WrapBalloonText(text, 200);
  EXPECT_LE(wrapped.size(), 199u);
  // Whole characters only: every row break sits between characters.
  std::size_t chars = 0;
  for (std::size_t i = 0; i < wrapped.size();) {
    if (wrapped.compare(i, 2, "\r\n") == 0) {
      i += 2;
      continue;
    }
    ASSERT_EQ(wrapped.compare(i, 2, "\xB0\xA1"), 0) << "at " << i;
    i += 2;
    ++chars;
  }
  EXPECT_GT(chars, 80u);
  EXPECT_EQ(hudchat::WrapBalloonText(std::string(1, '\xB0'), 200), "");
}

TEST(ChatTextTest, CopiesAreBoundedToTheFieldWithWholeCharacters) {
  struct Case {
    std::string text;
    std::string expected;
  };
  char field[8];
  const Case cases[] = {
      {"short", "short"},
      {"exactly", "exactly"},
      {"much too long", "much to"},
      {"abcdef\xB0\xA1", "abcdef"},  // the character would straddle the end
      {"abcde\xB0\xA1z", "abcde\xB0\xA1"},
      {"", ""},
      {std::string("a\0b", 3), "a"},
  };
  for (const Case& c : cases) {
    std::memset(field, 'x', sizeof field);
    hudchat::CopyText(field, c.text);
    EXPECT_EQ(std::string(field), c.expected) << c.text;
  }
}

}  // namespace
