// The screen view's chat: the input line and what it sends, the server's
// chat and user messages, and the bounds of every text field.
#include <cstring>

#include "HudPanelsFixture.h"

namespace hud_panels_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives the screen view's chat from both ends: keys and typed text go in and the sent packets are
// compared byte for byte, while server frames go in and the log, list box, balloons and operator
// text are read back. Time comes from a test clock, which the tests move on to pass the pause
// between two lines or to let texts expire. Drawing is judged by the recorded blit calls, so a
// test clears that record before the frame it wants to look at. Some tests choose the
// private-combat variant before Start and check where its rules differ.
class HudChatTest : public HudPanelsTest {};

TEST_F(HudChatTest, EnterSendsTheChatLineAndCtrlEnterAShout) {
  Start();
  // A forbidden word ("바보" is in the sample list) goes out in a shout as typed.
  const std::string line = "안녕 바보";
  ASSERT_NE(OpenChatLine(), nullptr);
  EXPECT_EQ(plat::GetFocus(), view_->Chat().edit->hwnd());
  // Opening the line excludes its rectangle from presenting, starting 9 pixels inside the input
  // box; closing it must set the left edge back to 0.
  EXPECT_EQ(context_.presentExceptRect.left, view_->Chat().inputBox.x + 9);
  Type("hello");
  // An Enter counts only when more than 2 s have passed since the last one that did, so the tests
  // step 2001 ms before pressing it.
  plat::test::AdvanceClock(2001);
  PressEnter();
  EXPECT_THAT(g_sent, ElementsAre(Packet(kMsgChat, Z("hello"))));
  EXPECT_FALSE(view_->Chat().edit) << "a sent line closes the box";
  EXPECT_EQ(context_.presentExceptRect.left, 0);
  Frame();  // the closed control goes with the next frame

  g_sent.clear();
  plat::test::InjectKey(VK_CONTROL, true);
  ASSERT_NE(OpenChatLine(), nullptr);
  // Ctrl is released before the text is typed: whether the line is a shout is settled when the box
  // opens, not when Enter sends it.
  plat::test::InjectKey(VK_CONTROL, false);
  EXPECT_EQ(view_->Chat().shout, 1);
  Type(line);
  plat::test::AdvanceClock(2001);
  PressEnter();
  // A shout carries the text "1" with its NUL ahead of the line itself; a plain chat packet holds
  // the line alone.
  EXPECT_THAT(g_sent, ElementsAre(Packet(kMsgChatShout, Bytes{'1', 0} + Z(line))));
}

// The private-combat view: Enter alone opens a shout line, Ctrl+Enter a chat
// line, and no word is filtered.
TEST_F(HudChatTest, PrivateCombatShoutsOnEnterAloneAndFiltersNoWord) {
  variant_ = hudview::PrivateCombatVariant();
  Start();
  // No key-capture line holds the focus: the host hands the keys on.
  const auto open = [this] {
    view_->ChattingKeyUp(VK_RETURN);
    // The key only asks for the box; it is looked for after two frames have run.
    Frame();
    Frame();
    return view_->Chat().edit != nullptr;
  };
  ASSERT_TRUE(open());
  EXPECT_EQ(view_->Chat().shout, 1);
  Type("hello");
  plat::test::AdvanceClock(2001);
  PressEnter();
  EXPECT_THAT(g_sent, ElementsAre(Packet(kMsgChatShout, Bytes{'1', 0} + Z("hello"))));
  EXPECT_FALSE(view_->Chat().edit);
  Frame();

  g_sent.clear();
  plat::test::InjectKey(VK_CONTROL, true);
  ASSERT_TRUE(open());
  plat::test::InjectKey(VK_CONTROL, false);
  EXPECT_EQ(view_->Chat().shout, 0);
  Type("너는 바보야");
  plat::test::AdvanceClock(2001);
  PressEnter();
  EXPECT_THAT(g_sent, ElementsAre(Packet(kMsgChat, Z("너는 바보야"))));
}

