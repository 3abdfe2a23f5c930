// Input state and the one path from user input to window messages: the real
// window's events (ui.cpp) and the test hooks both end here. Input is posted,
// so it reaches windows in order with everything else on the queue.
#include <array>
#include <cstdlib>

#include "screen.h"
#include "platform/testing.h"

namespace plat {
namespace {

constexpr DWORD kDoubleClickMs = 500;
constexpr int kDoubleClickDistance = 4;

struct LastPress {
  int button = 0;
  DWORD time = 0;
  POINT point{};
  HWND target = nullptr;
};

struct InputState {
  std::array<bool, 256> held{};
  POINT cursor{};  // logical picture pixels
  // A built-in control that got a button press keeps the mouse until every
  // button is up (a push button must see its release outside itself).
  HWND capture = nullptr;
  int cursorCount = 0;
  LastPress lastPress;
};

InputState& State() {
  static InputState state;
  return state;
}

bool IsHeld(int virtualKey) {
  return virtualKey >= 0 && virtualKey < 256 && State().held[static_cast<std::size_t>(virtualKey)];
}

// Keys go to the focused window, else the modal window, else the main window.
HWND KeyTarget() {
  HWND focus = GetFocus();
  if (focus && detail::AcceptsInput(focus)) return focus;
  if (HWND modal = detail::CurrentModalWindow()) return modal;
  return GetMainWindow();
}

// The window that holds the mouse, else the window under the point in the
// modal window (or the main window).
HWND MouseTarget(POINT point) {
  HWND capture = State().capture;
  if (detail::IsLiveWindow(capture)) return capture;
  HWND top = detail::CurrentModalWindow();
  if (!top) top = GetMainWindow();
  HWND hit = top ? detail::ChildFromPoint(top, point) : nullptr;
  return hit && IsWindowEnabled(hit) ? hit : nullptr;
}

WPARAM MouseFlags() {
  WPARAM flags = 0;
  if (IsHeld(VK_LBUTTON)) flags |= MK_LBUTTON;
  if (IsHeld(VK_RBUTTON)) flags |= MK_RBUTTON;
  if (IsHeld(VK_MBUTTON)) flags |= MK_MBUTTON;
  if (IsHeld(VK_SHIFT)) flags |= MK_SHIFT;
  if (IsHeld(VK_CONTROL)) flags |= MK_CONTROL;
  return flags;
}

void PostMouse(HWND target, UINT msg, WPARAM flags, POINT point) {
  RECT origin = detail::ClientOriginRect(target);
  PostMessage(
      target, msg, flags,
      MAKELPARAM(static_cast<unsigned>(point.x - origin.left), static_cast<unsigned>(point.y - origin.top)));
}

// A second press of the same button on the same window, soon and near the first.
bool IsDoubleClick(int button, HWND target, POINT point) {
  LastPress& last = State().lastPress;
  DWORD now = GetTickCount();
  bool isDouble = last.button == button && last.target == target && now - last.time <= kDoubleClickMs &&
                  std::abs(point.x - last.point.x) <= kDoubleClickDistance &&
                  std::abs(point.y - last.point.y) <= kDoubleClickDistance;
  // A third press starts a new pair.
  last = isDouble ? LastPress{} : LastPress{button, now, point, target};
  return isDouble;
}

void SetKeyState(int virtualKey, bool down) {
  if (virtualKey >= 0 && virtualKey < 256) State().held[static_cast<std::size_t>(virtualKey)] = down;
}

void SetCursorPos(POINT logical) { State().cursor = logical; }

}  // namespace

namespace detail {

void ReleaseAllKeys() {
  State().held.fill(false);
  State().capture = nullptr;
}

void DeliverKey(int virtualKey, bool down, bool repeat, bool alt) {
  // Keys pressed with Alt held (and Alt itself) are system keys.
  bool system = alt || virtualKey == VK_MENU || IsHeld(VK_MENU);
  SetKeyState(virtualKey, down);
  HWND target = KeyTarget();
  if (!target) return;
  std::uint32_t info = 1;                 // repeat count
  if (system) info |= 1u << 29;           // Alt held
  if (repeat || !down) info |= 1u << 30;  // the key was down before
  if (!down) info |= 1u << 31;            // released
  UINT msg = system ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
  PostMessage(target, msg, static_cast<WPARAM>(virtualKey), static_cast<LPARAM>(info));
}

void DeliverText(std::string_view utf8) {
  HWND target = KeyTarget();
  if (!target) return;
  SetEditComposition(target, "");
  for (char byte : Utf8ToCp949(utf8)) {
    PostMessage(target, WM_CHAR, static_cast<BYTE>(byte), 1);
  }
}

void DeliverMouseMove(POINT point) {
  SetCursorPos(point);
  if (HWND target = MouseTarget(point)) PostMouse(target, WM_MOUSEMOVE, MouseFlags(), point);
}

void DeliverMouseButton(int virtualButton, bool down, POINT point) {
  struct Messages {
    int button;
    UINT down, up, doubleClick;
  };
  static constexpr Messages kButtons[] = {
      {VK_LBUTTON, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK},
      {VK_RBUTTON, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK},
      {VK_MBUTTON, WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDOWN},
  };
  const Messages* messages = nullptr;
  for (const Messages& m : kButtons) {
    if (m.button == virtualButton) messages = &m;
  }
  if (!messages) return;
  SetCursorPos(point);
  SetKeyState(virtualButton, down);
  HWND target = MouseTarget(point);
  bool anyHeld = IsHeld(VK_LBUTTON) || IsHeld(VK_RBUTTON) || IsHeld(VK_MBUTTON);
  State().capture = anyHeld && IsBuiltInControl(target) ? target : nullptr;
  if (!target) return;
  UINT msg = messages->up;
  if (down) {
    // Only the built-in controls ask for double clicks; other windows get two presses.
    bool isDouble = IsDoubleClick(virtualButton, target, point) && IsBuiltInControl(target);
    msg = isDouble ? messages->doubleClick : messages->down;
  }
  PostMouse(target, msg, MouseFlags(), point);
}

void DeliverMouseWheel(int notches, POINT point) {
  HWND target = MouseTarget(point);
  if (!target || notches == 0) return;
  auto delta = static_cast<std::uint16_t>(static_cast<std::int16_t>(notches * 120));
  PostMessage(target, WM_MOUSEWHEEL, MAKEWPARAM(static_cast<unsigned>(MouseFlags()), delta),
              MAKELPARAM(static_cast<unsigned>(point.x), static_cast<unsigned>(point.y)));
}

}  // namespace detail

bool GetCursorPos(POINT* point) {
  if (!point) return false;
  POINT p = State().cursor;
  if (HWND main = GetMainWindow()) {
    RECT origin = detail::ClientOriginRect(main);
    p.x -= origin.left;
    p.y -= origin.top;
  }
  *point = p;
  return true;
}

short GetAsyncKeyState(int virtualKey) { return IsHeld(virtualKey) ? static_cast<short>(0x8000) : 0; }

short GetKeyState(int virtualKey) { return GetAsyncKeyState(virtualKey); }

int ShowCursor(bool show) {
  int& count = State().cursorCount;
  count += show ? 1 : -1;
  detail::UiShowSystemCursor(count >= 0);
  return count;
}

namespace test {

void InjectKey(int virtualKey, bool down, bool alt) {
  detail::DeliverKey(virtualKey, down, down && IsHeld(virtualKey), alt);
}

void InjectMouseMove(int x, int y) { detail::DeliverMouseMove(POINT{x, y}); }

void InjectMouseButton(int virtualButton, bool down, int x, int y) {
  detail::DeliverMouseButton(virtualButton, down, POINT{x, y});
}

void InjectText(const std::string& utf8) { detail::DeliverText(utf8); }

}  // namespace test
}  // namespace plat
