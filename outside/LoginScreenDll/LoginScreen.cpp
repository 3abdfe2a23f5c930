// The login stand-in: the user types a game id and a password (Tab moves
// between them); Enter (or the button) sends both to the game server in a
// login frame (id 0x60: game id, password, each zero-terminated; in clear,
// as the sign-up form sends its password) and waits for the answer behind a
// box that Cancel or Esc closes and that gives up after a while. A right
// login stores the game id as the player's and leads to the main menu; a
// wrong one says so, and the player tries again. A new player goes to the
// sign-up form first: its button opens the sign-up server's connection and
// leads there; the form leads back here.
#include <algorithm>
#include <string>

#include "KeyForwardEdit/KeyForwardEdit.h"
#include "ScreenStandIn/StandInScreen.h"
#include "platform/system.h"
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

// The login frame and its answer's codes.
constexpr BYTE kLoginId = 0x60;
constexpr BYTE kLoginAccepted = 1;
constexpr BYTE kLoginWrong = 2;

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
  void Play() override {
    // The wait ends when the box goes (Cancel, Esc) or when no answer came in time.
    if (waiting_ && box_.GetKind() != kDialogBoxCancel) waiting_ = false;
    if (waiting_ && plat::GetTickCount() - waitStart_ > CDialogBox::kAnswerTimeoutMs) {
      waiting_ = false;
      Tell(CDialogBox::kNoAnswerText);
    }
    ShowEdits(box_.GetKind() == kDialogBoxNone);
    CStandInScreen::Play();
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
    ShowEdits(box_.GetKind() == kDialogBoxNone);
  }
  void OnDialogClick(BYTE button) override {
    CStandInScreen::OnDialogClick(button);
    ShowEdits(box_.GetKind() == kDialogBoxNone);
  }
  void OnButton(int action) override {
    if (action == kSignUp) {
      plat::SendMessage(mainWindow_, WM_NEWUSER_CONNECT, 0, 0);
      Leave(ScreenSignUp);
      return;
    }
    const std::string id = idEdit_.GetText();
    if (id.empty()) {
      Tell("게임 ID를 입력해 주세요.");
      return;
    }
    SendLogin(id);
  }
  void OnProtocol(const BYTE* frame) override {
    if (frame[0] != 0xF1 || frame[2] != kLoginId || frame[1] < 5 || sentId_.empty()) return;
    waiting_ = false;
    if (frame[3] == kLoginAccepted) {
      box_.Hide();
      context_->gameId = sentId_;
      Leave(ScreenMenu);
      return;
    }
    // A wrong login: the password is typed again.
    Tell(frame[3] == kLoginWrong ? "게임 ID 또는 비밀번호가 맞지 않습니다.\n다시 입력해 주세요."
                                 : "로그인할 수 없습니다.");
    focusAfterBox_ = passwordEdit_.hwnd();
  }

 private:
  // The login frame goes to the game server; neither it nor the password stays in memory.
  void SendLogin(const std::string& id) {
    std::string password = passwordEdit_.GetText();
    std::string payload = id + '\0' + password + '\0';
    SendFrame(kLoginId, reinterpret_cast<const BYTE*>(payload.data()), static_cast<int>(payload.size()));
    std::fill(payload.begin(), payload.end(), '\0');
    std::fill(password.begin(), password.end(), '\0');
    std::fill(std::begin(frame_), std::end(frame_), BYTE{0});
    passwordEdit_.ClearText();
    sentId_ = id;
    waiting_ = true;
    waitStart_ = plat::GetTickCount();
    box_.Show(kDialogBoxCancel);
    box_.SetText("서버에 접속하는 중입니다.\n잠시만 기다려 주십시오.");
    ShowEdits(false);
  }
  void Tell(const char* text) {
    box_.Show(kDialogBoxOk);
    box_.SetText(text);
    ShowEdits(false);
  }
  // The edits lie where the box opens: they go while it is shown (the keys
  // with them to the screen, which closes the box on Enter or Esc), and the
  // present covers their place then. When the box goes, the edit that had
  // the keys has them again, or the one chosen meanwhile.
  void ShowEdits(bool show) {
    if (show == plat::IsWindowVisible(idEdit_.hwnd())) return;
    if (!show) {
      if (!focusAfterBox_)
        focusAfterBox_ = plat::GetFocus() == passwordEdit_.hwnd() ? passwordEdit_.hwnd() : idEdit_.hwnd();
      plat::SetFocus(mainWindow_);
    }
    plat::ShowWindow(idEdit_.hwnd(), show ? SW_SHOW : SW_HIDE);
    plat::ShowWindow(passwordEdit_.hwnd(), show ? SW_SHOW : SW_HIDE);
    context_->presentExceptRect = show ? kEditsRect : RECT{};
    if (show) {
      plat::SetFocus(focusAfterBox_);
      focusAfterBox_ = nullptr;
    }
  }

  CKeyForwardEdit idEdit_;
  CKeyForwardEdit passwordEdit_;
  HWND focusAfterBox_ = nullptr;  // the edit that has the keys when the box goes
  std::string sentId_;            // the game id of the last login sent
  bool waiting_ = false;
  DWORD waitStart_ = 0;
};

screenkit::CScreenModule g_module(&screenkit::Make<CLoginScreen>, nullptr);

}  // namespace

SCREEN_PLUGIN_EXPORTS(g_module);