TEST_F(HudChatTest, FilteredRepeatedAndTooFastLines) {
  Start();
  // One forbidden word replaces the whole line, not just the word.
  const std::string replacement = "♥웃으며 삽시다.♥";
  ASSERT_NE(OpenChatLine(), nullptr);
  Type("너는 바보야");
  plat::test::AdvanceClock(2001);
  PressEnter();
  EXPECT_THAT(g_sent, ElementsAre(Packet(kMsgChat, Z(replacement))));

  // The same line again: not sent, the box stays open and empty.
  g_sent.clear();
  ASSERT_NE(OpenChatLine(), nullptr);
  // The repeat is found although the line that went out was the replacement text and not what was
  // typed.
  Type("너는 바보야");
  plat::test::AdvanceClock(2001);
  PressEnter();
  EXPECT_THAT(g_sent, IsEmpty());
  ASSERT_TRUE(view_->Chat().edit);
  EXPECT_EQ(plat::GetWindowText(view_->Chat().edit->hwnd()), "");

  // Within 2 s of the last Enter that passed: ignored, the text stays.
  Type("again");
  plat::test::AdvanceClock(1000);
  PressEnter();
  EXPECT_THAT(g_sent, IsEmpty());
  EXPECT_EQ(plat::GetWindowText(view_->Chat().edit->hwnd()), "again");
  // 1000 + 1001 = 2001 ms since the last Enter that passed. The ignored Enter in between must not
  // restart the wait, or only 1001 ms would have gone by and the line would be held back again.
  plat::test::AdvanceClock(1001);
  PressEnter();
  EXPECT_THAT(g_sent, ElementsAre(Packet(kMsgChat, Z("again"))));
}

TEST_F(HudChatTest, EmptyLineAndEscapeCloseTheBoxWithoutSending) {
  Start();
  for (int key : {VK_RETURN, VK_ESCAPE}) {
    ASSERT_NE(OpenChatLine(), nullptr);
    plat::test::AdvanceClock(2001);
    PressKey(key);
    EXPECT_FALSE(view_->Chat().edit) << key;
    EXPECT_EQ(view_->Chat().openRequest, 0) << key;
    EXPECT_EQ(context_.presentExceptRect.left, 0) << key;
    // The closed control goes away with this frame, so the next key of the loop starts with no old
    // line left.
    Frame();
  }
  EXPECT_THAT(g_sent, IsEmpty());
  EXPECT_EQ(view_->Chat().listBoxShown, 1) << "closing the box leaves the list box";
  // Escape works in two steps: the first press closes only the input box, the next one hides the
  // list box.
  PressKey(VK_ESCAPE);
  EXPECT_EQ(view_->Chat().listBoxShown, 0) << "Esc with the box closed hides it";
}

TEST_F(HudChatTest, DropCommandsThrowMoneyAndMinerals) {
  struct Case {
    const char* line;
    std::uint32_t money, minerals;  // before
    BYTE kind;                      // thrown, 0 for none
    std::uint32_t amount;
  };
  // The amount is cut to 3000 first of all and to what the player owns: 5000 asked with 9000 in
  // hand throws 3000, 500 asked with 200 in hand throws 200. A negative or missing amount throws
  // nothing.
  const Case cases[] = {
      {"#mo 100", 5000, 0, kItemMoney, 100},
      {"#MO 100", 5000, 0, kItemMoney, 100},
      {"#MO 5000", 9000, 0, kItemMoney, 3000},
      {"#MO 500", 200, 0, kItemMoney, 200},
      {"#MI 40", 0, 50, kItemMinerals, 40},
      {"#MO -5", 500, 0, 0, 0},
      {"#MO", 500, 0, 0, 0},
  };
  Start();
  for (const Case& c : cases) {
    context_.money = c.money;
    context_.minerals = c.minerals;
    x_->trashCount = 0;
    std::string line = c.line;
    // A nonzero answer means the line was taken as a command. That holds for "#MO" and "#MO -5"
    // too, which throw nothing but must not go out as chat.
    EXPECT_NE(view_->CheckChatLine(line.data()), 0) << c.line;
    ASSERT_EQ(x_->trashCount, c.kind ? 1 : 0) << c.line;
    if (c.kind) {
      EXPECT_EQ(x_->trashedKind, c.kind) << c.line;
      EXPECT_EQ(x_->trashedAmount, c.amount) << c.line;
    }
    // Nothing is lost or made: what remains plus what was thrown equals what was there before, as
    // in 6000 + 3000 = 9000.
    EXPECT_EQ(context_.money + context_.minerals + (c.kind ? c.amount : 0), c.money + c.minerals) << c.line;
    EXPECT_FALSE(view_->Items().held) << c.line;
  }
  std::string other = "#MX 1";
  EXPECT_EQ(view_->CheckChatLine(other.data()), 0) << "an ordinary chat line";

  // An item held meanwhile stays held.
  view_->Items().held = std::make_unique<ItemRecord>();
  view_->Items().held->kind = kItemHead;
  context_.money = 100;
  std::string drop = "#MO 10";
  view_->CheckChatLine(drop.data());
  EXPECT_EQ(x_->trashedKind, kItemMoney);
  ASSERT_TRUE(view_->Items().held);
  EXPECT_EQ(view_->Items().held->kind, kItemHead);
  view_->Items().held.reset();

  // A beginner may not throw money: the command gives a log line and the purse stays at 500.
  n_->own.beginner = 1;
  context_.money = 500;
  std::string refused = "#MO 100";
  view_->CheckChatLine(refused.data());
  EXPECT_EQ(LastLogLine(), "#초보보호 상태에서 돈을 버릴 수 없습니다.");
  EXPECT_EQ(context_.money, 500u);
}

