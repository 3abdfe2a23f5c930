// What the sign-up and the resident-number check screens share: a form of
// text fields edited through one key-forwarding edit line that is moved over
// the field being edited (the others are drawn as text), an OK and a Cancel
// button, and the message box for check failures and the sign-up server's
// answers.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "KeyForwardEdit/KeyForwardEdit.h"
#include "ScreenKit/Screen.h"
#include "ScreenKit/SpriteLoader.h"

namespace signup {

struct FormField {
  BYTE focus;      // the field's focus value
  RECT rect;       // where the text and the edit line go (edges inside)
  int limit;       // input limit of the edit line, in bytes
  int drawnBytes;  // bytes of the text drawn while it is not being edited
  bool password;   // drawn and edited as '*'
};

// Hover codes of the two buttons.
constexpr BYTE kHoverNone = 0;
constexpr BYTE kHoverOk = 1;
constexpr BYTE kHoverCancel = 2;

class CFormScreen : public screenkit::CScreen {
 public:
  static constexpr int kEditId = 20003;
  static constexpr COLORREF kTextColour = RGB(100, 200, 200);
  static constexpr RECT kOkRect{115, 333, 222, 364};
  static constexpr RECT kCancelRect{295, 333, 402, 364};

  // Test access.
  BYTE Focus() const { return focus_; }
  BYTE Hover() const { return hover_; }
  const std::string& FieldText(BYTE focus) const;
  const CKeyForwardEdit& EditLine() const { return edit_; }
  const CDialogBox& Box() const { return box_; }

 protected:
  explicit CFormScreen(std::vector<FormField> fields);
  ~CFormScreen() override;

  // Loads the OK and Cancel buttons ("NewUserButton" of NewUser.min).
  void LoadButtons();
  // Creates the edit line and its font; call from Initialize.
  void CreateEditLine();

  // The edit line over `focus`'s rectangle with its text, limit and
  // password character; it gets the keyboard focus.
  virtual void FocusField(BYTE focus);
  // The edit line's text into the field being edited (none: nothing).
  void StoreFieldText();
  // The field under `point`, or 0.
  BYTE FieldAt(POINT point) const;
  void SetFieldText(BYTE focus, std::string text) { Text(focus) = std::move(text); }
  std::string& Text(BYTE focus);
  // Overwrites a text's bytes before emptying it.
  static void Wipe(std::string& text);
  // Overwrites the frame buffer after a frame that held secrets was sent.
  void WipeFrame();

  // Hides the edit line and shows `text` in a box of `kind`.
  void ShowBox(BYTE kind, const std::string& text);
  // Kind-1 box with the text for a sign-up answer code.
  void ShowAnswer(BYTE code, bool knowsIdLimit);
  // The waiting box after a form was sent; it gives way to a message when
  // no answer comes in time.
  void ShowWaiting(const char* text);

  // Fields not being edited, the buttons, the excluded rectangle.
  void DrawForm(int textSize);
  void DrawButtons();
  // The edit line's rectangle is left out of the present, unless a box is shown.
  void UpdateExcludedRect();

  void OnMouseMove(POINT point) override;
  void OnLButtonDown(POINT point) override { pressed_ = true; }
  void ClearHover() override;
  bool IsPressed() const override { return pressed_; }
  bool IsCursorOverActiveArea() const override { return hover_ != kHoverNone; }
  // Over the field being edited the edit line's caret is enough.
  bool IsCursorHidden() const override;

  std::vector<FormField> fields_;
  std::vector<std::string> texts_;
  CKeyForwardEdit edit_;
  HFONT font_ = nullptr;
  screenkit::CScreenSprites sprites_;
  SpriteRecord* okButton_[3] = {};
  SpriteRecord* cancelButton_[3] = {};
  BYTE focus_ = 0;
  BYTE hover_ = kHoverNone;
  bool pressed_ = false;

 private:
  const FormField* Field(BYTE focus) const;
};

}  // namespace signup
