/*
 * Wraps a system edit control and sorts its input: three keys, press and release alike, go to the
 * parent window as messages of their own, and the rest gets the default handling.
 */
#include "ScreenStandIn/ForwardingEdit.h"

#include "tervalune/Messages.h"

namespace standin {

bool CForwardingEdit::CreateEdit(HWND mainWindow, const RECT& rect, int id, int limit, const char* text) {
  if (!Create(0, WC_EDIT, text, WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, rect, mainWindow, id)) {
    return false;
  }
  plat::SendMessage(hwnd(), EM_LIMITTEXT, static_cast<WPARAM>(limit), 0);
  // Selects the whole initial text, so the first typed character replaces it.
  plat::SendMessage(hwnd(), EM_SETSEL, 0, -1);
  plat::SetFocus(hwnd());
  return true;
}

LRESULT CForwardingEdit::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if ((msg == WM_KEYDOWN || msg == WM_KEYUP) &&
      (wParam == VK_RETURN || wParam == VK_TAB || wParam == VK_ESCAPE)) {
    plat::SendMessage(plat::GetParent(hwnd()), msg == WM_KEYDOWN ? WM_EDIT_KEYDOWN : WM_EDIT_KEYUP, wParam, lParam);
    return 0;
  }
  return Default(msg, wParam, lParam);
}

}  // namespace standin