TEST_F(HudChatTest, IncomingIdsGiveTheStatedLines) {
  Start();
  AddRival(1001, "alpha");
  AddRival(1002, "bravo");

  Receive(Packet(kMsgUserEnter, Z("charlie") + U32(1003)));
  EXPECT_EQ(LastLogLine(), "#charlie : 입장하셨습니다.");
  Receive(Packet(kMsgUserLeave, U32(1002)));
  EXPECT_EQ(LastLogLine(), "#bravo : 퇴장하셨습니다.");
  // The defeat frame names the loser first, then the winner, then the points. Here the own robot
  // beat alpha for 25 points.
  Receive(Packet(kMsgUserDefeat, U32(1001) + U32(kOwnId) + U32(25)));
  EXPECT_EQ(LastLogLine(), "#me : alpha폭파시킴 (Point:25)");
  EXPECT_STREQ(view_->Chat().lastKill.text, "#me : alpha폭파시킴 (Point:25)");
  EXPECT_EQ(view_->Chat().lastKill.fade, 100);
  // The same id as loser and winner means the robot destroyed itself. The name is still found
  // although bravo's leave message came before.
  Receive(Packet(kMsgUserDefeat, U32(1002) + U32(1002) + U32(0)));
  EXPECT_EQ(LastLogLine(), "#bravo : 자폭되었습니다.");
  const std::size_t lines = LogLines().size();
  Receive(Packet(kMsgUserDefeat, U32(1001) + U32(0xFF000001) + U32(0)));
  EXPECT_EQ(LogLines().size(), lines) << "a monster's kill shows nothing";

  Receive(Packet(kMsgChatShout, Z("alpha") + Z("to all")));
  EXPECT_EQ(LastLogLine(), "[alpha]to all");
  // The log is a ring of six slots and next is the slot to be written, so the newest line is at
  // (next + 5) % 6: with next at 0 that is slot 5, with next at 3 slot 2.
  EXPECT_EQ(view_->Chat().log[(view_->Chat().next + 5) % 6].kind, hudview::kChatShout);

  // Chat lines go to the list box only, coloured by who spoke.
  Receive(Packet(kMsgChat, Z("me") + Z("mine")));
  Receive(Packet(kMsgChat, Z("alpha") + Z("theirs")));
  EXPECT_EQ(LastLogLine(), "[alpha]to all");
  const CListContents& list = view_->Chat().listBox;
  // The shout took row 0, so the two chat lines are rows 1 and 2. The enter, leave and defeat
  // lines did not go into the list box.
  ASSERT_EQ(list.GetCount(), 3);
  EXPECT_EQ(list.GetString(1), "[me]mine");
  EXPECT_EQ(list.GetColor(1), hudview::kChatOwn);
  EXPECT_EQ(list.GetString(2), "[alpha]theirs");
  EXPECT_EQ(list.GetColor(2), hudview::kChatOther);
}

