// The screens' message box: its kinds, clicks, opening and text.
#include <string>

#include "KitFixture.h"
#include "ScreenKit/DialogBox.h"

namespace interface_test {
namespace {

class DialogBoxTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    box_.Initialize(blit_);
  }
  // Moves the cursor, lets the box hit-test, and releases the button there.
  BYTE ReleaseAt(int x, int y) {
    MoveCursor(x, y);
    box_.HitTest();
    return box_.Click();
  }
  CDialogBox box_;
};

TEST_F(DialogBoxTest, EachKindAnswersItsButtons) {
  struct Case {
    BYTE kind;
    int x, y;
    BYTE click;
  };
  const Case cases[] = {
      {kDialogBoxOk, 400, 335, kDialogButtonOk},
      {kDialogBoxOk, 346, 319, kDialogButtonOk},  // edges count as inside
      {kDialogBoxOk, 453, 350, kDialogButtonOk},
      {kDialogBoxOk, 345, 319, kDialogButtonNone},
      {kDialogBoxCancel, 400, 335, kDialogButtonCancel},
      {kDialogBoxCancel, 300, 335, kDialogButtonNone},
      {kDialogBoxOkCancel, 300, 335, kDialogButtonOk},
      {kDialogBoxOkCancel, 480, 335, kDialogButtonCancel},
      {kDialogBoxOkCancel, 400, 335, kDialogButtonNone},  // between the two
      {kDialogBoxWait, 400, 335, kDialogButtonNone},      // no buttons at all
      {kDialogBoxWait, 300, 335, kDialogButtonNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " at " << c.x << "," << c.y);
    box_.Show(c.kind);
    EXPECT_EQ(ReleaseAt(c.x, c.y), c.click);
    // A hit closes the box for the screen; a miss leaves it shown.
    EXPECT_EQ(box_.GetKind(), c.click ? BYTE{kDialogBoxNone} : c.kind);
    EXPECT_EQ(box_.Click(), kDialogButtonNone);
    box_.Hide();
    EXPECT_EQ(box_.GetKind(), kDialogBoxNone);
  }
}

TEST_F(DialogBoxTest, ABoxShownAgainDoesNotAnswerWithTheLastHover) {
  box_.Show(kDialogBoxOk);
  ASSERT_EQ(ReleaseAt(400, 335), kDialogButtonOk);
  box_.Hide();
  MoveCursor(100, 100);  // the screen sees the move, the hidden box does not
  box_.Show(kDialogBoxOk);
  EXPECT_EQ(box_.Click(), kDialogButtonNone);
  EXPECT_EQ(box_.GetKind(), kDialogBoxOk);
}

TEST_F(DialogBoxTest, TheFirstDrawPlaysTheOpeningThenTheBox) {
  box_.SetText("접속이 끊어졌습니다.");
  box_.Show(kDialogBoxOkCancel);
  ClearBlitLog(blit_);
  box_.Draw(0);
  std::string log = Log();
  EXPECT_EQ(CountOf(log, "BlitDllCurrentPrintExceptRect(0,0,0,0)"), 10);
  EXPECT_EQ(CountOf(log, "BlitDllSpriteToSpriteCopy("), 10);
  // Growing from 50 pixels inside the box to 5.
  EXPECT_NE(log.find(",253,132,546,327,0,0,393,295,0x1008000)"), std::string::npos);
  EXPECT_NE(log.find(",208,87,591,372,0,0,393,295,0x1008000)"), std::string::npos);
  EXPECT_EQ(CountOf(log, "BlitDllDrawTextEx(213,102,596,377,접속이 끊어졌습니다.,0xC8C8E6,6,0)"), 1);

  // Later frames draw the box only; a hovered button shows its pressed picture.
  MoveCursor(300, 335);
  box_.HitTest();
  ClearBlitLog(blit_);
  box_.Draw(1);
  log = Log();
  EXPECT_EQ(CountOf(log, "BlitDllCurrentPrint"), 0);
  EXPECT_EQ(CountOf(log, "BlitDllPreviousPrintSprite("), 2);  // box and pressed OK
  EXPECT_NE(log.find(",254,319)"), std::string::npos);
}

TEST_F(DialogBoxTest, HideReleasesEveryPicture) {
  box_.Show(kDialogBoxOkCancel);
  ClearBlitLog(blit_);
  box_.Hide();
  EXPECT_EQ(CountOf(Log(), "BlitDllReleaseSprite("), 5);
  box_.Show(kDialogBoxWait);
  ClearBlitLog(blit_);
  box_.Show(kDialogBoxOk);  // shown again without Hide: the old picture goes
  EXPECT_EQ(CountOf(Log(), "BlitDllReleaseSprite("), 1);
}

TEST_F(DialogBoxTest, TextIsCutAt999Bytes) {
  const std::string text(1200, 'a');
  box_.SetText(text.c_str());
  EXPECT_EQ(std::string(box_.GetText()), text.substr(0, 999));
  box_.SetText("");
  EXPECT_EQ(std::string(box_.GetText()), "");
}

}  // namespace
}  // namespace interface_test
