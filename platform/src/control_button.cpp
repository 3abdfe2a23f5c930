// The push button.
#include "controls.h"

namespace plat::detail {
namespace {

// Mouse and space bar share `pressed`, but only the mouse sets `tracking`; that is how the
// handlers tell whose release makes the click.
struct ButtonState : ControlState {
  explicit ButtonState(HWND) {}
  bool tracking = false;  // the left button went down on it and is held
  bool pressed = false;   // drawn pushed in
};

// Asks for a redraw only on a real change, so repeated mouse moves or key repeats cost nothing.
void SetPressed(ButtonState& state, bool pressed) {
  if (state.pressed == pressed) return;
  state.pressed = pressed;
  ScreenChanged();
}

// Enabled is tested again here because the button may be disabled between press and release, and
// BM_CLICK arrives with no press at all.
void Click(HWND hwnd) {
  if (IsWindowEnabled(hwnd)) Notify(hwnd, BN_CLICKED);
}

}  // namespace

LRESULT ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  ButtonState& state = StateOf<ButtonState>(hwnd);
  switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (!IsWindowEnabled(hwnd)) return 0;
      SetFocus(hwnd);
      state.tracking = true;
      SetPressed(state, true);
      return 0;
    case WM_MOUSEMOVE:
      // Dragging off the held button lets it up and dragging back pushes it in again; `tracking`
      // stays set throughout.
      if (state.tracking) SetPressed(state, InClient(hwnd, ClientPoint(lParam)));
      return 0;
    case WM_LBUTTONUP: {
      if (!state.tracking) return 0;
      state.tracking = false;
      bool inside = InClient(hwnd, ClientPoint(lParam));
      SetPressed(state, false);
      // The state is settled before the click is reported, so whatever handles it finds the button
      // released.
      if (inside) Click(hwnd);
      return 0;
    }
    case WM_KEYDOWN:
      if (wParam == static_cast<WPARAM>(VK_SPACE) && IsWindowEnabled(hwnd)) SetPressed(state, true);
      return 0;
    case WM_KEYUP:
      // While the mouse also holds the button, its release decides, not the space bar's.
      if (wParam == static_cast<WPARAM>(VK_SPACE) && state.pressed && !state.tracking) {
        SetPressed(state, false);
        Click(hwnd);
      }
      return 0;
    case WM_KILLFOCUS:
      // Losing focus cancels a space bar press: the later key-up finds `pressed` false and clicks
      // nothing.
      if (!state.tracking) SetPressed(state, false);
      return 0;
    case BM_CLICK: Click(hwnd); return 0;
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

namespace {

// "&Connect" is drawn "Connect"; "&&" stands for one '&'.
std::string WithoutMnemonics(const std::string& label) {
  std::string shown;
  for (std::size_t i = 0; i < label.size(); ++i) {
    // The character after '&' is added unexamined, so the second of "&&" starts no new mnemonic. A
    // lone '&' at the end is kept.
    if (label[i] == '&' && i + 1 < label.size()) ++i;
    shown += label[i];
  }
  return shown;
}

}  // namespace

void PaintButton(HWND hwnd, Canvas& canvas) {
  const ButtonState& state = StateOf<ButtonState>(hwnd);
  RECT r = ToScreen(hwnd, ClientArea(hwnd));
  // The low four bits hold the button type as one number, so they are compared whole.
  bool isDefault = (hwnd->style & 0x0F) == BS_DEFPUSHBUTTON;
  bool focused = GetFocus() == hwnd;
  FillRect(canvas, r, kFace);
  RECT body = r;
  if (isDefault || focused) {
    FrameRect(canvas, r, kText, 1);
    body = Inset(r, 1);
  }
  if (state.pressed) {
    FrameRect(canvas, body, kShadow, 1);
  } else {
    FrameRect(canvas, body, kDarkShadow, 1);
    // The light lines cover the frame's top and left but stop one pixel short: in a 10 by 10 body
    // they span 0 to 8, leaving the dark edge at 9 and the shadow at 8.
    FillRect(canvas, RECT{body.left, body.top, body.right - 1, body.top + 1}, kWindow);
    FillRect(canvas, RECT{body.left, body.top, body.left + 1, body.bottom - 1}, kWindow);
    FillRect(canvas, RECT{body.left + 1, body.bottom - 2, body.right - 1, body.bottom - 1}, kShadow);
    FillRect(canvas, RECT{body.right - 2, body.top + 1, body.right - 1, body.bottom - 1}, kShadow);
  }
  const PlatFont& font = FontOf(hwnd);
  std::string label = WithoutMnemonics(hwnd->text);
  int shift = state.pressed ? 1 : 0;
  // Centred in `r`, not `body`, so the focus outline never moves the label: 80 wide with a 30 wide
  // label gives 25, or 26 when pressed.
  int x = r.left + (r.right - r.left - TextWidth(label, font)) / 2 + shift;
  int y = r.top + (r.bottom - r.top - LineHeight(font)) / 2 + shift;
  Canvas inside = ClipTo(canvas, Inset(body, 1));
  DrawText(inside, x, y, label, IsWindowEnabled(hwnd) ? kText : kGrayText, font);
  if (focused) FrameRect(inside, Inset(body, 3), kShadow, 1);
}

}  // namespace plat::detail
