// Shared parts of the screen: drawing, the built-in controls, the real window
// and input translation (draw.cpp, controls.cpp and control_*.cpp, display.cpp,
// composition.cpp, ui.cpp, input.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "internal.h"

namespace plat::detail {

// Bytes of the CP949 character that starts at `i` (a lead byte at the very end counts alone).
inline std::size_t Cp949CharLength(std::string_view text, std::size_t i) {
  return IsCp949LeadByte(static_cast<BYTE>(text[i])) && i + 1 < text.size() ? 2 : 1;
}

// Colours of the classic control look.
constexpr COLORREF kFace = RGB(212, 208, 200);
constexpr COLORREF kWindow = RGB(255, 255, 255);
constexpr COLORREF kText = RGB(0, 0, 0);
constexpr COLORREF kGrayText = RGB(128, 128, 128);
constexpr COLORREF kShadow = RGB(128, 128, 128);
constexpr COLORREF kDarkShadow = RGB(64, 64, 64);
constexpr COLORREF kHighlight = RGB(10, 36, 106);
constexpr COLORREF kHighlightText = RGB(255, 255, 255);

// ---- draw.cpp: pixels and text ----
// A picture being drawn: XRGB pixels, rows top-down; nothing lands outside `clip`.
struct Canvas {
  std::uint32_t* pixels;
  int width;
  int height;
  RECT clip;
};
RECT Intersect(const RECT& a, const RECT& b);
bool IsEmpty(const RECT& r);
// The canvas limited to `r` as well.
Canvas ClipTo(const Canvas& canvas, const RECT& r);
void FillRect(Canvas& canvas, const RECT& r, COLORREF color);
void FrameRect(Canvas& canvas, const RECT& r, COLORREF color, int thickness);
// The font of controls that were given none.
const PlatFont& DefaultFont();
// The window's font, else the default font.
const PlatFont& FontOf(HWND hwnd);
// CP949 text in the system font; `y` is the top of the line.
void DrawText(Canvas& canvas, int x, int y, std::string_view cp949, COLORREF color, const PlatFont& font);
int TextWidth(std::string_view cp949, const PlatFont& font);
int LineHeight(const PlatFont& font);
// Splits text into the lines drawn in `width` pixels: at '\n' (a "\r\n" counts
// as one), and where a line would be too wide, after its last blank (or, in a
// word wider than the line, between characters).
std::vector<std::string> WrapText(std::string_view cp949, int width, const PlatFont& font);

// ---- controls.cpp, control_edit.cpp ----
// Draws a built-in control (STATIC, BUTTON, EDIT, LISTBOX, WEBVIEW) into its
// screen rectangle; other windows draw nothing.
void PaintControl(HWND hwnd, Canvas& canvas);
bool IsBuiltInControl(HWND hwnd);
// True for an edit that takes typed text (not read-only).
bool TakesTextInput(HWND hwnd);
// The input method's text being composed, shown at the edit's caret.
void SetEditComposition(HWND edit, const std::string& utf8);

// ---- display.cpp ----
// The presented frame: `KeptFramePitch()` pixels from one row to the next.
const display::Image& KeptFrame();
int KeptFramePitch();

// ---- composition.cpp, ui.cpp ----
// The size of the picture: the display mode's, else the main window's, else
// the first dialog's, else the presented frame's.
void LogicalSize(int* width, int* height);
// The display mode changed: the real window follows it.
void UiModeChanged();
void UiShowSystemCursor(bool show);

// ---- input.cpp: the one path from user input to window messages ----
// Both the real window's events and the test hooks come through here.
void DeliverKey(int virtualKey, bool down, bool repeat, bool alt);
void DeliverText(std::string_view utf8);
// Points are logical picture pixels.
void DeliverMouseMove(POINT point);
void DeliverMouseButton(int virtualButton, bool down, POINT point);
void DeliverMouseWheel(int notches, POINT point);

}  // namespace plat::detail