// The private-combat view writes its own lines, without points or a
// last-kill line, and caps a drop at 500.
TEST_F(HudChatTest, PrivateCombatLinesAreItsOwnAndDropsStopAt500) {
  variant_ = hudview::PrivateCombatVariant();
  Start();
  AddRival(1001, "alpha");
  AddRival(1002, "bravo");
  const struct {
    Bytes frame;
    const char* line;
  } cases[] = {
      {Packet(kMsgUserEnter, Z("charlie") + U32(1003)), "#charlie : 입장하셨습니다"},
      {Packet(kMsgUserDefeat, U32(1001) + U32(kOwnId) + U32(25)), "#me : alpha폭파시킴"},
      {Packet(kMsgUserDefeat, U32(1002) + U32(1002) + U32(0)), "#bravo : 자폭되었습니다."},
      {Packet(kMsgUserLeave, U32(1002)), "#bravo : 퇴장하셨습니다"},
  };
  for (const auto& c : cases) {
    Receive(c.frame);
    EXPECT_EQ(LastLogLine(), c.line);
  }
  EXPECT_EQ(view_->Chat().lastKill.fade, 0);
  EXPECT_STREQ(view_->Chat().lastKill.text, "");
  const std::size_t lines = LogLines().size();
  Receive(Packet(kMsgUserDefeat, U32(1001) + U32(0xFF000001) + U32(0)));
  EXPECT_EQ(LogLines().size(), lines) << "a monster's kill shows nothing";

  // The request for 800 is cut to 500 when the purse holds 900, and to 300 when that is all there
  // is.
  for (const auto& [money, dropped] : {std::pair{900u, 500u}, std::pair{300u, 300u}}) {
    context_.money = money;
    x_->trashCount = 0;
    std::string line = "#MO 800";
    view_->CheckChatLine(line.data());
    ASSERT_EQ(x_->trashCount, 1) << money;
    EXPECT_EQ(x_->trashedAmount, dropped) << money;
  }
}

// Frames of the private-combat ids cut short of their fields change
// nothing; a frame is read no further than its length byte says.
TEST_F(HudChatTest, PrivateCombatReadsNoFieldPastAFramesEnd) {
  variant_ = hudview::PrivateCombatVariant();
  Start();
  UserRecord& alpha = AddRival(1001, "alpha");
  // Each frame ends before its fields do: the first has only the two low bytes of id 1001 (E9 03)
  // after the name, others lack the NUL of a text or a whole field.
  const Bytes cut[] = {
      Packet(kMsgUserEnter, Z("charlie") + Bytes{0xE9, 0x03}),
      Packet(kMsgUserEnter, Bytes{'c', 'h', 'a'}),
      Packet(kMsgUserLeave, Bytes{0xE9, 0x03, 0}),
      Packet(kMsgUserDefeat, U32(1001) + U32(kOwnId)),
      Packet(kMsgChat, Z("alpha")),
      Packet(kMsgChatShout, Bytes{'a', 'l'}),
      Packet(0x25, U32(1001) + Bytes{7, 0}),
      Packet(0x26, U32(1001)),
      Bytes{0xF1, 3, kMsgUserDefeat},
  };
  for (const Bytes& frame : cut) Receive(frame);
  EXPECT_THAT(LogLines(), IsEmpty());
  EXPECT_EQ(view_->Chat().listBox.GetCount(), 0);
  EXPECT_EQ(alpha.statS, 0);
  EXPECT_EQ(alpha.allyMark, 0);
}

TEST_F(HudChatTest, OperatorShoutShowsOnlyAsTheOperatorMessage) {
  Start();
  // Sounds recorded so far are dropped, so that the check below sees only the one the operator's
  // message starts.
  n_->soundCount = 0;
  Receive(Packet(kMsgChatShout, Z("운/영/자") + Z("서버 점검")));
  EXPECT_STREQ(view_->Chat().masterText, "서버 점검");
  EXPECT_THAT(LogLines(), IsEmpty());
  EXPECT_EQ(view_->Chat().listBox.GetCount(), 0);
  EXPECT_THAT(std::vector<int>(n_->sounds, n_->sounds + n_->soundCount), ElementsAre(404));
  Frame(19000);
  EXPECT_STREQ(view_->Chat().masterText, "서버 점검");
  // 19000 + 1001 = 20001 ms after the message: it stays for about 20 s and is then emptied.
  Frame(1001);
  EXPECT_STREQ(view_->Chat().masterText, "");
}

