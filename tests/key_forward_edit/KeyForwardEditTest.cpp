// The key-forwarding edit line: it edits like a plain edit and hands every
// key, and mouse moves without a position, to its owner; Alt+F4 is dropped.
#include "KeyForwardEdit/KeyForwardEdit.h"

#include "tervalune/Messages.h"
#include "UiFixture.h"

namespace {

// Drives a one-line edit that sits as a child in a frame window, and checks both what the edit
// shows and what its owner is told. Each test starts with the edit created on main_ and holding
// the focus, so injected keys land in it. The messages that main_ received are then read back with
// Of().
class KeyForwardEditTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(edit_.Create(main_, RECT{27, 553, 527, 574}, 10008));
    plat::SetFocus(edit_.hwnd());
  }
  void TearDown() override {
    // The edit is destroyed while the base fixture is still up, the reverse of the order in SetUp.
    edit_.Destroy();
    UiTest::TearDown();
  }
  CKeyForwardEdit edit_;
};

TEST_F(KeyForwardEditTest, CreatesAVisibleScrollingChildOfTheOwner) {
  EXPECT_EQ(edit_.owner(), main_);
  EXPECT_EQ(plat::GetParent(edit_.hwnd()), main_);
  EXPECT_TRUE(plat::IsWindowVisible(edit_.hwnd()));
  // Only sizes are compared: 527 - 27 = 500 wide and 574 - 553 = 21 high.
  RECT bounds = edit_.GetBoundsRect();
  EXPECT_EQ(bounds.right - bounds.left, 500);
  EXPECT_EQ(bounds.bottom - bounds.top, 21);
  edit_.SetBounds(RECT{10, 20, 110, 40});
  bounds = edit_.GetBoundsRect();
  EXPECT_EQ(bounds.right - bounds.left, 100);
  EXPECT_EQ(bounds.bottom - bounds.top, 20);
}

TEST_F(KeyForwardEditTest, TypedLetterIsShownAndBothKeyMessagesReachTheOwner) {
  // InjectKey gives the key messages and InjectText the character, so the letter appears once
  // although two key events are sent.
  plat::test::InjectKey('A', true);
  plat::test::InjectText("a");
  plat::test::InjectKey('A', false);
  Pump();
  EXPECT_EQ(edit_.GetText(), "a");
  auto downs = Of(main_, WM_EDIT_KEYDOWN);
  auto ups = Of(main_, WM_EDIT_KEYUP);
  ASSERT_EQ(downs.size(), 1u);
  ASSERT_EQ(ups.size(), 1u);
  EXPECT_EQ(downs[0].wParam, static_cast<WPARAM>('A'));
  EXPECT_EQ(downs[0].lParam, 1);  // the repeat count alone
  EXPECT_EQ(ups[0].wParam, static_cast<WPARAM>('A'));
  // A plain WM_KEYUP has bits 30 and 31 of lParam set; the expected 1 shows that they do not reach
  // the owner.
  EXPECT_EQ(ups[0].lParam, 1);
  edit_.ClearText();
  EXPECT_EQ(edit_.GetText(), "");
}

// The owner sees the key after the edit has handled it.
std::string g_textAtForward;
// A window procedure gets no pointer to the test, so the handle is passed through this global. It
// must be set before RecordingOwner is installed.
HWND g_edit = nullptr;
LRESULT RecordingOwner(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_EDIT_KEYDOWN) g_textAtForward = plat::GetWindowText(g_edit);
  return UiTest::FrameProc(hwnd, msg, wParam, lParam);
}

TEST_F(KeyForwardEditTest, OwnerSeesTheKeyAfterTheEditHandledIt) {
  plat::SetWindowText(edit_.hwnd(), "ab");
  // The caret goes behind the "b", so Backspace leaves "a". A key forwarded before the edit
  // handled it would record "ab".
  plat::SendMessage(edit_.hwnd(), EM_SETSEL, 2, 2);
  g_edit = edit_.hwnd();
  plat::SetWindowProc(main_, RecordingOwner);
  Tap(VK_BACK);
  EXPECT_EQ(g_textAtForward, "a");
}

TEST_F(KeyForwardEditTest, AltF4IsDroppedWhileTheLineHasTheFocus) {
  plat::test::InjectKey(VK_F4, true, true);
  plat::test::InjectKey(VK_F4, false, true);
  Pump();
  // A second round also handles messages posted during the first, so a late WM_CLOSE would not be
  // missed.
  Pump();
  EXPECT_TRUE(plat::IsWindow(main_));
  EXPECT_TRUE(Of(main_, WM_CLOSE).empty());
}

TEST_F(KeyForwardEditTest, MouseMoveReachesTheOwnerWithoutAPosition) {
  // The position is not zero on purpose: the 0 expected in lParam can then only come from the edit
  // dropping it, while the button state in wParam passes unchanged.
  plat::SendMessage(edit_.hwnd(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(40, 5));
  auto moves = Of(main_, WM_MOUSEMOVE);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].wParam, MK_LBUTTON);
  EXPECT_EQ(moves[0].lParam, 0);
}

}  // namespace
