// The scripted input of end-to-end runs reaches the windows as real input,
// and its wait lines hold it until what they wait for has happened.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/system.h"
#include "platform/testing.h"
#include "platform/window.h"

namespace {

std::vector<UINT> g_messages;
std::string g_chars;

LRESULT Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_KEYDOWN || msg == WM_KEYUP || msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP) {
    g_messages.push_back(msg);
  }
  if (msg == WM_CHAR) g_chars += static_cast<char>(wParam);
  if (msg == WM_LBUTTONUP) {
    EXPECT_EQ(GET_X_LPARAM(lParam), 10);
    EXPECT_EQ(GET_Y_LPARAM(lParam), 20);
  }
  return plat::DefWindowProc(hwnd, msg, wParam, lParam);
}

// Runs the loop for a few passes; true when `done` became true meanwhile.
bool SettlesTo(const std::function<bool()>& done) { return plat::test::RunLoopUntil(done, 100); }

TEST(InputScriptTest, PlaysInputInOrderAndWaitsForEvents) {
  plat::RegisterClass("ScriptTarget", Proc);
  HWND main =
      plat::CreateWindowEx(0, "ScriptTarget", "", WS_POPUP | WS_VISIBLE, RECT{0, 0, 800, 600}, nullptr, 0);
  plat::SetMainWindow(main);
  plat::SetFocus(main);
  ASSERT_TRUE(plat::test::RunLoopUntil([] { return g_chars.size() == 3; }, 3000));
  EXPECT_EQ(g_messages, (std::vector<UINT>{WM_KEYDOWN, WM_KEYUP}));
  EXPECT_EQ(g_chars, std::string("가a"));  // CP949 bytes, lead then trail

  // The picture line asked for the picture after its event, once, even
  // while later lines wait.
  EXPECT_FALSE(plat::test::TakePictureRequest());
  plat::test::NoteRunEvent("sound", "122");
  EXPECT_FALSE(plat::test::TakePictureRequest());
  plat::test::NoteRunEvent("sound", "601");
  EXPECT_TRUE(plat::test::TakePictureRequest());
  EXPECT_FALSE(plat::test::TakePictureRequest());
  plat::test::NoteRunEvent("sound", "601");
  EXPECT_FALSE(plat::test::TakePictureRequest());

  // The click waits for a library whose name starts with "Plugin".
  plat::test::NoteRunEvent("load", "OtherPlugin");
  EXPECT_FALSE(SettlesTo([] { return g_messages.size() > 2; }));
  plat::test::NoteRunEvent("load", "PLUGINS");
  ASSERT_TRUE(plat::test::RunLoopUntil([] { return g_messages.size() == 6; }, 3000));
  // A click, then a press and a release on lines of their own.
  EXPECT_EQ(g_messages, (std::vector<UINT>{WM_KEYDOWN, WM_KEYUP, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN,
                                           WM_LBUTTONUP}));

  // A box before the key B does not count for the wait after it.
  plat::MessageBox(main, "Hello", "Title", MB_OK);
  plat::test::NoteFrameDrawn();
  EXPECT_FALSE(SettlesTo([] { return g_messages.size() > 6; }));
  plat::test::NoteFrameDrawn();
  ASSERT_TRUE(plat::test::RunLoopUntil([] { return g_messages.size() == 8; }, 3000));
  EXPECT_FALSE(SettlesTo([] { return plat::test::RunEndRequested(); }));

  plat::MessageBox(main, "Hello there", "Title", MB_OK);
  EXPECT_TRUE(plat::test::RunLoopUntil([] { return plat::test::RunEndRequested(); }, 3000));
}

}  // namespace
