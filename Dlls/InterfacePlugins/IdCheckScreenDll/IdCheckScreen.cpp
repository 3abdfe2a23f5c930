/*
 * Takes a resident registration number in two parts, tests it, and hands it to the main window as
 * one frame before going on to the lobby. focus_ names the part being edited; the edit line's text
 * has to be stored before focus_ moves or the number is tested. The server's answer comes back
 * through OnProtocol, while a number that fails the test brings up a box and returns to the first
 * part.
 */
#include "IdCheckScreen.h"

#include <cstring>

#include "ScreenKit/ResidentNumber.h"
#include "platform/window.h"
#include "tervalune/Messages.h"

namespace idcheck {

namespace {

constexpr const char* kBackMin = ".\\Picdata\\Interface\\SSN_REG.min";
constexpr const char* kBackBit = ".\\Picdata\\Interface\\SSN_REG.bit";
constexpr UINT kWrongNumberText = 50;

std::vector<signup::FormField> IdCheckFields() {
  return {{kFieldFirst, RECT{173, 200, 286, 219}, 6, 20, false},
          {kFieldSecond, RECT{311, 200, 424, 219}, 7, 20, false}};
}

}  // namespace

CIdCheckScreen::CIdCheckScreen() : CFormScreen(IdCheckFields()) {}

void CIdCheckScreen::Initialize() {
  focus_ = kFieldFirst;
  background_.Bind(gfx_.BitToSurfaceGxBmp, gfx_.ReleaseSprite);
  if (background_.Open(kBackMin, kBackBit)) mainScreen_ = background_.Load("SSN", 0);
  LoadButtons();
  CreateEditLine();
  FocusField(kFieldFirst);
}

void CIdCheckScreen::Play() {
  gfx_.PrintOpaque(mainScreen_);
  DrawForm(3);
  DrawButtons();
  UpdateExcludedRect();
}

void CIdCheckScreen::OnOtherMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != WM_KEYDOWN && msg != WM_EDIT_KEYDOWN) return;
  if (wParam != VK_RETURN && wParam != VK_TAB) return;
  StoreFieldText();
  // Comes after StoreFieldText, so that the typed text is saved while focus_ still names the part
  // being left.
  focus_ = focus_ == kFieldFirst ? kFieldSecond : kFieldFirst;
  RefocusField();
}

void CIdCheckScreen::OnLButtonUp(POINT point) {
  pressed_ = false;
  StoreFieldText();
  if (BYTE field = FieldAt(point)) focus_ = field;  // elsewhere keeps the part
  RefocusField();
  if (hover_ == signup::kHoverOk) {
    OnOk();
  } else if (hover_ == signup::kHoverCancel) {
    plat::SendMessage(mainWindow_, WM_CLOSE, 0, 0);
  }
}

void CIdCheckScreen::OnDialogClick(BYTE button) {
  pressed_ = false;
  if (button != kDialogButtonOk) return;
  plat::ShowWindow(edit_.hwnd(), SW_SHOW);
  RefocusField();
  box_.Hide();
}

void CIdCheckScreen::OnOk() {
  if (!screenkit::IsValidResidentNumber(Text(kFieldFirst) + Text(kFieldSecond))) {
    ShowBox(kDialogBoxOk, MainString(kWrongNumberText));
    FocusField(kFieldFirst);
    return;
  }
  const int length = BuildIdCheckFrame();
  // SendMessage returns after the window has handled the frame, so frame_ may be wiped right
  // afterwards; a posted message would find it already cleared.
  plat::SendMessage(mainWindow_, WM_PACKET_SEND, reinterpret_cast<WPARAM>(frame_), length);
  // The number leaves memory once it is sent.
  WipeFrame();
  Wipe(Text(kFieldFirst));
  Wipe(Text(kFieldSecond));
  edit_.ClearText();
  LeaveLater(ScreenLobby);
}

// Writes both parts, a zero byte after each, then the end byte. Parts of 6 and 7 bytes take 6 + 1
// + 7 + 1 = 15 payload bytes, so the result is kPayloadAt + 16. The length goes in last because it
// counts the whole frame.
int CIdCheckScreen::BuildIdCheckFrame() {
  int at = frame::kPayloadAt;
  frame_[0] = frame::kStart;
  frame_[frame::kIdAt] = kIdCheckId;
  for (BYTE field : {kFieldFirst, kFieldSecond}) {
    const std::string& text = Text(field);  // at most 7 bytes: the edit line's limit
    std::memcpy(frame_ + at, text.data(), text.size());
    at += static_cast<int>(text.size());
    frame_[at++] = 0;
  }
  frame_[at++] = frame::kEnd;
  frame_[frame::kLengthAt] = static_cast<BYTE>(at);
  return at;
}

void CIdCheckScreen::OnProtocol(const BYTE* frame) {
  // The length is tested before the payload byte is read: a shorter frame has no room for it.
  if (!frame || frame[0] != frame::kStart || frame[frame::kLengthAt] < 5) return;
  if (frame[frame::kIdAt] != 2) return;
  ShowAnswer(frame[frame::kPayloadAt], false);
}

}  // namespace idcheck
