// The login stand-in: the user types a game id and a password (Tab moves
// between them); Enter (or the button) hands the main program the login text
// "<game id>|<password>", which it sends once to the game server, stores the
// game id as the player's and leads to the main menu. The game server answers
// a wrong login by removing the user. A new player goes to the sign-up form
// first: its button opens the sign-up server's connection and leads there;
// the form leads back here.
#include <algorithm>

#include "KeyForwardEdit/KeyForwardEdit.h"
#include "ScreenStandIn/StandInScreen.h"
#include "platform/window.h"
#include "tervalune/Messages.h"

namespace {

constexpr RECT kIdRect{300, 260, 500, 282};
constexpr RECT kPasswordRect{300, 284, 500, 306};
// Both edits are drawn by the platform over the frame: the present leaves them alone.
constexpr RECT kEditsRect{300, 260, 500, 306};
constexpr int kIdEditId = 2001, kPasswordEditId = 2002;
constexpr int kGameIdLimit = 19;   // bytes the context's game id holds
constexpr int kPasswordLimit = 8;  // the sign-up form's limit
constexpr int kLogIn = 0, kSignUp = 1;

class CLoginScreen : public standin::CStandInScreen {
 public:
  CLoginScreen() : CStandInScreen("로그인") {}

 protected:
  void Initialize() override {
    idEdit_.Create(mainWindow_, kIdRect, kIdEditId);
    plat::SendMessage(idEdit_.hwnd(), EM_LIMITTEXT, kGameIdLimit, 0);
    plat::SetWindowText(idEdit_.hwnd(), context_->gameId.c_str());
    plat::SendMessage(idEdit_.hwnd(), EM_SETSEL, 0, -1);
    passwordEdit_.Create(mainWindow_, kPasswordRect, kPasswordEditId);
    plat::SendMessage(passwordEdit_.hwnd(), EM_LIMITTEXT, kPasswordLimit, 0);
    plat::SendMessage(passwordEdit_.hwnd(), EM_SETPASSWORDCHAR, '*', 0);
    plat::SetFocus(idEdit_.hwnd());
    context_->presentExceptRect = kEditsRect;
    AddButton(RECT{300, 350, 500, 386}, "접속", VK_RETURN, kLogIn);
    AddButton(RECT{300, 400, 500, 436}, "회원 가입", 0, kSignUp);
  }
  void DrawContent() override {
    DrawLine(200, kIdRect.top + 2, "게임 ID");
    DrawLine(200, kPasswordRect.top + 2, "비밀번호");
  }
  void OnOtherMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    // Tab in an edit moves to the other one.
    if (msg == WM_EDIT_KEYDOWN && wParam == VK_TAB) {
      const bool inId = plat::GetFocus() == idEdit_.hwnd();
      plat::SetFocus(inId ? passwordEdit_.hwnd() : idEdit_.hwnd());
      return;
    }
    CStandInScreen::OnOtherMessage(msg, wParam, lParam);
  }
  void OnButton(int action) override {
    if (action == kSignUp) {
      plat::SendMessage(mainWindow_, WM_NEWUSER_CONNECT, 0, 0);
      Leave(ScreenSignUp);
      return;
    }
    const std::string id = idEdit_.GetText();
    if (id.empty() || id.find('|') != std::string::npos) {
      box_.SetText("게임 ID를 입력해 주세요.");
      box_.Show(kDialogBoxOk);
      return;
    }
    std::string login = id + "|" + passwordEdit_.GetText();
    plat::SendMessage(mainWindow_, WM_SEND_TEXT_ONCE, reinterpret_cast<WPARAM>(login.c_str()), 0);
    std::fill(login.begin(), login.end(), '\0');
    passwordEdit_.ClearText();
    context_->gameId = id;
    Leave(ScreenMenu);
  }

 private:
  CKeyForwardEdit idEdit_;
  CKeyForwardEdit passwordEdit_;
};

screenkit::CScreenModule g_module(&screenkit::Make<CLoginScreen>, nullptr);

}  // namespace

SCREEN_PLUGIN_EXPORTS(g_module);
