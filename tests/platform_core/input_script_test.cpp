// The scripted input of end-to-end runs reaches the windows as real input.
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

TEST(InputScriptTest, PlaysKeysTextClicksPressesAndReleasesInOrder) {
  plat::RegisterClass("ScriptTarget", Proc);
  HWND main = plat::CreateWindowEx(0, "ScriptTarget", "", WS_POPUP | WS_VISIBLE, RECT{0, 0, 800, 600},
                                   nullptr, 0);
  plat::SetMainWindow(main);
  plat::SetFocus(main);
  ASSERT_TRUE(plat::test::RunLoopUntil([] { return g_messages.size() >= 6; }, 3000));
  // A click, then a press and a release on lines of their own.
  EXPECT_EQ(g_messages, (std::vector<UINT>{WM_KEYDOWN, WM_KEYUP, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN,
                                           WM_LBUTTONUP}));
  EXPECT_EQ(g_chars, std::string("가a"));  // CP949 bytes, lead then trail
}

}  // namespace