TEST_F(HudChatTest, LogShowsAtMostFiveLines) {
  Start();
  for (int i = 0; i < 7; ++i) view_->AddSystemLine(("line " + std::to_string(i)).c_str());
  EXPECT_THAT(LogLines(), ElementsAre("line 2", "line 3", "line 4", "line 5", "line 6"));
  // This clears the recorded blit calls, not the chat log, whose lines are still drawn by the next
  // frame.
  ClearLog();
  Frame();
  EXPECT_EQ(Calls("BlitDllDrawText").size(), 5u);
}

// Frames of the largest size, names and texts without bounds of their own.
TEST_F(HudChatTest, NetworkTextIsBoundedIntoEveryField) {
  Start();
  UserRecord& speaker = AddRival(1001, "alpha");
  const std::string longText(240, 'x');
  const std::string longName(240, 'n');
  Receive(Packet(kMsgChatShout, Z("alpha") + Z(longText)));
  // The line is cut at 111 bytes: "[alpha]" takes 7, which leaves room for 104 of the 240
  // characters.
  EXPECT_EQ(LastLogLine(), "[alpha]" + longText.substr(0, 111 - 7));
  Receive(Packet(kMsgChat, Z("alpha") + Z(longText)));
  const hudview::ChatBalloon& balloon = view_->Chat().balloons[0];
  ASSERT_EQ(balloon.speaker, &speaker);
  EXPECT_LT(std::strlen(balloon.text), sizeof balloon.text);
  EXPECT_EQ(std::string(balloon.text).substr(0, 20), std::string(18, 'x') + "\r\n");
  Receive(Packet(kMsgUserEnter, Z(longName) + U32(5)));
  EXPECT_EQ(LastLogLine().size(), 111u);
  Receive(Packet(kMsgChatShout, Z("운/영/자") + Z(longText)));
  EXPECT_EQ(std::strlen(view_->Chat().masterText), 199u);

  // Conversions in a received text are shown as they stand.
  Receive(Packet(kMsgUserEnter, Z("%s%n%d") + U32(6)));
  // The name must reach the log as data; used as a format string, %s and %n would read or write
  // through arguments that do not exist.
  EXPECT_EQ(LastLogLine(), "#%s%n%d : 입장하셨습니다.");

  // A text without its NUL, or a frame shorter than its fields: dropped.
  const std::size_t lines = LogLines().size();
  Receive(Packet(kMsgChatShout, Z("alpha") + Bytes{'a', 'b'}));
  Receive(Packet(kMsgUserEnter, Z("delta") + Bytes{1, 2}));
  Receive(Packet(kMsgUserDefeat, U32(1001) + U32(kOwnId)));
  Receive(Packet(kMsgAllySet, U32(1001)));
  EXPECT_EQ(LogLines().size(), lines);
}

TEST_F(HudChatTest, BurstsOfChatKeepTheListAndBalloonRingBounded) {
  Start();
  std::vector<UserRecord*> speakers;
  for (std::uint32_t i = 0; i < 150; ++i)
    speakers.push_back(&AddRival(2000 + i, ("r" + std::to_string(i)).c_str()));
  // 150 speakers with 4 lines each make 600 lines, more than the 500 rows the list may hold and
  // far more speakers than the ring has balloons for.
  for (int round = 0; round < 4; ++round)
    for (std::uint32_t i = 0; i < 150; ++i)
      Receive(Packet(kMsgChat, Z("r" + std::to_string(i)) + Z("line " + std::to_string(round))));
  const hudview::HudChatState& c = view_->Chat();
  EXPECT_LE(c.listBox.GetCount(), 500);
  EXPECT_EQ(c.listBox.GetCurSel(), c.listBox.GetCount() - 6) << "the newest six rows stay in view";
  EXPECT_EQ(c.listBox.GetString(c.listBox.GetCount() - 1), "[r149]line 3");
  int active = 0;
  for (const hudview::ChatBalloon& b : c.balloons) active += b.active;
  EXPECT_EQ(active, 99) << "a full ring gives up its oldest balloons";
  ClearLog();
  Frame();
  EXPECT_EQ(Calls("BlitDllPreviousPrintPalettEffect").size(), 99u);
  Frame(10001);
  Frame();
  ClearLog();
  Frame();
  EXPECT_THAT(Calls("BlitDllPreviousPrintPalettEffect"), IsEmpty()) << "every balloon expired";
  // Equal indexes mean an empty ring, so the expired balloons have given their slots back and are
  // not just left undrawn.
  EXPECT_EQ(c.balloonOldest, c.balloonNext);
}

