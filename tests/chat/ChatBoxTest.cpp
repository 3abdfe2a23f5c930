#include "ChatBoxFixture.h"

namespace {

using namespace chat_test;

TEST_F(ChatBoxTest, EnterAndLeaveLinesAndTheUserList) {
  Receive(28, Z("kim"));
  Receive(29, Z("me"));
  Receive(28, Z(std::string(40, 'x')));  // a name longer than a game id
  Receive(28, std::string("open", 4));   // no terminating zero: dropped
  Receive(30, Z("kim"));
  Receive(30, Z("ghost"));  // not listed: the leave line all the same
  auto* users = BIND_EXPORT(chat_, ChatBoxDllGetTotalUserNum);
  EXPECT_EQ(users(), 2);

  const std::string log = DrawnTexts();
  EXPECT_NE(log.find("kim : 입장하셨습니다."), std::string::npos);
  EXPECT_NE(log.find("kim : 함대를 떠났습니다."), std::string::npos);
  EXPECT_NE(log.find("ghost : 함대를 떠났습니다."), std::string::npos);
  // With kim gone, me moves up to the first row. The 40-letter name follows on the second, cut to
  // 19 letters.
  EXPECT_NE(log.find("BlitDllDrawText(415,427,me,"), std::string::npos) << log;
  EXPECT_NE(log.find("BlitDllDrawText(415,447," + std::string(19, 'x') + ","), std::string::npos);
  EXPECT_EQ(log.find("open"), std::string::npos);

  BIND_EXPORT(chat_, ChatBoxDllResetUserlist)();
  EXPECT_EQ(users(), 0);
}

TEST_F(ChatBoxTest, SendGateFilterAndEmptyLines) {
  Say("안녕");
  EXPECT_TRUE(g_sent.empty()) << "the first line waits 2 s after the start";
  EXPECT_EQ(plat::GetWindowText(ChatLine()), "안녕") << "the text stays";

  plat::test::AdvanceClock(2001);
  Say("안녕");
  // 2001 ms is just past the gate. The accepted line also empties the edit, whereas the refused
  // one above left its text for another try.
  ASSERT_EQ(g_sent.size(), 1u);
  EXPECT_EQ(g_sent[0], Frame(11, Z("안녕")));
  EXPECT_EQ(plat::GetWindowText(ChatLine()), "");

  Say("또");  // within 2 s of the last line
  EXPECT_EQ(g_sent.size(), 1u);

  plat::test::AdvanceClock(2001);
  Say("너 바보야");
  ASSERT_EQ(g_sent.size(), 2u);
  // One filtered word replaces the whole line, not just the word.
  EXPECT_EQ(g_sent[1], Frame(11, Z("♥웃으며 삽시다.♥")));

  plat::test::AdvanceClock(2001);
  Say("");
  // A line that starts with a carriage return counts as empty, even with text after it. The clock
  // was advanced first, so the gate is not what holds these two back.
  Say("\rx");
  EXPECT_EQ(g_sent.size(), 2u);

  context_.matchChat = 1;
  plat::test::AdvanceClock(2001);
  Say("매치");
  ASSERT_EQ(g_sent.size(), 3u);
  // Match chat sends the same payload under frame id 55 instead of 11.
  EXPECT_EQ(g_sent[2], Frame(55, Z("매치")));
}

TEST_F(ChatBoxTest, WhispersGoToCheckedUsersThroughTheFilter) {
  Receive(28, Z("me"));  // checked from the start
  Receive(28, Z("lee"));
  Receive(28, Z("park"));
  Click(400, 447);  // row 1's check box: lee
  Click(485, 532);  // whisper on
  plat::test::AdvanceClock(2001);
  Say("비밀");
  ASSERT_EQ(g_sent.size(), 2u);
  // One frame goes to each checked user in list order, the player's own entry included.
  EXPECT_EQ(g_sent[0], Frame(12, Z("me") + Z("비밀")));
  EXPECT_EQ(g_sent[1], Frame(12, Z("lee") + Z("비밀")));
  // The length byte covers the whole frame: lee is 3 bytes, the two syllables are 4, and the 6 are
  // two terminating zeros plus the marker, length, id and end bytes, 13 in all.
  EXPECT_EQ(static_cast<BYTE>(g_sent[1][1]), 3 + 4 + 6) << "name + text + 6";

  g_sent.clear();
  plat::test::AdvanceClock(2001);
  Say("");
  EXPECT_TRUE(g_sent.empty()) << "an empty whisper is not sent";
  plat::test::AdvanceClock(2001);
  Say("바보");
  ASSERT_EQ(g_sent.size(), 2u);
  EXPECT_EQ(g_sent[1], Frame(12, Z("lee") + Z("♥웃으며 삽시다.♥")));

  g_sent.clear();
  // A second click on a box clears it; with both cleared, whisper mode has nobody to send to.
  Click(400, 447);  // lee unchecked
  Click(400, 427);  // me unchecked
  plat::test::AdvanceClock(2001);
  Say("아무도");
  EXPECT_TRUE(g_sent.empty());
  EXPECT_EQ(plat::GetWindowText(ChatLine()), "") << "the line is emptied all the same";
}

TEST_F(ChatBoxTest, ReceivedLinesAndMatchChat) {
  Receive(11, Z("me") + Z("내 말"));
  Receive(11, Z("kim") + Z("남의 말"));
  Receive(12, Z("lee") + Z("귓속말"));
  Receive(11, Z("kim") + "no end");  // the text runs past the frame: dropped
  std::string log = DrawnTexts();
  // The colour tells the kinds apart: own lines, other players' lines and whispers each have their
  // own.
  EXPECT_NE(log.find("BlitDllDrawText(33,411,me : 내 말,0x00FAFA,1)"), std::string::npos) << log;
  EXPECT_NE(log.find("BlitDllDrawText(33,424,kim : 남의 말,0x1EFA1E,1)"), std::string::npos);
  EXPECT_NE(log.find("BlitDllDrawText(33,437,lee(Ear) : 귓속말,0x96AA96,1)"), std::string::npos);
  EXPECT_EQ(log.find("no end"), std::string::npos);

  // The ten newest lines come into view.
  for (int i = 0; i < 12; ++i) Receive(11, Z("kim") + Z("줄" + std::to_string(i)));
  log = DrawnTexts();
  // Fifteen lines are in the log, three from above and twelve here, so the view starts at the
  // sixth, number 2. The tenth row is at 411 + 9 * 13 = 528.
  EXPECT_NE(log.find("BlitDllDrawText(33,411,kim : 줄2,"), std::string::npos) << log;
  EXPECT_NE(log.find("BlitDllDrawText(33,528,kim : 줄11,"), std::string::npos);

  context_.matchChat = 1;
  Receive(55, Z("kim") + Z("매치"));
  // In match chat an ordinary line is ignored, and so is the enter frame below, which leaves the
  // user count at 0.
  Receive(11, Z("kim") + Z("무시"));
  Receive(28, Z("new"));
  log = DrawnTexts();
  EXPECT_NE(log.find("kim : 매치"), std::string::npos);
  EXPECT_EQ(log.find("무시"), std::string::npos);
  EXPECT_EQ(BIND_EXPORT(chat_, ChatBoxDllGetTotalUserNum)(), 0);
}

TEST_F(ChatBoxTest, ListsAreBoundedAndTheThumbScrollsTheLog) {
  for (int i = 0; i < 520; ++i) Receive(11, Z("kim") + Z("line" + std::to_string(i)));
  for (int i = 0; i < 520; ++i) Receive(28, Z("u" + std::to_string(i)));
  // The user list stops at 500, yet the enter lines of later users still reach the log.
  EXPECT_EQ(BIND_EXPORT(chat_, ChatBoxDllGetTotalUserNum)(), 500);

  // 1040 lines arrived, the newest 500 stay: the enter lines of u20 to u519.
  // Drag the thumb to the top of the track: the oldest line kept comes into view.
  MoveCursor(380, 424);
  // Hover is worked out in DoPlay, so a frame must run after the cursor moves for the press to
  // find the thumb.
  DoPlay();
  Message(WM_LBUTTONDOWN);
  std::string log = DrawnTexts();
  EXPECT_NE(log.find("BlitDllDrawText(33,411,u20 : 입장하셨습니다."), std::string::npos) << log;
  // The button is still down, so the frame drawn next carries the drag on. Entry 494 counted from
  // u20 is u514.
  MoveCursor(380, 517);  // top = 93 * 500 / 94 = 494
  log = DrawnTexts();
  EXPECT_NE(log.find("BlitDllDrawText(33,411,u514 : 입장하셨습니다."), std::string::npos) << log;
  Message(WM_LBUTTONUP);
}

TEST_F(ChatBoxTest, HiddenChatBoxDrawsAndHandlesNothingButFrames) {
  BIND_EXPORT(chat_, ChatBoxDllShowChatBox)(0);
  EXPECT_FALSE(plat::IsWindowVisible(ChatLine()));
  context_.presentExceptRect = RECT{};
  // Past the gate, so that nothing being sent is due to the hidden box and not to the wait.
  plat::test::AdvanceClock(2001);
  Say("숨김");
  Receive(28, Z("kim"));
  EXPECT_EQ(DrawnTexts(), "");
  EXPECT_TRUE(g_sent.empty());
  // The rectangle was cleared above and a hidden frame leaves it so; once shown, DoPlay fills it
  // in again.
  EXPECT_EQ(context_.presentExceptRect.left, 0);
  EXPECT_EQ(BIND_EXPORT(chat_, ChatBoxDllGetTotalUserNum)(), 1);

  BIND_EXPORT(chat_, ChatBoxDllShowChatBox)(1);
  DoPlay();
  EXPECT_EQ(context_.presentExceptRect.left, 27);
  EXPECT_EQ(plat::GetFocus(), ChatLine());
}

TEST_F(ChatBoxTest, PressesKeepTheKeyboardOnTheChatLine) {
  for (POINT p : {POINT{300, 560}, POINT{200, 100}}) {  // on the chat line, elsewhere
    // Focus is taken away first, so finding it on the chat line proves that the click brought it
    // back.
    plat::SetFocus(main_);
    Click(p.x, p.y);
    EXPECT_EQ(plat::GetFocus(), ChatLine()) << p.x << "," << p.y;
  }
}

// The input method composes a syllable in the chat line before committing it.
// SDL's events need its video: the test runs again under the offscreen driver.
TEST_F(ChatBoxTest, KoreanInputMethodCompositionReachesTheChatLine) {
  if (plat::IsHeadless()) GTEST_SKIP() << "needs SDL video (see the offscreen run)";
  plat::SetFocus(ChatLine());
  // The input method speaks UTF-8.
  auto utf8 = [](const char8_t* text) { return std::string(reinterpret_cast<const char*>(text)); };
  for (const char8_t* composing : {u8"ㅎ", u8"하", u8"한"}) {
    ASSERT_TRUE(plat::test::PushTextEditingEvent(utf8(composing)));
    plat::PumpMessages();
    EXPECT_EQ(plat::GetWindowText(ChatLine()), "") << "a composition is not text yet";
  }
  for (const char8_t* committed : {u8"한", u8"글"}) {
    ASSERT_TRUE(plat::test::PushTextInputEvent(utf8(committed)));
    plat::PumpMessages();
  }
  // The committed UTF-8 arrives converted to the game's own encoding, in which this literal is
  // compared.
  EXPECT_EQ(plat::GetWindowText(ChatLine()), "한글");
  plat::test::AdvanceClock(2001);
  // Enter goes through the message pump here, unlike in Say, so the path from key to sent frame is
  // tested too.
  plat::test::InjectKey(VK_RETURN, true);
  plat::PumpMessages();
  ASSERT_EQ(g_sent.size(), 1u);
  EXPECT_EQ(g_sent[0], Frame(11, Z("한글")));
}

}  // namespace
