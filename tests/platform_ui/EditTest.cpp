// The one-line edit: typed text in CP949, byte limits, editing keys,
// subclassing, and the keys that close windows.
#include <string>

#include "UiFixture.h"

namespace {

class EditTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    edit_ = Child(WC_EDIT, "", ES_AUTOHSCROLL, RECT{10, 10, 300, 30}, 20008);
    ASSERT_NE(edit_, nullptr);
    plat::SetFocus(edit_);
  }
  static void Type(const char* utf8) {
    plat::test::InjectText(utf8);
    Pump();
  }
  std::string Text() const { return plat::GetWindowText(edit_); }
  HWND edit_ = nullptr;
};

// u8 literals stay UTF-8 whatever the execution character set: they are what
// the input method delivers. Plain literals are CP949, as the edit holds them.
#define UTF8(s) reinterpret_cast<const char*>(u8##s)

TEST_F(EditTest, TypedAsciiAndKoreanArriveAsCp949) {
  Type(UTF8("ab"));
  Type(UTF8("한글"));
  EXPECT_EQ(Text(), "ab한글");
  EXPECT_EQ(Text().size(), 6u);
  // Each change is reported to the parent.
  EXPECT_EQ(Of(main_, WM_COMMAND).back().wParam, MAKEWPARAM(20008, EN_CHANGE));
}

TEST_F(EditTest, TwoByteCharacterWaitsForItsSecondByte) {
  const std::string han = "한";
  plat::SendMessage(edit_, WM_CHAR, static_cast<BYTE>(han[0]), 1);
  EXPECT_EQ(Text(), "");
  plat::SendMessage(edit_, WM_CHAR, static_cast<BYTE>(han[1]), 1);
  EXPECT_EQ(Text(), han);
  // A lead byte followed by a control byte is dropped.
  plat::SendMessage(edit_, WM_CHAR, static_cast<BYTE>(han[0]), 1);
  plat::SendMessage(edit_, WM_CHAR, 0x0D, 1);
  plat::SendMessage(edit_, WM_CHAR, 'x', 1);
  EXPECT_EQ(Text(), han + "x");
}

TEST_F(EditTest, ByteLimitNeverSplitsACharacter) {
  plat::SendMessage(edit_, EM_LIMITTEXT, 5, 0);
  Type(UTF8("ab한글"));  // 2 + 2 bytes fit, the second character would need 6
  EXPECT_EQ(Text(), "ab한");
  Type(UTF8("cd"));
  EXPECT_EQ(Text(), "ab한c");
  // The limit binds typing only; text set by the program stays whole.
  plat::SetWindowText(edit_, "0123456789");
  EXPECT_EQ(Text(), "0123456789");
}

TEST_F(EditTest, EditingKeysWorkOnWholeCharacters) {
  Type(UTF8("a한b글"));
  Tap(VK_BACK);
  EXPECT_EQ(Text(), "a한b");
  Tap(VK_LEFT);
  Tap(VK_BACK);
  EXPECT_EQ(Text(), "ab");
  Tap(VK_HOME);
  Type(UTF8("가"));
  Tap(VK_DELETE);
  EXPECT_EQ(Text(), "가b");
  Tap(VK_END);
  Type(UTF8("z"));
  EXPECT_EQ(Text(), "가bz");
}

