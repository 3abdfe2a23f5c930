// A main window that records what it receives, over an 800x600 screen.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/display.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/window.h"

struct Received {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

class UiTest : public ::testing::Test {
 public:
  // Static because FrameProc is a plain function with no fixture object to reach. The tests share
  // this one log, so SetUp has to empty it.
  static std::vector<Received>& Log() {
    static std::vector<Received> log;
    return log;
  }
  // Answers WM_CTLCOLOR* with what the test asks; everything else as usual.
  static LRESULT FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Recorded before it is handled, so a message that ends with the window destroyed is still in
    // the log.
    Log().push_back(Received{hwnd, msg, wParam, lParam});
    if ((msg == WM_CTLCOLORSTATIC || msg == WM_CTLCOLOREDIT) && colorHook()) {
      return colorHook()(reinterpret_cast<plat::ControlColors*>(wParam));
    }
    return plat::DefWindowProc(hwnd, msg, wParam, lParam);
  }
  using ColorHook = LRESULT (*)(plat::ControlColors*);
  static ColorHook& colorHook() {
    static ColorHook hook = nullptr;
    return hook;
  }

 protected:
  void SetUp() override {
    plat::test::ResetWindows();
    // Cleared after the reset, so nothing logged while old windows go can reach the next test.
    Log().clear();
    colorHook() = nullptr;
    plat::display::SetMode(800, 600, false);
    plat::RegisterClass("UiTestFrame", &UiTest::FrameProc);
    main_ = plat::CreateWindowEx(0, "UiTestFrame", "main", WS_POPUP | WS_VISIBLE, RECT{0, 0, 800, 600},
                                 nullptr, 0);
    ASSERT_NE(main_, nullptr);
    plat::SetMainWindow(main_);
  }
  void TearDown() override {
    plat::test::ResetWindows();
    // A test may have switched to the manual clock; undoing it here works even when an assertion
    // ends that test early.
    plat::test::UseRealClock();
  }

  HWND Child(const char* cls, const char* text, DWORD style, RECT r, int id) {
    return plat::CreateWindowEx(0, cls, text, WS_CHILD | WS_VISIBLE | style, r, main_, id);
  }
  static void Pump() { plat::PumpMessages(); }
  // Messages of one kind that `hwnd` received.
  static std::vector<Received> Of(HWND hwnd, UINT msg) {
    std::vector<Received> out;
    for (const Received& r : Log()) {
      if (r.hwnd == hwnd && r.msg == msg) out.push_back(r);
    }
    return out;
  }
  static void Click(int x, int y) {
    plat::test::InjectMouseButton(VK_LBUTTON, true, x, y);
    plat::test::InjectMouseButton(VK_LBUTTON, false, x, y);
    Pump();
  }
  static void Tap(int key) {
    // Both injections come before the one Pump, which then delivers key down and key up in order.
    plat::test::InjectKey(key, true);
    plat::test::InjectKey(key, false);
    Pump();
  }

  // Keeps its value after the window closes, so Of can still find that window's messages by the
  // old handle.
  HWND main_ = nullptr;
};
