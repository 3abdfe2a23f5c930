// Dialogs and message boxes in a headless run.
#include <atomic>
#include <string>
#include <thread>  // also the clocks: <chrono> does not build with the CP949 execution charset

#include "UiFixture.h"

namespace {

using DialogTest = UiTest;

constexpr UINT kEnableTimer = 2;

// The default button starts disabled; a timer enables it, as when a server
// list has arrived.
class WaitingDialog : public plat::Dialog {
 public:
  explicit WaitingDialog(const plat::DialogTemplate& t) : Dialog(t) {}
  bool OnInitDialog() override {
    plat::SetTimer(hwnd(), kEnableTimer, 3000);
    return true;
  }
  void OnTimer(UINT id) override {
    if (id != kEnableTimer) return;
    ++ticks;
    plat::EnableWindow(GetDlgItem(IDOK), true);
  }
  void OnOK() override {
    okAfterTicks = ticks;
    Dialog::OnOK();
  }
  int ticks = 0;
  int okAfterTicks = -1;
};

TEST_F(DialogTest, DisabledDefaultButtonIsPressedOnceATimerEnablesIt) {
  plat::test::UseManualClock(50000);
  plat::DialogTemplate t{"서버 선택", "굴림", 10, 179, 108, {}};
  t.items.push_back({WC_BUTTON, "&Connect", IDOK, BS_DEFPUSHBUTTON | WS_DISABLED, 110, 68, 50, 14});
  t.items.push_back({WC_BUTTON, "C&ancel", IDCANCEL, BS_PUSHBUTTON, 110, 85, 50, 14});
  t.items.push_back({WC_LISTBOX, "", 1000, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 3, 17, 84, 84});
  WaitingDialog dialog(t);
  // Time moves only when the test moves it: from another thread while the dialog runs.
  std::atomic<bool> ended{false};
  std::thread clock([&] {
    for (int i = 0; i < 1000 && !ended; ++i) {
      plat::test::AdvanceClock(100);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  });
  int result = dialog.DoModal(main_);
  ended = true;
  clock.join();
  EXPECT_EQ(result, IDOK);
  EXPECT_GE(dialog.okAfterTicks, 1);
}

TEST_F(DialogTest, HeadlessMessageBoxIsLoggedAndAnsweredWithItsDefaultButton) {
  testing::internal::CaptureStderr();
  int answer = plat::MessageBox(main_, "서버에 연결할 수 가 없습니다.", "오류", MB_OKCANCEL | MB_DEFBUTTON2);
  std::string logged = testing::internal::GetCapturedStderr();
  EXPECT_EQ(answer, IDCANCEL);
  EXPECT_NE(logged.find(reinterpret_cast<const char*>(u8"messagebox: 오류 | 서버에 연결할 수 가 없습니다.")),
            std::string::npos)
      << logged;
}

TEST_F(DialogTest, SinkSeesCaptionAndTextAndMayAnswer) {
  plat::test::MessageBoxRecord seen;
  plat::test::SetMessageBoxSink([&](const plat::test::MessageBoxRecord& r) {
    seen = r;
    return IDNO;
  });
  int answer = plat::MessageBox(nullptr, "지금 연결 중 입니다.", "알림", MB_YESNO);
  plat::test::SetMessageBoxSink(nullptr);
  EXPECT_EQ(answer, IDNO);
  EXPECT_EQ(seen.caption, "알림");
  EXPECT_EQ(seen.text, "지금 연결 중 입니다.");
  EXPECT_EQ(seen.type, MB_YESNO);
}

}  // namespace
