// The screens' shared classes driven in the test process, over the build's
// game folder: a main window, the recording graphics library, a manual clock
// and collected message boxes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BlitRecorder.h"
#include "BuildPaths.h"
#include "platform/display.h"
#include "platform/testing.h"
#include "platform/window.h"

namespace interface_test {

class KitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::current_path(build_paths::kGameDir);
    plat::test::ResetWindows();
    plat::test::UseManualClock(50000);
    plat::test::SetMessageBoxSink([this](const plat::test::MessageBoxRecord& box) {
      boxes_.push_back(box.text);
      return IDOK;
    });
    plat::display::SetMode(800, 600, false);
    plat::RegisterClass("KitTestFrame", plat::DefWindowProc);
    main_ = plat::CreateWindowEx(0, "KitTestFrame", "main", WS_POPUP | WS_VISIBLE, RECT{0, 0, 800, 600},
                                 nullptr, 0);
    plat::SetMainWindow(main_);
    blit_ = StartRecordingBlitDll(main_);
    ASSERT_NE(blit_, nullptr);
  }
  void TearDown() override {
    plat::test::SetMessageBoxSink(nullptr);
    plat::test::ResetWindows();
    plat::test::UseRealClock();
  }
  void MoveCursor(int x, int y) {
    plat::test::InjectMouseMove(x, y);
    plat::PumpMessages();
  }
  std::string Log() const { return BlitLog(blit_); }

  HWND main_ = nullptr;
  HMODULE blit_ = nullptr;
  std::vector<std::string> boxes_;
};

}  // namespace interface_test
