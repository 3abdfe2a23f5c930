// The lobby: its entry frames, the wait for the board, the board that opens
// once, the event button that follows the server, and the ways out.
#include "SocialFixture.h"

namespace social_test {
namespace {

constexpr int kWebViewId = 103902;

class LobbyTest : public SocialTest {
 protected:
  void SetUp() override {
    SocialTest::SetUp();
    Open(ScreenLobby, true);
  }
  HWND WebView() const { return plat::GetDlgItem(main_, kWebViewId); }
};

TEST_F(LobbyTest, EntryFramesGoOutInOrderAndTheLobbyWaitsForTheBoard) {
  const std::vector<Bytes> expected{{0xF1, 0x04, 0x1F, 0xF2},
                                    {0xF1, 0x05, 0x01, 0x01, 0xF2},
                                    {0xF1, 0x05, 0x1A, 0x01, 0xF2},
                                    {0xF1, 0x04, 0x45, 0xF2}};
  EXPECT_EQ(sentFrames_, expected);
  Frames(3);
  EXPECT_GE(BoxesWith("서버와 연결중입니다."), 1);
  EXPECT_EQ(WebView(), nullptr);
  // The web view's area is left out of the present; the first text is typed.
  EXPECT_EQ(context_.presentExceptRect.left, 45);
  EXPECT_EQ(context_.presentExceptRect.bottom, 400);
  EXPECT_GE(CountOf(BlitLog(), "BlitDllSpriteDrawText("), 1);
  // Under the box the buttons do nothing.
  ClickAt(650, 460);
  EXPECT_EQ(Current(), ScreenLobby);
}

TEST_F(LobbyTest, BoardOpensOnceWhateverReplyComes) {
  Deliver(Packet(31));
  const HWND web = WebView();
  ASSERT_NE(web, nullptr);
  EXPECT_EQ(plat::WebViewGetAddress(web), "http://127.0.0.1:8080/board/");
  Deliver(Packet(31));
  Deliver(Packet(32));
  Deliver(Packet(2, {'h', 'i', 0}));
  EXPECT_EQ(WebView(), web);
  // Help sends the web view to the help page; no browser opens before the
  // user clicks the shown address.
  ClickAt(720, 530);
  EXPECT_EQ(plat::WebViewGetAddress(WebView()), "http://127.0.0.1:8080/help/");
  EXPECT_TRUE(opened_.empty());
}

TEST_F(LobbyTest, EventButtonFollowsTheServersFrame) {
  Deliver(Packet(31));
  Frames(1);
  sentFrames_.clear();
  ClickAt(640, 530);  // not lit: nothing
  EXPECT_TRUE(sentFrames_.empty());
  EXPECT_EQ(Current(), ScreenLobby);

  Deliver(Bytes{0xF1, 0x04, 0x45, 0xF2});        // too short for a state: ignored
  Deliver(Bytes{0xF0, 0x05, 0x45, 0x02, 0xF2});  // not a frame
  ClickAt(641, 531);
  EXPECT_TRUE(sentFrames_.empty());

  Deliver(Packet(69, {2}));
  Deliver(Packet(69, {0}));
  ClickAt(640, 530);
  EXPECT_TRUE(sentFrames_.empty());

  Deliver(Packet(69, {1}));
  ClickAt(641, 531);
  EXPECT_EQ(sentFrames_, std::vector<Bytes>{Bytes({0xF1, 0x04, 0x20, 0xF2})});
  EXPECT_EQ(context_.nextScreenId, ScreenEventRooms);
}

TEST_F(LobbyTest, MainMenuButtonIncludesItsEdgesAndSendsTheLeaveFrames) {
  Deliver(Packet(31));
  sentFrames_.clear();
  // The exit button's right edge is outside it: nothing happens there.
  ClickAt(771, 460);
  EXPECT_EQ(Current(), ScreenLobby);
  ClickAt(701, 478);
  const std::vector<Bytes> expected{{0xF1, 0x04, 0x20, 0xF2}, {0xF1, 0x04, 0x1D, 0xF2}};
  EXPECT_EQ(sentFrames_, expected);
  EXPECT_EQ(Current(), ScreenMenu);
  EXPECT_EQ(WebView(), nullptr);  // gone with the lobby
}

TEST_F(LobbyTest, WaitWithoutAReplyEndsInABoxThatCloses) {
  Frames(1, 16000);
  Frames(3);
  EXPECT_GE(BoxesWith("서버의 응답이 없습니다."), 1);
  ClickAt(400, 334);
  Frames(1);
  ClickAt(701, 478);
  EXPECT_EQ(Current(), ScreenMenu);
}

// A press acts on what lies under it, also where the pointer rested since
// before the button answered: the box's, and the screen's once the box went.
TEST_F(LobbyTest, ABoxButtonUnderARestingPointerActs) {
  // The pointer rests where the unanswered wait's box puts its button.
  plat::test::InjectMouseMove(400, 334);
  Pump();
  Frames(1, 16000);
  Frames(3);
  ASSERT_GE(BoxesWith("서버의 응답이 없습니다."), 1);
  PressAndRelease(400, 334);
  ClearBlitLog();
  Frames(1);
  EXPECT_EQ(BoxesWith("서버의 응답이 없습니다."), 0);
}

TEST_F(LobbyTest, AButtonUnderARestingPointerActs) {
  // The main-menu button, under the pointer while the connecting box hid it.
  plat::test::InjectMouseMove(701, 478);
  Pump();
  Frames(1);
  Deliver(Packet(31));
  Frames(1);
  PressAndRelease(701, 478);
  EXPECT_EQ(Current(), ScreenMenu);
}

TEST_F(LobbyTest, ExplanationTextsFollowEachOther) {
  Frames(1);
  ClearBlitLog();
  Frames(1, 15001);
  // The board picture is restored before the next text is typed.
  EXPECT_GE(CountOf(BlitLog(), "BlitDllSpriteToSpriteCopy("), 1);
}

}  // namespace
}  // namespace social_test
