// A one-line edit control, child of the main window, that hands Enter, Tab
// and Esc to the main window as WM_EDIT_KEYDOWN, so that the screen sees them.
// Destroying the object destroys the control.
#pragma once

#include "platform/window.h"

namespace standin {

class CForwardingEdit : public plat::Window {
 public:
  // Creates the edit over `rect` with at most `limit` bytes and gives it the focus.
  bool CreateEdit(HWND mainWindow, const RECT& rect, int id, int limit, const char* text);
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
};

}  // namespace standin
