// The web board: the web view on the board page, the back button and its
// edges, and packets that change nothing.
#include "SocialFixture.h"

namespace social_test {
namespace {

class BoardTest : public SocialTest {
 protected:
  void SetUp() override {
    SocialTest::SetUp();
    Open(ScreenBoard);
    Frames();
  }
};

TEST_F(BoardTest, ShowsTheBoardPageAndGoesBackFromItsButton) {
  HWND web = plat::GetDlgItem(main_, 103902);
  ASSERT_NE(web, nullptr);
  EXPECT_EQ(plat::WebViewGetAddress(web), "http://127.0.0.1:8080/board/");
  EXPECT_TRUE(opened_.empty());  // a browser only on a click on the address
  Deliver(Packet(31));
  Deliver(Packet(2, {1}));
  EXPECT_TRUE(sentFrames_.empty());
  EXPECT_EQ(plat::GetDlgItem(main_, 103902), web);

  // Pressed on the button, released elsewhere: the board stays.
  plat::test::InjectMouseMove(700, 550);
  plat::test::InjectMouseButton(VK_LBUTTON, true, 700, 550);
  plat::test::InjectMouseMove(766, 570);
  plat::test::InjectMouseButton(VK_LBUTTON, false, 766, 570);
  Pump();
  EXPECT_EQ(Current(), ScreenBoard);

  ClickAt(765, 570);  // edges included
  Pump();
  EXPECT_EQ(Current(), ScreenMenu);
  EXPECT_EQ(plat::GetDlgItem(main_, 103902), nullptr);
}

}  // namespace
}  // namespace social_test
