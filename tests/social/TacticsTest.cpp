// The strategy room: entry frames, the chat line and its gate, the chat list
// from the server's frames, and the whiteboard's strokes sent, received and
// drawn, with the pen taken by another player.
#include "SocialFixture.h"

namespace social_test {
namespace {

constexpr int kBoardX = 411, kBoardY = 93;

Bytes Word(int v) { return {static_cast<BYTE>(v & 0xFF), static_cast<BYTE>(v >> 8)}; }
Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
Bytes Text(const std::string& s) {
  Bytes b(s.begin(), s.end());
  b.push_back(0);
  return b;
}

class TacticsTest : public SocialTest {
 protected:
  void SetUp() override {
    SocialTest::SetUp();
    Open(ScreenTactics, true);
    Frames();
  }
  void PressBoard(int bx, int by) {
    ClearBlitLog();
    ClickAt(kBoardX + bx, kBoardY + by);
  }
};

TEST_F(TacticsTest, EntryFramesAndTheChatGate) {
  EXPECT_EQ(sentFrames_, (std::vector<Bytes>{{0xF1, 0x05, 0x1A, 0x04, 0xF2}, {0xF1, 0x04, 0x0A, 0xF2}}));
  EXPECT_EQ(context_.presentExceptRect.left, 27);
  sentFrames_.clear();

  Type("hi");
  Key(VK_RETURN);  // within 2 s of entering: nothing goes, and the line is emptied
  EXPECT_TRUE(sentFrames_.empty());
  EXPECT_EQ(plat::GetWindowText(plat::GetFocus()), "");
  plat::test::AdvanceClock(2001);
  Key(VK_RETURN);  // the refused line does not go with the next Enter; an empty one does
  EXPECT_EQ(sentFrames_, (std::vector<Bytes>{{0xF1, 0x05, 0x0B, 0x00, 0xF2}}));
  sentFrames_.clear();
  plat::test::AdvanceClock(2001);
  Type("hi");
  Key(VK_RETURN);
  EXPECT_EQ(sentFrames_, (std::vector<Bytes>{{0xF1, 0x07, 0x0B, 'h', 'i', 0x00, 0xF2}}));
  EXPECT_EQ(plat::GetWindowText(plat::GetFocus()), "");
}

TEST_F(TacticsTest, ChatListShowsOwnAndOtherLinesAndScrollsToTheEnd) {
  Deliver(Packet(10, Text("kim")));
  Deliver(Packet(11, Join({Text("pilot7"), Text("hello")})));
  Deliver(Packet(11, Join({Text("lee"), Text("hey")})));
  Frames(1);
  std::string log = BlitLog();
  EXPECT_GE(CountOf(log, "BlitDllDrawText(15,102,kim : 입장하셨습니다.,0x1EFA1E,1)"), 1);
  EXPECT_GE(CountOf(log, "BlitDllDrawText(15,120,pilot7 : hello,0x00FAFA,1)"), 1);
  EXPECT_GE(CountOf(log, "BlitDllDrawText(15,138,lee : hey,0x1EFA1E,1)"), 1);

  // 31 lines: the view follows to line 6, the last 25 rows.
  for (int i = 3; i < 31; ++i) Deliver(Packet(11, Join({Text("lee"), Text("m" + std::to_string(i))})));
  ClearBlitLog();
  Frames(1);
  log = BlitLog();
  EXPECT_GE(CountOf(log, "BlitDllDrawText(15,102,lee : m6,"), 1);
  EXPECT_GE(CountOf(log, "BlitDllDrawText(15,534,lee : m30,"), 1);
}

TEST_F(TacticsTest, ScrollArrowsMoveTheThumbToTheTracksEndOnTheLastLine) {
  for (const char* text : {"a", "b", "c"}) Deliver(Packet(11, Join({Text("lee"), Text(text)})));
  ClickAt(380, 530);  // down: line 1 of 3, the thumb at 105 + 1 × 412 / 3
  ClearBlitLog();
  Frames(1);
  EXPECT_GE(CountOf(BlitLog(), ",371,242)"), 1);
  ClickAt(380, 530);  // the last line
  ClearBlitLog();
  Frames(1);
  EXPECT_GE(CountOf(BlitLog(), ",371,516)"), 1);
  EXPECT_GE(CountOf(BlitLog(), "BlitDllDrawText(15,102,lee : c,"), 1);
  ClickAt(380, 96);  // up again
  ClearBlitLog();
  Frames(1);
  EXPECT_GE(CountOf(BlitLog(), ",371,242)"), 1);
}

TEST_F(TacticsTest, LongOrUnterminatedNamesAreCutToTheirBuffers) {
  const std::string longName(60, 'n');
  Deliver(Packet(11, Join({Text(longName), Bytes(150, 'x')})));  // the message runs to the frame's end
  Deliver(Packet(15, Text(std::string(40, 'o'))));
  Frames(1);
  const std::string log = BlitLog();
  EXPECT_GE(
      CountOf(log, "BlitDllDrawText(15,102," + std::string(43, 'n') + " : " + std::string(99, 'x') + ","), 1);
  EXPECT_GE(CountOf(log, "BlitDllDrawText(716,443," + std::string(21, 'o') + ","), 1);
  Deliver(Bytes{0xF1, 0x03, 0x0B});  // shorter than any frame
  Frames(1);
}

TEST_F(TacticsTest, BrushLineAndEraserStrokesAreSentAndDrawn) {
  sentFrames_.clear();
  PressBoard(10, 20);
  ASSERT_EQ(sentFrames_.size(), 1u);
  EXPECT_EQ(sentFrames_[0], (Bytes{0xF1, 0x09, 0x11, 10, 0, 20, 0, 0, 0xF2}));
  std::string log = BlitLog();
  for (const char* point : {",10,20,0x0000FF)", ",11,20,0x0000FF)", ",10,21,0x0000FF)", ",11,21,0x0000FF)"}) {
    EXPECT_GE(CountOf(log, point), 1) << point;
  }

  // Colour 9 from the palette, then the line tool: A, B, C send one segment.
  ClickAt(669, 415);
  ClickAt(590, 400);
  sentFrames_.clear();
  PressBoard(0, 0);
  PressBoard(4, 0);
  PressBoard(7, 7);
  ASSERT_EQ(sentFrames_.size(), 1u);
  EXPECT_EQ(sentFrames_[0], (Bytes{0xF1, 0x0D, 0x19, 0, 0, 0, 0, 4, 0, 0, 0, 9, 0xF2}));

  // The eraser by the board's corner stays inside the picture.
  ClickAt(610, 400);
  sentFrames_.clear();
  PressBoard(2, 3);
  EXPECT_EQ(sentFrames_[0], (Bytes{0xF1, 0x09, 0x10, 2, 0, 3, 0, 0, 0xF2}));
  EXPECT_GE(CountOf(BlitLog(), ",0,0,8,9,0xFF0000)"), 1);

  // Off the picture nothing is drawn or sent.
  sentFrames_.clear();
  ClickAt(kBoardX + 368, kBoardY + 10);
  EXPECT_TRUE(sentFrames_.empty());
}

TEST_F(TacticsTest, ReceivedStrokesAreDrawnInTheirColourAndCheckedFirst) {
  ClearBlitLog();
  Deliver(Packet(17, Join({Word(30), Word(40), {3}})));
  Deliver(Packet(25, Join({Word(0), Word(0), Word(3), Word(0), {4}})));
  Deliver(Packet(16, Join({Word(366), Word(287), {0}})));
  std::string log = BlitLog();
  EXPECT_GE(CountOf(log, ",31,41,0xFFFF00)"), 1);
  EXPECT_EQ(CountOf(log, ",0x00FF00)"), 3);  // the line without its end point
  EXPECT_GE(CountOf(log, ",360,281,368,289,0xFF0000)"), 1);

  ClearBlitLog();
  Deliver(Packet(17, Join({Word(30), Word(40), {16}})));                     // no such colour
  Deliver(Packet(17, Join({Word(368), Word(40), {3}})));                     // off the board
  Deliver(Packet(25, Join({Word(0), Word(0), Word(60000), Word(0), {4}})));  // ends off the board
  Deliver(Bytes{0xF1, 0x07, 0x11, 1, 0, 1, 0xF2});                           // too short
  log = BlitLog();
  EXPECT_EQ(CountOf(log, "BlitDllDrawPointSurface("), 0);

  // The local colour stays red.
  sentFrames_.clear();
  PressBoard(50, 50);
  EXPECT_EQ(sentFrames_[0][7], 0);
}

TEST_F(TacticsTest, TakingThePenDecidesWhoDraws) {
  ClickAt(630, 400);
  EXPECT_EQ(sentFrames_.back(), (Bytes{0xF1, 0x04, 0x0F, 0xF2}));
  Deliver(Packet(15, Text("lee")));
  sentFrames_.clear();
  PressBoard(10, 10);
  EXPECT_TRUE(sentFrames_.empty());
  EXPECT_EQ(CountOf(BlitLog(), "BlitDllDrawPointSurface("), 0);
  // Received strokes are still drawn.
  Deliver(Packet(17, Join({Word(30), Word(40), {3}})));
  EXPECT_GE(CountOf(BlitLog(), "BlitDllDrawPointSurface("), 1);

  Deliver(Packet(15, Text("pilot7")));
  PressBoard(10, 10);
  EXPECT_EQ(sentFrames_.size(), 1u);
}

TEST_F(TacticsTest, ExitLeavesForTheMenuWithoutAFrame) {
  sentFrames_.clear();
  ClickAt(798, 569);  // edges included
  EXPECT_EQ(Current(), ScreenMenu);
  EXPECT_TRUE(sentFrames_.empty());
}

}  // namespace
}  // namespace social_test
