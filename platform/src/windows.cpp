// Window classes, windows, their properties and synchronous messages.
//
// Windows live on the user-interface thread. A destroyed window's record is
// kept (not reused) so that a stale handle in a late notice can never reach
// another window; IsWindow tells live handles apart.
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <unordered_set>

#include <strings.h>

#include "internal.h"
#include "platform/testing.h"

namespace plat {
namespace {

// Keeps the registry of window classes and the tree of windows, and delivers messages by calling a
// window's procedure directly. Creation looks up the class without regard to case, links the new
// record under its parent or among the top-level windows, and marks it live before the first
// message goes out. Destruction undoes this in a fixed order and retires the record. Handles are
// checked against the live set before use, so calls on a dead window mostly return zero, false or
// null. Focus and the main window are single shared values that destruction clears.
struct CaseLess {
  bool operator()(const std::string& a, const std::string& b) const {
    return strcasecmp(a.c_str(), b.c_str()) < 0;
  }
};

std::map<std::string, WNDPROC, CaseLess>& Classes() {
  static std::map<std::string, WNDPROC, CaseLess> classes = {
      {WC_STATIC, detail::StaticProc},   {WC_BUTTON, detail::ButtonProc},   {WC_EDIT, detail::EditProc},
      {WC_LISTBOX, detail::ListBoxProc}, {WC_WEBVIEW, detail::WebViewProc},
  };
  return classes;
}

// Membership is tested by pointer value alone, so a stale handle can be checked without reading
// its record.
std::unordered_set<HWND>& Live() {
  static std::unordered_set<HWND> live;
  return live;
}
std::vector<HWND>& TopLevels() {
  static std::vector<HWND> tops;
  return tops;
}
// Records of destroyed windows: kept so that their addresses are never reused.
std::vector<std::unique_ptr<PlatWindow>>& Graveyard() {
  // Records gather here for the life of the process, one for each destroyed window.
  static std::vector<std::unique_ptr<PlatWindow>> dead;
  return dead;
}

HWND g_main = nullptr;
HWND g_focus = nullptr;

void Unlink(HWND hwnd) {
  if (hwnd->parent) {
    auto& siblings = hwnd->parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), hwnd), siblings.end());
  } else {
    auto& tops = TopLevels();
    tops.erase(std::remove(tops.begin(), tops.end(), hwnd), tops.end());
  }
}

bool Contains(const RECT& r, POINT p) {
  // Right and bottom are exclusive: a rectangle from 0 to 10 contains 9 but not 10, so adjacent
  // windows don't both claim an edge.
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

}  // namespace

namespace detail {

bool IsLiveWindow(HWND hwnd) { return hwnd && Live().count(hwnd) != 0; }

std::vector<HWND> TopLevelWindows() { return TopLevels(); }

RECT ClientOriginRect(HWND hwnd);

RECT ScreenRect(HWND hwnd) {
  RECT r = hwnd->rect;
  for (HWND p = hwnd->parent; p; p = p->parent) {
    RECT origin = ClientOriginRect(p);
    r.left += origin.left;
    r.right += origin.left;
    r.top += origin.top;
    r.bottom += origin.top;
  }
  return r;
}

// Screen position of the client area's top-left corner (in left/top).
RECT ClientOriginRect(HWND hwnd) {
  RECT s = ScreenRect(hwnd);
  return RECT{s.left + hwnd->ncInsets.left, s.top + hwnd->ncInsets.top, 0, 0};
}

HWND ChildFromPoint(HWND window, POINT screen) {
  if (!IsLiveWindow(window) || !(window->style & WS_VISIBLE)) return nullptr;
  if (!Contains(ScreenRect(window), screen)) return nullptr;
  // Children are tried from the last created to the first, so a later sibling wins where two
  // overlap. The recursion returns the deepest hit. A hidden window, or one that misses the point,
  // rules out its whole subtree.
  for (auto it = window->children.rbegin(); it != window->children.rend(); ++it) {
    if (HWND hit = ChildFromPoint(*it, screen)) return hit;
  }
  return window;
}

HWND TopLevelOf(HWND hwnd) {
  while (hwnd && hwnd->parent) hwnd = hwnd->parent;
  return hwnd;
}

bool AcceptsInput(HWND hwnd) {
  if (!IsLiveWindow(hwnd)) return false;
  HWND modal = CurrentModalWindow();
  if (!modal) return true;
  // While a modal window is open, only that window and its descendants accept input.
  return TopLevelOf(hwnd) == modal;
}

}  // namespace detail

