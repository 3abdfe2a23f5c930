/*
 * Draws a screen of buttons and turns mouse and key messages into button actions. Mouse moves set
 * the hovered button, which the press and release handlers then rely on, and hovering also moves
 * the keyboard focus, so both inputs share one highlighted choice. Mouse release, hot keys and
 * Enter or Space all end in Activate, which hands the button's action to the derived screen. While
 * a message box is up, keys go to it instead.
 */
#include "ScreenStandIn/StandInScreen.h"

#include "platform/system.h"
#include "tervalune/Messages.h"

namespace standin {

namespace {

constexpr RECT kScreenRect{0, 0, 800, 600};
constexpr RECT kTitleRect{0, 18, 800, 50};
constexpr int kTitleSize = 6;
constexpr int kTextSize = 1;
constexpr int kTextHeight = 12;
constexpr int kAlignLeft = 0;
constexpr int kAlignCentre = 1;

bool Inside(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// Keys an edit line forwards are typing: of them only those that type
// nothing act on the screen (a letter or a digit is text, not a hot key).
bool TypesNothing(int key) {
  return key == VK_RETURN || key == VK_ESCAPE || key == VK_TAB || key == VK_UP || key == VK_DOWN;
}

// The virtual-key codes of digits and capital letters equal their ASCII codes, so the cast gives
// the printed character. Any other key but Enter and Esc gives an empty name, and AddButton then
// leaves out the brackets.
std::string HotKeyName(int key) {
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return std::string(1, static_cast<char>(key));
  if (key == VK_RETURN) return "Enter";
  if (key == VK_ESCAPE) return "Esc";
  return "";
}

}  // namespace

void CStandInScreen::AddButton(RECT rect, const char* label, int hotKey, int action) {
  std::string name = HotKeyName(hotKey);
  buttons_.push_back(Button{rect, name.empty() ? label : "[" + name + "] " + label, hotKey, action});
}

void CStandInScreen::DrawLine(int x, int y, const char* text, COLORREF colour) {
  if (gfx_.DrawTextEx)
    gfx_.DrawTextEx(RECT{x, y, 800, y + 2 * kTextHeight}, text, colour, kTextSize, kAlignLeft, 0);
}

void CStandInScreen::Play() {
  if (gfx_.DrawRectSurface) gfx_.DrawRectSurface(kScreenRect, kBackground, nullptr);
  if (gfx_.DrawTextEx) gfx_.DrawTextEx(kTitleRect, title_.c_str(), kTitleColour, kTitleSize, kAlignCentre, 0);
  for (int i = 0; i < static_cast<int>(buttons_.size()); ++i) {
    const Button& b = buttons_[static_cast<std::size_t>(i)];
    COLORREF face = kButtonFace;
    // The pressed colour needs the cursor on the button; one that merely has the focus gets the
    // hover colour.
    if (i == hover_ || i == focused_) face = pressed_ && i == hover_ ? kButtonPressed : kButtonHover;
    if (gfx_.DrawRectSurface) gfx_.DrawRectSurface(b.rect, face, nullptr);
    if (gfx_.DrawRect) gfx_.DrawRect(b.rect, kButtonEdge, 0);
    // Centres the line by its height: a button from 360 to 396 gives (756 - 12) / 2 = 372.
    const int top = (b.rect.top + b.rect.bottom - kTextHeight) / 2;
    if (gfx_.DrawTextEx) {
      gfx_.DrawTextEx(RECT{b.rect.left, top, b.rect.right, b.rect.bottom}, b.label.c_str(), kTextColour,
                      kTextSize, kAlignCentre, 0);
    }
  }
  DrawContent();
}

int CStandInScreen::ButtonAt(POINT point) const {
  for (int i = 0; i < static_cast<int>(buttons_.size()); ++i) {
    // Right and bottom edges lie outside, so touching buttons never both match; where buttons
    // overlap, the one added first wins.
    if (Inside(buttons_[static_cast<std::size_t>(i)].rect, point)) return i;
  }
  return kNoButton;
}

void CStandInScreen::OnMouseMove(POINT point) {
  const int hover = ButtonAt(point);
  // Sounds on entering a button, not on each move within it.
  if (hover != kNoButton && hover != hover_) PlaySound(kSoundButtonOn);
  hover_ = hover;
  // Leaving a button keeps its focus, so the keys carry on from there.
  if (hover_ != kNoButton) focused_ = hover_;
}

void CStandInScreen::OnLButtonDown(POINT point) {
  if (hover_ == kNoButton) return;
  pressed_ = true;
  PlaySound(kSoundPushButton);
}

void CStandInScreen::OnLButtonUp(POINT point) {
  const bool wasPressed = pressed_;
  // Cleared before Activate, since the action may leave the screen.
  pressed_ = false;
  if (wasPressed && hover_ != kNoButton) Activate(hover_);
}

void CStandInScreen::ClearHover() {
  hover_ = kNoButton;
  pressed_ = false;
}

void CStandInScreen::Activate(int index) {
  if (index < 0 || index >= static_cast<int>(buttons_.size())) return;
  // The screen may leave here: nothing of it is touched afterwards.
  OnButton(buttons_[static_cast<std::size_t>(index)].action);
}

void CStandInScreen::MoveFocus(int step) {
  const int n = static_cast<int>(buttons_.size());
  if (n == 0) return;
  // The second modulo wraps negative steps: with 3 buttons, focus 0 and step -1 give (-1 + 3) % 3
  // = 2.
  focused_ = ((focused_ + step) % n + n) % n;
}

void CStandInScreen::OnKey(int key) {
  // Under the message box only its own buttons answer (with the mouse).
  if (box_.GetKind() != kDialogBoxNone) {
    if (key == VK_RETURN || key == VK_ESCAPE) box_.Hide();
    return;
  }
  switch (key) {
    case VK_TAB:
    case VK_DOWN:
    case VK_RIGHT: MoveFocus(plat::GetKeyState(VK_SHIFT) & 0x8000 ? -1 : 1); return;
    case VK_UP:
    case VK_LEFT: MoveFocus(-1); return;
    case VK_ESCAPE: OnEscape(); return;
    default: break;
  }
  // Hot keys come before the focus: a button whose hot key is Enter takes it whichever button is
  // focused.
  for (int i = 0; i < static_cast<int>(buttons_.size()); ++i) {
    if (buttons_[static_cast<std::size_t>(i)].hotKey == key) {
      Activate(i);
      return;
    }
  }
  if (key == VK_RETURN || key == VK_SPACE) Activate(focused_);
}

void CStandInScreen::OnOtherMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  const int key = static_cast<int>(wParam);
  if (msg == WM_KEYDOWN || (msg == WM_EDIT_KEYDOWN && TypesNothing(key))) OnKey(key);
}

}  // namespace standin

namespace standin {

void CBackToMenuScreen::Initialize() { AddButton(RECT{300, 360, 500, 396}, "메인 메뉴로", VK_RETURN, 0); }

void CBackToMenuScreen::DrawContent() { DrawLine(200, 280, note_.c_str()); }

void CBackToMenuScreen::OnButton(int) { Leave(ScreenMenu); }

void CBackToMenuScreen::OnEscape() { Leave(ScreenMenu); }

}  // namespace standin
