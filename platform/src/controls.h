// What the built-in controls share: their kind, their state in the window
// record, the notification to the parent, the colours the parent chooses and
// the geometry of their client area. Each control lives in a control_*.cpp;
// each keeps its state in its window record and is drawn by PaintControl
// when the screen is composed.
#pragma once

#include <memory>
#include <string>

#include "screen.h"

namespace plat::detail {

enum class Kind { kOther, kStatic, kButton, kEdit, kListBox, kWebView };

Kind KindOf(HWND hwnd);

// The state of a control, made on first use from the window's style.
template <class State>
State& StateOf(HWND hwnd) {
  if (auto* state = dynamic_cast<State*>(hwnd->control.get())) return *state;
  auto made = std::make_unique<State>(hwnd);
  State& ref = *made;
  hwnd->control = std::move(made);
  return ref;
}

// Sends WM_COMMAND with `code` to the parent.
void Notify(HWND hwnd, UINT code);
inline POINT ClientPoint(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

// What the parent chose in WM_CTLCOLOR*: the text colour and the background
// (none when the parent asked for transparent text without a brush).
struct Look {
  COLORREF text;
  COLORREF back;
  bool fillBack;
};
Look AskColors(HWND hwnd, UINT msg, COLORREF text, COLORREF back);

// Edits and list boxes of dialogs get the sunken border that dialog templates give them.
bool HasBorder(HWND hwnd);
inline RECT Inset(RECT r, int by) { return RECT{r.left + by, r.top + by, r.right - by, r.bottom - by}; }
// `r`, in the window's client coordinates, moved to the screen.
RECT ToScreen(HWND hwnd, RECT r);
RECT ClientArea(HWND hwnd);
bool InClient(HWND hwnd, POINT p);
// The background of an edit or list box as its parent chose, and its border.
Look PaintBox(HWND hwnd, Canvas& canvas, UINT colorMessage, COLORREF back);

// Each control's drawing, called by PaintControl.
void PaintStatic(HWND hwnd, Canvas& canvas);
void PaintButton(HWND hwnd, Canvas& canvas);
void PaintEdit(HWND hwnd, Canvas& canvas);
void PaintListBox(HWND hwnd, Canvas& canvas);
void PaintWebView(HWND hwnd, Canvas& canvas);

}  // namespace plat::detail
