/*
 * Shows the sign-up form, checks it when OK is released, sends it as one frame and handles the
 * answer. Typed text goes from the edit line through StoreFieldText into the field texts, and from
 * there through OnOk and BuildSignUpFrame to the main window. OnProtocol shows the answer and
 * keeps its code in result_, which decides whether closing the box leads to the login screen or
 * back to the form.
 */
#include "SignUpForm/SignUpScreen.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "ScreenKit/ResidentNumber.h"
#include "platform/net.h"
#include "platform/system.h"
#include "platform/window.h"
#include "tervalune/Messages.h"

namespace signup {

namespace {

constexpr const char* kBackMin = ".\\Picdata\\Interface\\NewUser.min";
constexpr const char* kBackBit = ".\\Picdata\\Interface\\NewUser.bit";
constexpr DWORD kLogoStepMs = 400;
// The entries index logo_, so they must stay within 0 to 2, and their number must match the 12
// that logoStep_ wraps at.
constexpr BYTE kLogoPictureOfStep[12] = {0, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1};

// Rows lie 20 apart but are 18 high, because a rectangle's edges count as inside: one row covers
// 140 to 158 and the next starts at 160.
FormField Row(BYTE focus, int x, int y, int width, int limit, int drawn, bool password = false) {
  return FormField{focus, RECT{x, y, x + width, y + 18}, limit, drawn, password};
}

std::vector<FormField> SignUpFields() {
  return {Row(kFieldGameId, 200, 140, 200, 10, 20),
          Row(kFieldPassword, 200, 160, 200, 8, 0, true),
          Row(kFieldPasswordConfirm, 200, 180, 200, 8, 0, true),
          Row(kFieldRealName, 200, 200, 200, 20, 20),
          Row(kFieldResidentFirst, 200, 220, 55, 6, 20),
          Row(kFieldResidentSecond, 270, 220, 62, 7, 20),
          Row(kFieldEmail, 200, 240, 200, 30, 30),
          Row(kFieldAddress, 200, 260, 200, 50, 30),
          Row(kFieldHomePage, 200, 280, 200, 100, 30)};
}

struct Label {
  UINT stringId;  // 0: the literal "-"
  int x, y;
};
// The "-" at x 260 sits between the two halves of the resident number, which end at 255 and start
// at 270.
constexpr Label kLabels[] = {{53, 20, 140}, {54, 20, 160}, {55, 20, 180}, {56, 20, 200}, {57, 20, 220},
                             {0, 260, 220}, {58, 20, 240}, {59, 20, 260}, {60, 20, 280}};

}  // namespace

CSignUpScreen::CSignUpScreen() : CFormScreen(SignUpFields()) {}

void CSignUpScreen::Initialize() {
  focus_ = kFieldGameId;
  background_.Bind(gfx_.BitToSurfaceGxBmp, gfx_.ReleaseSprite);
  if (background_.Open(kBackMin, kBackBit)) {
    mainScreen_ = background_.Load("NewUserBack", 0);
    for (DWORD i = 0; i < 3; ++i) logo_[i] = background_.Load("NewUserBack", 1 + i, 23, 4);
    explainWindow_ = background_.Load("NewUserBack", 5, 13, 138);
    scanFrame_ = background_.Load("NewUserBack", 6, 7, 380);
    scanBar_ = background_.Load("NewUserBack", 7);
    handle_ = background_.Load("NewUserBack", 8, 9, 435);
  }
  LoadButtons();
  CreateEditLine();
  logoTick_ = plat::GetTickCount();
  // Needs the edit line created above, as it sends its settings to that window.
  FocusField(kFieldGameId);
}

void CSignUpScreen::Play() {
  // The background is opaque and covers the whole form, so it has to be drawn first.
  DrawBackground();
  DrawLabels();
  DrawForm(3);
  DrawButtons();
  UpdateExcludedRect();
}

void CSignUpScreen::DrawBackground() {
  gfx_.PrintOpaque(mainScreen_);
  if (scanBar_) scanBar_->SetPosition(175, 132);
  gfx_.Print(scanBar_);
  gfx_.Print(scanFrame_);
  // One record serves for both bars, so it is moved only after the first print.
  if (scanBar_) scanBar_->SetPosition(175, 381);
  gfx_.Print(scanBar_);
  gfx_.Print(handle_);
  gfx_.PrintOpaque(explainWindow_);
  const DWORD now = plat::GetTickCount();
  if (now - logoTick_ > kLogoStepMs) {
    logoTick_ = now;
    logoStep_ = static_cast<BYTE>((logoStep_ + 1) % 12);
    gfx_.PrintOpaque(logo_[kLogoPictureOfStep[logoStep_]]);
  }
}

void CSignUpScreen::DrawLabels() {
  for (const Label& l : kLabels) {
    const std::string text = l.stringId ? MainString(l.stringId) : std::string("-");
    gfx_.Text(l.x, l.y, text.c_str(), kTextColour, 4);
  }
}

void CSignUpScreen::RefocusField() {
  std::string& id = Text(kFieldGameId);
  // Works on the stored id, and so comes before FocusField copies the text into the edit line: "my
  // id" becomes "my_id".
  std::replace(id.begin(), id.end(), ' ', '_');
  FocusField(focus_ >= kFieldGameId && focus_ <= kFieldHomePage ? focus_ : BYTE{kFieldGameId});
}

void CSignUpScreen::OnOtherMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != WM_KEYDOWN && msg != WM_EDIT_KEYDOWN) return;
  if (wParam != VK_RETURN && wParam != VK_TAB) return;
  StoreFieldText();
  // Enter and Tab follow the focus values, not the order of the field list, so the values must
  // stay consecutive. After 19 comes 11; with no field focused, 0 becomes 1, which RefocusField
  // turns into 11.
  focus_ = static_cast<BYTE>(focus_ + 1 > kFieldHomePage ? kFieldGameId : focus_ + 1);
  RefocusField();
}

