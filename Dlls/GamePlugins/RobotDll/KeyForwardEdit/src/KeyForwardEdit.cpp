/*
 * Wraps a system edit control and reports its keys to the owner window. WindowProc sorts the
 * messages, and ForwardKey lets the control handle a key before it repaints and tells the owner. A
 * Create call has to come first, because it stores the owner that receives these reports.
 */
#include "KeyForwardEdit/KeyForwardEdit.h"

#include "tervalune/Messages.h"

namespace {
constexpr DWORD kDefaultStyle = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL;  // 0x50000080
constexpr WPARAM kVirtualKeyF4 = 115;
}  // namespace

CKeyForwardEdit::~CKeyForwardEdit() {
  if (hwnd()) Destroy();
}

bool CKeyForwardEdit::Create(HWND owner, const RECT& rect, int id) {
  return CreateWithStyle(owner, kDefaultStyle, rect, id);
}

bool CKeyForwardEdit::CreateWithStyle(HWND owner, DWORD style, const RECT& rect, int id) {
  owner_ = owner;
  if (!Window::Create(0, WC_EDIT, "", style, rect, owner, id)) return false;
  // Start with the caret at the beginning and nothing selected.
  plat::SendMessage(hwnd(), EM_SETSEL, 0, 0);
  return true;
}

void CKeyForwardEdit::GetBounds(RECT* rect) const {
  if (!plat::GetWindowRect(hwnd(), rect)) *rect = RECT{};
}

RECT CKeyForwardEdit::GetBoundsRect() const {
  RECT rect{};
  GetBounds(&rect);
  return rect;
}

void CKeyForwardEdit::SetBounds(const RECT& rect) {
  // MoveWindow takes a child's position relative to the parent's client area, while GetBounds
  // gives screen coordinates, so a rectangle from GetBounds has to be converted before it is
  // passed here.
  plat::MoveWindow(hwnd(), rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, true);
}

std::string CKeyForwardEdit::GetText() const { return plat::GetWindowText(hwnd()); }

void CKeyForwardEdit::ClearText() { plat::SetWindowText(hwnd(), ""); }

LRESULT CKeyForwardEdit::ForwardKey(UINT forwarded, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Default handling runs first, so Delete has already changed the text when the owner hears of
  // it; a typed character arrives later, with WM_CHAR.
  LRESULT result = Default(msg, wParam, lParam);
  plat::InvalidateRect(hwnd(), nullptr, true);
  // The repeat count is the low word of a key message's lParam.
  plat::SendMessage(owner_, forwarded, wParam, static_cast<LPARAM>(lParam & 0xFFFF));
  return result;
}

LRESULT CKeyForwardEdit::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_KEYDOWN: return ForwardKey(WM_EDIT_KEYDOWN, msg, wParam, lParam);
    case WM_KEYUP: return ForwardKey(WM_EDIT_KEYUP, msg, wParam, lParam);
    case WM_SYSKEYDOWN:
      if (wParam == kVirtualKeyF4) return 0;
      return Default(msg, wParam, lParam);
    case WM_MOUSEMOVE: {
      LRESULT result = Default(msg, wParam, lParam);
      plat::SendMessage(owner_, WM_MOUSEMOVE, wParam, 0);
      return result;
    }
    default: return Default(msg, wParam, lParam);
  }
}
