// The login stand-in: the user types a user id into an edit line; Enter (or
// the button) stores it as the player's game id and leads to the main menu.
#include "KeyForwardEdit/KeyForwardEdit.h"
#include "ScreenStandIn/StandInScreen.h"
#include "platform/window.h"

namespace {

constexpr RECT kEditRect{300, 260, 500, 282};
constexpr int kEditId = 2001;
constexpr int kGameIdLimit = 19;  // bytes the context's game id holds

class CLoginScreen : public standin::CStandInScreen {
 public:
  CLoginScreen() : CStandInScreen("로그인") {}

 protected:
  void Initialize() override {
    edit_.Create(mainWindow_, kEditRect, kEditId);
    plat::SendMessage(edit_.hwnd(), EM_LIMITTEXT, kGameIdLimit, 0);
    plat::SetWindowText(edit_.hwnd(), context_->gameId.c_str());
    plat::SendMessage(edit_.hwnd(), EM_SETSEL, 0, -1);
    plat::SetFocus(edit_.hwnd());
    // The edit is drawn by the platform over the frame: keep it out of the present.
    context_->presentExceptRect = kEditRect;
    AddButton(RECT{300, 320, 500, 356}, "접속", VK_RETURN, 0);
  }
  void DrawContent() override { DrawLine(kEditRect.left, kEditRect.top - 24, "게임 ID"); }
  void OnButton(int) override {
    const std::string id = edit_.GetText();
    if (id.empty()) {
      box_.SetText("게임 ID를 입력해 주세요.");
      box_.Show(kDialogBoxOk);
      return;
    }
    context_->gameId = id;
    Leave(ScreenMenu);
  }

 private:
  CKeyForwardEdit edit_;
};

screenkit::CScreenModule g_module(&screenkit::Make<CLoginScreen>, nullptr);

}  // namespace

SCREEN_PLUGIN_EXPORTS(g_module);