bool RegisterClass(const char* className, WNDPROC proc) {
  if (!className || !*className || !proc) return false;
  // Registering a known name replaces its procedure for windows created later; existing windows
  // keep the one they copied.
  Classes()[className] = proc;
  return true;
}

HWND CreateWindowEx(DWORD exStyle, const char* className, const char* text, DWORD style, const RECT& rect,
                    HWND parent, int id) {
  if (!className) return nullptr;
  auto cls = Classes().find(className);
  if (cls == Classes().end()) return nullptr;
  if (parent && !detail::IsLiveWindow(parent)) return nullptr;

  auto* w = new PlatWindow;
  w->className = className;
  w->text = text ? text : "";
  w->style = style;
  w->exStyle = exStyle;
  w->rect = rect;
  w->parent = parent;
  w->id = id;
  w->proc = cls->second;
  if (parent) {
    w->font = parent->font;
    parent->children.push_back(w);
  } else {
    TopLevels().push_back(w);
  }
  // The window must be live before WM_CREATE, because SendMessage drops messages to windows
  // outside this set.
  Live().insert(w);
  detail::ScreenChanged();
  // A handler refuses creation by returning -1. The window then goes through the full destruction,
  // so its procedure also sees WM_DESTROY and WM_NCDESTROY.
  if (SendMessage(w, WM_CREATE, 0, 0) == -1) {
    DestroyWindow(w);
    return nullptr;
  }
  return w;
}

bool DestroyWindow(HWND hwnd) {
  // The flag stops a handler that destroys its own window during WM_DESTROY from starting the
  // sequence again; the inner call returns false.
  if (!detail::IsLiveWindow(hwnd) || hwnd->destroying) return false;
  hwnd->destroying = true;
  SendMessage(hwnd, WM_DESTROY, 0, 0);
  // Children go after their parent has seen WM_DESTROY; copy: they unlink themselves.
  std::vector<HWND> children = hwnd->children;
  for (HWND child : children) DestroyWindow(child);
  if (g_focus == hwnd) g_focus = nullptr;
  if (g_main == hwnd) g_main = nullptr;
  detail::ForgetWindow(hwnd);
  // Sent after the children are gone but while the window is still live. Taken out of the live set
  // earlier, it would miss this message, and Window::Thunk would not release its attached object.
  SendMessage(hwnd, WM_NCDESTROY, 0, 0);
  Unlink(hwnd);
  Live().erase(hwnd);
  hwnd->control.reset();
  hwnd->children.clear();
  // Ownership of the record passes to the graveyard here; until now the window was held by plain
  // pointers only.
  Graveyard().emplace_back(hwnd);
  detail::ScreenChanged();
  return true;
}

bool IsWindow(HWND hwnd) { return detail::IsLiveWindow(hwnd); }

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!detail::IsLiveWindow(hwnd)) return 0;
  switch (msg) {
    case WM_SETTEXT:
      hwnd->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
      detail::ScreenChanged();
      return 1;
    case WM_GETTEXT: {
      // wParam is the buffer size including the terminator, and refusing 0 keeps wParam - 1 from
      // wrapping round. With "hello" and a size of 4, "hel" and a terminator are written and 3 is
      // returned.
      if (wParam == 0 || !lParam) return 0;
      auto* out = reinterpret_cast<char*>(lParam);
      std::size_t n = std::min<std::size_t>(hwnd->text.size(), wParam - 1);
      std::memcpy(out, hwnd->text.data(), n);
      out[n] = '\0';
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(hwnd->text.size());
    case WM_SETFONT:
      hwnd->font = reinterpret_cast<HFONT>(wParam);
      if (lParam) detail::ScreenChanged();
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(hwnd->font);
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_SYSKEYDOWN:
      // Alt+F4 asks the top-level window to close.
      if (wParam == static_cast<WPARAM>(VK_F4)) {
        // Posted rather than sent, so the window isn't destroyed while this key message is still
        // being handled.
        PostMessage(detail::TopLevelOf(hwnd), WM_CLOSE, 0, 0);
      }
      return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC: return 0;
    default: return 0;
  }
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Window::Default relies on this once the object has detached and its stored procedure is null.
  if (!proc) return DefWindowProc(hwnd, msg, wParam, lParam);
  return proc(hwnd, msg, wParam, lParam);
}

