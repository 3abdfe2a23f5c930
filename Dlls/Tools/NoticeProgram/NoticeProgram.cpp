/*
 * Turns a NoticeLayout into a single modal dialog. RunNoticeProgram hands the layout to a local
 * application object, whose InitInstance builds the dialog from it and runs it with DoModal. The
 * layout struct is copied at each step but its strings remain pointers, so the caller's texts must
 * outlive the run.
 */
#include "NoticeProgram.h"

#include <cstdio>
#include <string>

#include "platform/system.h"

namespace {

// Layouts supply only the button's position and must leave room for this size: a button at 32, 26
// reaches 82, 40 in a 115 by 47 dialog.
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;

class CNoticeDialog : public plat::Dialog {
 public:
  CNoticeDialog(const NoticeLayout& layout)
      : plat::Dialog(plat::DialogTemplate{layout.caption,
                                          "굴림",
                                          9,
                                          layout.cx,
                                          layout.cy,
                                          {{WC_BUTTON, "확인", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP,
                                            layout.buttonX, layout.buttonY, kButtonWidth, kButtonHeight},
                                           {WC_STATIC, layout.text, -1, SS_LEFT, layout.textX, layout.textY,
                                            layout.textCx, layout.textCy}}}),
        layout_(layout) {}

  bool OnInitDialog() override {
    if (plat::IsHeadless()) {
      // The layout's strings are CP949, so both are converted before they reach standard error.
      std::fprintf(stderr, "messagebox: %s | %s\n", plat::Cp949ToUtf8(layout_.caption).c_str(),
                   plat::Cp949ToUtf8(layout_.text).c_str());
    }
    return true;
  }

 private:
  NoticeLayout layout_;
};

class CNoticeApp : public plat::Application {
 public:
  explicit CNoticeApp(const NoticeLayout& layout) : layout_(layout) {}

  // Whatever the dialog returns, the program ends without a loop of its own.
  bool InitInstance() override {
    CNoticeDialog dialog(layout_);
    dialog.DoModal();
    return false;
  }

 private:
  NoticeLayout layout_;
};

}  // namespace

int RunNoticeProgram(const NoticeLayout& layout) {
  CNoticeApp app(layout);
  return app.Run();
}