TEST_F(HudChatTest, BalloonsFollowTheirSpeakerAndNoOneElse) {
  Start();
  UserRecord& near = AddRival(1001, "alpha");
  UserRecord& far = AddRival(1002, "bravo");
  // The two offsets are added: 1000 + 1001 = 2001 is out of reach, although the straight line is
  // only about 1415 pixels.
  far.x = n_->own.x + 1000;
  far.y = n_->own.y + 1001;
  Receive(Packet(kMsgChat, Z("alpha") + Z("one")));
  Receive(Packet(kMsgChat, Z("alpha") + Z("two")));
  Receive(Packet(kMsgChat, Z("bravo") + Z("too far")));
  ClearLog();
  Frame();
  std::vector<std::string> texts;
  for (const std::string& call : Calls("BlitDllDrawTextEx"))
    if (call.find("0xDCEAFF") != std::string::npos) texts.push_back(call);
  ASSERT_EQ(texts.size(), 1u) << "a second line replaces the first; 2001 pixels away: none";
  EXPECT_NE(texts[0].find(",two,"), std::string::npos) << texts[0];

  // A robot that leaves takes its balloon with it.
  view_->ReleaseUser(&near);
  ClearLog();
  Frame();
  EXPECT_THAT(Calls("BlitDllPreviousPrintPalettEffect"), IsEmpty());
}

TEST_F(HudChatTest, DestroyWithTheChatLineOpenLeavesNoControlOrExcludedRectangle) {
  Start();
  ASSERT_NE(OpenChatLine(), nullptr);
  Type("unsent");
  EXPECT_NE(context_.presentExceptRect.left, 0);
  // Destroy has to undo what the open line set up, the edit control and the excluded rectangle,
  // and must not send the unfinished text.
  view_->Destroy();
  EXPECT_EQ(plat::GetDlgItem(main_, hudview::kChatEditId), nullptr);
  EXPECT_EQ(context_.presentExceptRect.left, 0);
  EXPECT_THAT(g_sent, IsEmpty());
}

// The input method composes a syllable in the chat line before committing
// it. SDL's events need its video: the test runs again under the offscreen
// driver.
TEST_F(HudChatTest, KoreanInputMethodCompositionReachesTheChatLine) {
  if (plat::IsHeadless()) GTEST_SKIP() << "needs SDL video (see the offscreen run)";
  Start();
  ASSERT_NE(OpenChatLine(), nullptr);
  auto utf8 = [](const char8_t* text) { return std::string(reinterpret_cast<const char*>(text)); };
  for (const char8_t* composing : {u8"ㅎ", u8"하", u8"한"}) {
    // The three steps are one syllable being built up; until it is committed the edit control must
    // stay empty.
    ASSERT_TRUE(plat::test::PushTextEditingEvent(utf8(composing)));
    plat::PumpMessages();
    EXPECT_EQ(plat::GetWindowText(view_->Chat().edit->hwnd()), "") << "a composition is not text yet";
  }
  for (const char8_t* committed : {u8"한", u8"글"}) {
    ASSERT_TRUE(plat::test::PushTextInputEvent(utf8(committed)));
    plat::PumpMessages();
  }
  EXPECT_EQ(plat::GetWindowText(view_->Chat().edit->hwnd()), "한글");
  plat::test::AdvanceClock(2001);
  PressEnter();
  ASSERT_EQ(g_sent.size(), 1u);
  EXPECT_EQ(g_sent[0], Packet(kMsgChat, Z("한글")));
  // Byte 3 is the first byte of the text, after the start byte, the length and the message id. The
  // first syllable is C7 D1 in CP949, while in UTF-8 it would begin with ED.
  EXPECT_EQ(g_sent[0][3], 0xC7) << "CP949, not UTF-8";
}

}  // namespace
}  // namespace hud_panels_test