TEST_F(EditTest, TypingReplacesTheSelection) {
  auto selection = [&] {
    DWORD from = 99, to = 99;
    plat::SendMessage(edit_, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    return std::make_pair(from, to);
  };
  // A saved id, all of it selected: typing it again gives it once.
  plat::SetWindowText(edit_, "tester");
  plat::SendMessage(edit_, EM_SETSEL, 0, -1);
  EXPECT_EQ(selection(), std::make_pair(DWORD{0}, DWORD{6}));
  Type(UTF8("tester"));
  EXPECT_EQ(Text(), "tester");
  EXPECT_EQ(selection(), std::make_pair(DWORD{6}, DWORD{6}));

  // Backspace takes the selection (ends on character boundaries), not one more character.
  plat::SetWindowText(edit_, "가나다");
  plat::SendMessage(edit_, EM_SETSEL, 3, 1);  // ends inside 나 and 가 go back to their starts
  EXPECT_EQ(selection(), std::make_pair(DWORD{0}, DWORD{2}));
  plat::SendMessage(edit_, EM_SETSEL, 2, 4);
  Tap(VK_BACK);
  EXPECT_EQ(Text(), "가다");

  // The arrows leave the selection at its end; a start of -1 only drops it.
  plat::SendMessage(edit_, EM_SETSEL, 0, 2);
  Tap(VK_RIGHT);
  Type(UTF8("x"));
  EXPECT_EQ(Text(), "가x다");
  plat::SendMessage(edit_, EM_SETSEL, 0, -1);
  plat::SendMessage(edit_, EM_SETSEL, static_cast<WPARAM>(-1), 0);
  Type(UTF8("!"));
  EXPECT_EQ(Text(), "가x다!");

  // A replacement that would not fit the limit leaves the text as it was.
  plat::SendMessage(edit_, EM_LIMITTEXT, 6, 0);
  plat::SendMessage(edit_, EM_SETSEL, 2, 3);
  Type(UTF8("한"));
  EXPECT_EQ(Text(), "가x다!");
}

TEST_F(EditTest, ReadOnlyEditRefusesTyping) {
  plat::SetWindowText(edit_, "fixed");
  plat::SendMessage(edit_, EM_SETREADONLY, 1, 0);
  Type(UTF8("x"));
  Tap(VK_BACK);
  EXPECT_EQ(Text(), "fixed");
}

// A subclass that forwards keys after the base handling, as the game's key-forwarding edit does.
std::vector<std::string> g_seenTexts;
plat::WNDPROC g_baseEdit = nullptr;
LRESULT ForwardingEdit(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_SYSKEYDOWN && wParam == static_cast<WPARAM>(VK_F4)) return 0;
  LRESULT result = plat::CallWindowProc(g_baseEdit, hwnd, msg, wParam, lParam);
  if (msg == WM_KEYDOWN) g_seenTexts.push_back(plat::GetWindowText(hwnd));
  return result;
}

TEST_F(EditTest, SubclassSeesKeyDownAfterTheBaseEdited) {
  g_seenTexts.clear();
  g_baseEdit = plat::SetWindowProc(edit_, ForwardingEdit);
  Type(UTF8("ab"));
  Tap(VK_BACK);
  ASSERT_EQ(g_seenTexts.size(), 1u);
  EXPECT_EQ(g_seenTexts[0], "a");
}

TEST_F(EditTest, AltF4ClosesAPlainWindowButASubclassCanDropIt) {
  g_baseEdit = plat::SetWindowProc(edit_, ForwardingEdit);
  plat::test::InjectKey(VK_F4, true, true);
  plat::test::InjectKey(VK_F4, false, true);
  Pump();
  Pump();
  EXPECT_TRUE(plat::IsWindow(main_));

  // Without the focus on the edit, the main window's default handling closes it.
  plat::SetFocus(nullptr);
  plat::test::InjectKey(VK_F4, true, true);
  Pump();
  ASSERT_EQ(Of(main_, WM_SYSKEYDOWN).size(), 1u);
  EXPECT_EQ(Of(main_, WM_SYSKEYDOWN)[0].wParam, static_cast<WPARAM>(VK_F4));
  Pump();
  EXPECT_EQ(Of(main_, WM_CLOSE).size(), 1u);
  EXPECT_FALSE(plat::IsWindow(main_));
  plat::test::InjectKey(VK_F4, false, true);
  Pump();
}

TEST_F(EditTest, KeyMessagesCarryRepeatAndTransitionBits) {
  plat::SetFocus(nullptr);
  plat::test::InjectKey('A', true);
  plat::test::InjectKey('A', true);
  EXPECT_EQ(plat::GetAsyncKeyState('A') & 0x8000, 0x8000);
  plat::test::InjectKey('A', false);
  EXPECT_EQ(plat::GetAsyncKeyState('A'), 0);
  Pump();
  auto downs = Of(main_, WM_KEYDOWN);
  auto ups = Of(main_, WM_KEYUP);
  ASSERT_EQ(downs.size(), 2u);
  ASSERT_EQ(ups.size(), 1u);
  EXPECT_EQ(downs[0].lParam, 1);
  EXPECT_EQ(downs[1].lParam, 1 | (1 << 30));
  EXPECT_EQ(ups[0].lParam, static_cast<LPARAM>(0xC0000001u));
}

TEST_F(EditTest, ClickGivesTheEditTheFocus) {
  plat::SetFocus(nullptr);
  Click(50, 20);
  EXPECT_EQ(plat::GetFocus(), edit_);
  Type(UTF8("k"));
  EXPECT_EQ(Text(), "k");
}

}  // namespace
