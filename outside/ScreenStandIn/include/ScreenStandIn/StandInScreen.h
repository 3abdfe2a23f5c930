// What the stand-in screens share: a titled screen of text and rectangles
// with buttons that answer the mouse (hover, press, release), their hot keys,
// and Tab / arrow keys with Enter or Space.
#pragma once

#include <string>
#include <vector>

#include "ScreenKit/Screen.h"

namespace standin {

struct Button {
  RECT rect;
  std::string label;  // CP949
  int hotKey;         // virtual key, 0 for none
  int action;         // handed to OnButton
};

class CStandInScreen : public screenkit::CScreen {
 public:
  static constexpr COLORREF kBackground = 0x00301810;
  static constexpr COLORREF kTitleColour = 0x0000E0FF;
  static constexpr COLORREF kTextColour = 0x00E6E6E6;
  static constexpr COLORREF kButtonFace = 0x00604020;
  static constexpr COLORREF kButtonHover = 0x00A06030;
  static constexpr COLORREF kButtonPressed = 0x00D09050;
  static constexpr COLORREF kButtonEdge = 0x00F0C080;
  static constexpr int kNoButton = -1;

  explicit CStandInScreen(std::string title) : title_(std::move(title)) {}

  const std::vector<Button>& Buttons() const { return buttons_; }
  int Focused() const { return focused_; }

 protected:
  // Adds a button; its label is shown with its hot key ("[1] ...").
  void AddButton(RECT rect, const char* label, int hotKey, int action);
  virtual void OnButton(int action) = 0;
  // Esc; nothing by default.
  virtual void OnEscape() {}
  // Extra drawing after the title and the buttons.
  virtual void DrawContent() {}
  // Draws a line of text (size 1) left-aligned at (x, y).
  void DrawLine(int x, int y, const char* text, COLORREF colour = kTextColour);

  void Play() override;
  void OnMouseMove(POINT point) override;
  void OnLButtonDown(POINT point) override;
  void OnLButtonUp(POINT point) override;
  void ClearHover() override;
  bool IsPressed() const override { return pressed_; }
  bool IsCursorOverActiveArea() const override { return hover_ != kNoButton; }
  void OnOtherMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  // A key given to the screen: by the main window, or forwarded by an edit line.
  void OnKey(int virtualKey);

 private:
  int ButtonAt(POINT point) const;
  void Activate(int index);
  void MoveFocus(int step);

  std::string title_;
  std::vector<Button> buttons_;
  int hover_ = kNoButton;
  int focused_ = 0;
  bool pressed_ = false;
};

}  // namespace standin

namespace standin {

// A screen that shows its title and a note and goes back to the main menu
// (its button, Enter or Esc): the board screens and the mini-games.
class CBackToMenuScreen : public CStandInScreen {
 public:
  CBackToMenuScreen(std::string title, std::string note)
      : CStandInScreen(std::move(title)), note_(std::move(note)) {}

 protected:
  void Initialize() override;
  void DrawContent() override;
  void OnButton(int action) override;
  void OnEscape() override;

 private:
  std::string note_;
};

}  // namespace standin
