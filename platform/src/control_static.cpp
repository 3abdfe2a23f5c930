// The static text control.
#include "controls.h"

namespace plat::detail {

// Draws the window's text wrapped to its client width, one line below the other, in the colours
// the parent chose or in gray when disabled; messages go straight to DefWindowProc.
void PaintStatic(HWND hwnd, Canvas& canvas) {
  RECT r = ToScreen(hwnd, ClientArea(hwnd));
  Look look = AskColors(hwnd, WM_CTLCOLORSTATIC, kText, kFace);
  if (look.fillBack) FillRect(canvas, r, look.back);
  const PlatFont& font = FontOf(hwnd);
  COLORREF color = IsWindowEnabled(hwnd) ? look.text : kGrayText;
  int y = r.top;
  for (const std::string& line : WrapText(hwnd->text, r.right - r.left, font)) {
    int x = r.left;
    // Each wrapped line is centred by its own width.
    if (hwnd->style & SS_CENTER) x += (r.right - r.left - TextWidth(line, font)) / 2;
    DrawText(canvas, x, y, line, color, font);
    y += LineHeight(font);
  }
}

// Statics keep no state that messages change.
LRESULT StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace plat::detail
