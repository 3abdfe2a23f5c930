// The built-in controls' shared parts and the dispatch of their drawing.
#include "controls.h"

namespace plat::detail {

// Sorts windows into control kinds by class name, ignoring case, and uses the kind to choose the
// painter. The helpers here let a control reach its parent, for notifications and colours, and
// turn client coordinates into the screen coordinates that painting needs.
Kind KindOf(HWND hwnd) {
  static const std::pair<const char*, Kind> kinds[] = {
      {WC_STATIC, Kind::kStatic},   {WC_BUTTON, Kind::kButton},   {WC_EDIT, Kind::kEdit},
      {WC_LISTBOX, Kind::kListBox}, {WC_WEBVIEW, Kind::kWebView},
  };
  for (const auto& [name, kind] : kinds) {
    if (EqualsIgnoreCase(hwnd->className, name)) return kind;
  }
  return Kind::kOther;
}

void Notify(HWND hwnd, UINT code) {
  SendMessage(hwnd->parent, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(hwnd->id), code),
              reinterpret_cast<LPARAM>(hwnd));
}

Look AskColors(HWND hwnd, UINT msg, COLORREF text, COLORREF back) {
  // The parent receives a pointer to these defaults and may overwrite them before SendMessage
  // returns.
  ControlColors colors{text, back, false};
  auto brush = reinterpret_cast<HBRUSH>(
      SendMessage(hwnd->parent, msg, reinterpret_cast<WPARAM>(&colors), reinterpret_cast<LPARAM>(hwnd)));
  // A brush decides the background even if the parent also asked for transparency; without one,
  // transparency turns the fill off.
  if (brush) return Look{colors.textColor, GetBrushColor(brush), true};
  return Look{colors.textColor, colors.backColor, !colors.transparent};
}

bool HasBorder(HWND hwnd) { return (hwnd->style & WS_BORDER) || TopLevelOf(hwnd)->isDialog; }

RECT ToScreen(HWND hwnd, RECT r) {
  RECT origin = ClientOriginRect(hwnd);
  return RECT{r.left + origin.left, r.top + origin.top, r.right + origin.left, r.bottom + origin.top};
}

RECT ClientArea(HWND hwnd) {
  RECT client{};
  GetClientRect(hwnd, &client);
  return client;
}

bool InClient(HWND hwnd, POINT p) {
  RECT client = ClientArea(hwnd);
  return p.x >= 0 && p.y >= 0 && p.x < client.right && p.y < client.bottom;
}

Look PaintBox(HWND hwnd, Canvas& canvas, UINT colorMessage, COLORREF back) {
  RECT r = ToScreen(hwnd, ClientArea(hwnd));
  Look look = AskColors(hwnd, colorMessage, kText, back);
  if (look.fillBack) FillRect(canvas, r, look.back);
  // Drawn after the fill, which covers the same rectangle and would hide it.
  if (HasBorder(hwnd)) FrameRect(canvas, r, kShadow, 1);
  return look;
}

void PaintControl(HWND hwnd, Canvas& canvas) {
  if (IsEmpty(hwnd->rect)) return;
  switch (KindOf(hwnd)) {
    case Kind::kStatic: PaintStatic(hwnd, canvas); break;
    case Kind::kButton: PaintButton(hwnd, canvas); break;
    case Kind::kEdit: PaintEdit(hwnd, canvas); break;
    case Kind::kListBox: PaintListBox(hwnd, canvas); break;
    case Kind::kWebView: PaintWebView(hwnd, canvas); break;
    case Kind::kOther: break;
  }
}

// The live check comes first because KindOf reads the window record.
bool IsBuiltInControl(HWND hwnd) { return IsLiveWindow(hwnd) && KindOf(hwnd) != Kind::kOther; }

}  // namespace plat::detail