WNDPROC SetWindowProc(HWND hwnd, WNDPROC proc) {
  if (!detail::IsLiveWindow(hwnd) || !proc) return nullptr;
  WNDPROC old = hwnd->proc;
  hwnd->proc = proc;
  return old;
}

WNDPROC GetWindowProc(HWND hwnd) { return detail::IsLiveWindow(hwnd) ? hwnd->proc : nullptr; }

void SetWindowUserData(HWND hwnd, void* data) {
  if (detail::IsLiveWindow(hwnd)) hwnd->userData = data;
}
void* GetWindowUserData(HWND hwnd) { return detail::IsLiveWindow(hwnd) ? hwnd->userData : nullptr; }

HWND GetParent(HWND hwnd) { return detail::IsLiveWindow(hwnd) ? hwnd->parent : nullptr; }
int GetDlgCtrlID(HWND hwnd) { return detail::IsLiveWindow(hwnd) ? hwnd->id : 0; }

HWND GetDlgItem(HWND parent, int id) {
  if (!detail::IsLiveWindow(parent)) return nullptr;
  // Only direct children are searched, and with duplicate ids the first one created wins.
  for (HWND child : parent->children) {
    if (child->id == id) return child;
  }
  return nullptr;
}

DWORD GetWindowStyle(HWND hwnd) { return detail::IsLiveWindow(hwnd) ? hwnd->style : 0; }
DWORD GetWindowExStyle(HWND hwnd) { return detail::IsLiveWindow(hwnd) ? hwnd->exStyle : 0; }
void SetWindowStyle(HWND hwnd, DWORD style) {
  if (!detail::IsLiveWindow(hwnd)) return;
  // Changes the bits only. Unlike ShowWindow and EnableWindow, it sends no message and leaves the
  // focus where it is.
  hwnd->style = style;
  detail::ScreenChanged();
}
std::string GetClassName(HWND hwnd) { return detail::IsLiveWindow(hwnd) ? hwnd->className : std::string(); }

bool SetWindowText(HWND hwnd, const char* text) {
  if (!detail::IsLiveWindow(hwnd)) return false;
  return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) != 0;
}

std::string GetWindowText(HWND hwnd) {
  if (!detail::IsLiveWindow(hwnd)) return {};
  auto length = SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0);
  if (length <= 0) return {};
  // One extra byte makes room for the terminator, and the resize drops it again: "abc" needs a
  // buffer of 4 and ends with length 3.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  auto copied = SendMessage(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(std::max<LRESULT>(copied, 0)));
  return text;
}

bool GetWindowRect(HWND hwnd, RECT* rect) {
  if (!detail::IsLiveWindow(hwnd) || !rect) return false;
  *rect = detail::ScreenRect(hwnd);
  return true;
}

bool GetClientRect(HWND hwnd, RECT* rect) {
  if (!detail::IsLiveWindow(hwnd) || !rect) return false;
  const RECT& r = hwnd->rect;
  // The client area starts at 0,0 and excludes the frame. With the dialog insets of 2, 22, 2 and
  // 2, a 200 by 100 window has a client area of 196 by 76; a window smaller than its frame gives
  // 0.
  const RECT& nc = hwnd->ncInsets;
  *rect = RECT{0, 0, std::max(0, r.right - r.left - nc.left - nc.right),
               std::max(0, r.bottom - r.top - nc.top - nc.bottom)};
  return true;
}

bool MoveWindow(HWND hwnd, int x, int y, int width, int height, bool repaint) {
  if (!detail::IsLiveWindow(hwnd)) return false;
  hwnd->rect = RECT{x, y, x + width, y + height};
  SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<unsigned>(x), static_cast<unsigned>(y)));
  SendMessage(hwnd, WM_SIZE, 0, MAKELPARAM(static_cast<unsigned>(width), static_cast<unsigned>(height)));
  detail::ScreenChanged();
  return true;
}