void CSignUpScreen::OnLButtonUp(POINT point) {
  pressed_ = false;
  // Stores under the old focus_, so it has to come before the next line. A click outside the
  // fields sets focus_ to 0, and later stores then do nothing.
  StoreFieldText();
  focus_ = FieldAt(point);
  if (focus_ != 0) RefocusField();
  if (hover_ == kHoverOk) {
    OnOk();
  } else if (hover_ == kHoverCancel) {
    Leave(ScreenLogin);  // the screen is gone once this returns
  }
}

void CSignUpScreen::OnDialogClick(BYTE button) {
  pressed_ = false;
  if (button != kDialogButtonOk) return;
  plat::ShowWindow(edit_.hwnd(), SW_SHOW);
  box_.Hide();
  // After a refusal or a failed check the form stays open with its texts for another try.
  if (result_ == kSignUpDone) Leave(ScreenLogin);
}

void CSignUpScreen::FailCheck(UINT stringId, BYTE field) {
  ShowBox(kDialogBoxOk, MainString(stringId));
  // The last call decides where editing goes on; what remains of this one is the replacement of
  // spaces in the id.
  RefocusField();
  FocusField(field);
}

// The first failed check ends the attempt and puts the focus on the field to correct. The e-mail,
// address and home page are not checked and may be empty.
void CSignUpScreen::OnOk() {
  if (Text(kFieldGameId).empty()) return FailCheck(46, kFieldGameId);
  if (Text(kFieldPassword).empty()) return FailCheck(44, kFieldPassword);
  if (Text(kFieldRealName).empty()) return FailCheck(45, kFieldRealName);
  // The halves are limited to 6 and 7 characters, so the 13 digits needed come together only when
  // both are full.
  if (!screenkit::IsValidResidentNumber(Text(kFieldResidentFirst) + Text(kFieldResidentSecond))) {
    return FailCheck(50, kFieldResidentFirst);
  }
  if (Text(kFieldPasswordConfirm) != Text(kFieldPassword)) return FailCheck(43, kFieldPassword);

  plat::ShowWindow(edit_.hwnd(), SW_HIDE);
  const int length = BuildSignUpFrame(frame_);
  const LRESULT sent =
      plat::SendMessage(mainWindow_, WM_NEWUSER_SEND, reinterpret_cast<WPARAM>(frame_), length);
  // The frame that carried the password and the resident number is wiped;
  // the form keeps them, so that it can be sent again after a refusal, until
  // the sign-up succeeds or the screen closes.
  WipeFrame();
  if (sent == plat::net::kSocketError) {
    ShowBox(kDialogBoxOk, kNotConnectedText);
  } else {
    ShowWaiting(kWaitingText);
  }
}

int CSignUpScreen::BuildSignUpFrame(BYTE* out) const {
  // The receiver tells the texts apart only by this order and the zero after each, so an empty
  // field still takes one byte. At their limits the texts take 20 + 10 + 30 + 50 + 100 + 8 + 6 + 7
  // = 231 bytes; 8 zeros and 4 framing bytes make 243. The password confirmation is not sent.
  constexpr BYTE kOrder[] = {kFieldRealName, kFieldGameId,   kFieldEmail,         kFieldAddress,
                             kFieldHomePage, kFieldPassword, kFieldResidentFirst, kFieldResidentSecond};
  int at = frame::kPayloadAt;
  out[0] = frame::kStart;
  out[frame::kIdAt] = kSignUpFormId;
  for (BYTE field : kOrder) {
    const std::string& text = FieldText(field);
    // The limits keep the whole form within 243 bytes; never past the buffer.
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(frame::kMaxLength - 2 - at));
    std::memcpy(out + at, text.data(), n);
    at += static_cast<int>(n);
    out[at++] = 0;
  }
  out[at++] = frame::kEnd;
  // Written last, because the length is known only now; it counts the whole frame.
  out[frame::kLengthAt] = static_cast<BYTE>(at);
  return at;
}

void CSignUpScreen::OnProtocol(const BYTE* frame) {
  // The shortest answer has 5 bytes: start, length, id, code and end, so the code read below lies
  // within the frame. The parameter does not hide the namespace here, as a name before :: is not
  // looked up among variables.
  if (!frame || frame[0] != frame::kStart || frame[frame::kLengthAt] < 5) return;
  if (frame[frame::kIdAt] != kSignUpResultId) return;
  const BYTE code = frame[frame::kPayloadAt];
  ShowAnswer(code, true);
  result_ = code;
  if (code == kSignUpDone) WipeSecrets();
}

void CSignUpScreen::WipeSecrets() {
  for (BYTE secret : {kFieldPassword, kFieldPasswordConfirm, kFieldResidentFirst, kFieldResidentSecond}) {
    Wipe(Text(secret));
  }
  // The edit line may still hold one of these texts, and the next StoreFieldText would bring it
  // back.
  edit_.ClearText();
}

}  // namespace signup
