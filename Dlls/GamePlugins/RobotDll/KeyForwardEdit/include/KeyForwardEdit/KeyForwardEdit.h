// The one-line edit of the chat lines and entry fields that are placed over
// the game picture. Besides editing, it sends every key press and release to
// its owner as WM_EDIT_KEYDOWN / WM_EDIT_KEYUP (wParam the virtual key, lParam
// the repeat count), so the plug-in behind the main window sees what is typed;
// mouse moves reach the owner without a position; Alt+F4 is swallowed so it
// cannot close the program while the line has the focus. Every message goes
// out synchronously: the owner has handled a key before the edit's handler
// returns. Destroying the object destroys the control.
#pragma once

#include <string>

#include "platform/window.h"

class CKeyForwardEdit : public plat::Window {
 public:
  CKeyForwardEdit() = default;
  ~CKeyForwardEdit() override;

  // A visible child of `owner` with automatic horizontal scrolling.
  bool Create(HWND owner, const RECT& rect, int id);
  bool CreateWithStyle(HWND owner, DWORD style, const RECT& rect, int id);

  // The window rectangle in screen coordinates.
  void GetBounds(RECT* rect) const;
  RECT GetBoundsRect() const;
  // Moves and sizes the control to `rect` and repaints it.
  void SetBounds(const RECT& rect);
  std::string GetText() const;
  void ClearText();

  HWND owner() const { return owner_; }

  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  LRESULT ForwardKey(UINT forwarded, UINT msg, WPARAM wParam, LPARAM lParam);

  HWND owner_ = nullptr;
};