bool ShowWindow(HWND hwnd, int cmd) {
  if (!detail::IsLiveWindow(hwnd)) return false;
  bool wasVisible = (hwnd->style & WS_VISIBLE) != 0;
  bool show = cmd != SW_HIDE;
  if (show != wasVisible) {
    hwnd->style = show ? (hwnd->style | WS_VISIBLE) : (hwnd->style & ~WS_VISIBLE);
    SendMessage(hwnd, WM_SHOWWINDOW, show ? 1 : 0, 0);
    // Focus is dropped when the focused window itself, or the top-level window holding it, is
    // being hidden.
    if (!show && g_focus && (g_focus == hwnd || detail::TopLevelOf(g_focus) == hwnd)) {
      SetFocus(nullptr);
    }
    detail::ScreenChanged();
  }
  return wasVisible;
}

bool IsWindowVisible(HWND hwnd) {
  for (HWND w = hwnd; w; w = w->parent) {
    if (!detail::IsLiveWindow(w) || !(w->style & WS_VISIBLE)) return false;
  }
  return hwnd != nullptr;
}

bool EnableWindow(HWND hwnd, bool enable) {
  if (!detail::IsLiveWindow(hwnd)) return false;
  bool wasDisabled = (hwnd->style & WS_DISABLED) != 0;
  // Equal values mean a real change: enabling a disabled window or disabling an enabled one. A
  // repeated call sends no message and logs nothing.
  if (enable == wasDisabled) {
    hwnd->style = enable ? (hwnd->style & ~WS_DISABLED) : (hwnd->style | WS_DISABLED);
    if (enable) test::NoteRunEvent("enabled", Cp949ToUtf8(hwnd->text));
    SendMessage(hwnd, WM_ENABLE, enable ? 1 : 0, 0);
    if (!enable && g_focus == hwnd) SetFocus(nullptr);
    detail::ScreenChanged();
  }
  return wasDisabled;
}

bool IsWindowEnabled(HWND hwnd) { return detail::IsLiveWindow(hwnd) && !(hwnd->style & WS_DISABLED); }

bool InvalidateRect(HWND hwnd, const RECT*, bool) {
  detail::ScreenChanged();
  return hwnd == nullptr || detail::IsLiveWindow(hwnd);
}

bool UpdateWindow(HWND hwnd) {
  detail::ScreenChanged();
  return detail::IsLiveWindow(hwnd);
}

HWND SetFocus(HWND hwnd) {
  if (hwnd && !detail::IsLiveWindow(hwnd)) return nullptr;
  HWND old = detail::IsLiveWindow(g_focus) ? g_focus : nullptr;
  if (old == hwnd) return old;
  // Stored before WM_KILLFOCUS goes out, so the old window's handler already sees the new focus
  // and may move it elsewhere.
  g_focus = hwnd;
  if (old) SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  // If that handler has moved the focus or destroyed the new window, WM_SETFOCUS is no longer due
  // and is skipped.
  if (hwnd && g_focus == hwnd) SendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  detail::ScreenChanged();
  return old;
}

HWND GetFocus() { return detail::IsLiveWindow(g_focus) ? g_focus : nullptr; }

HWND GetActiveWindow() {
  if (HWND modal = detail::CurrentModalWindow()) return modal;
  return GetMainWindow();
}

void SetMainWindow(HWND hwnd) {
  g_main = detail::IsLiveWindow(hwnd) ? hwnd : nullptr;
  detail::ScreenChanged();
}

HWND GetMainWindow() { return detail::IsLiveWindow(g_main) ? g_main : nullptr; }

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // A null or dead window yields 0, which callers can't tell from a procedure that returned 0.
  if (!detail::IsLiveWindow(hwnd) || !hwnd->proc) return 0;
  return hwnd->proc(hwnd, msg, wParam, lParam);
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam) {
  return SendMessage(GetDlgItem(dialog, id), msg, wParam, lParam);
}

namespace detail {
void ResetWindowState() {
  // Works on a copy, since each DestroyWindow removes its window from the list. The newest go
  // first, and one already destroyed by another's handler is refused by the live check.
  auto tops = TopLevels();
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) DestroyWindow(*it);
  g_focus = nullptr;
  g_main = nullptr;
}
}  // namespace detail

}  // namespace plat
