// The message box of the voice-chat exchanges: a small box over the chat
// box's user list with OK, Cancel or both, whose buttons always show their
// normal, under-the-cursor or pressed look.
#pragma once

#include <memory>

#include "BlitDll/BlitDll.h"
#include "ScreenKit/DialogBox.h"
#include "platform/types.h"

class CVoiceRequestBox {
 public:
  static constexpr COLORREF kTextColour = 0x00C8C8E6;
  static constexpr std::size_t kMaxText = 999;
  // Edges count as inside.
  static constexpr RECT kBoxRect{391, 423, 549, 524};
  static constexpr RECT kSingleButtonRect{438, 499, 487, 515};
  static constexpr RECT kPairOkRect{407, 499, 456, 515};
  static constexpr RECT kPairCancelRect{468, 499, 517, 515};
  static constexpr RECT kTextRect{401, 443, 549, 524};

  CVoiceRequestBox() = default;
  ~CVoiceRequestBox() { Hide(); }
  CVoiceRequestBox(const CVoiceRequestBox&) = delete;
  CVoiceRequestBox& operator=(const CVoiceRequestBox&) = delete;

  // Binds the drawing entries; refused with a box while a kind is set.
  void Initialize(HINSTANCE blitDll);
  // Kinds 1 OK, 2 Cancel, 3 both (DialogBoxKind).
  void Show(BYTE kind);
  void SetText(const char* text);
  void Hide();
  void Draw(BOOL pressed);
  // At a button release: the button under the cursor (1 OK, 2 Cancel, 0 none).
  BYTE Click();
  void HitTest();
  BYTE GetKind() const { return shown_ ? kind_ : static_cast<BYTE>(kDialogBoxNone); }
  const char* GetText() const { return text_; }

 private:
  enum Look { kNormal, kHover, kPressed, kLooks };
  void Release();
  void DrawButton(const std::unique_ptr<SpriteRecord> (&looks)[kLooks], BYTE button, BOOL pressed);

  HINSTANCE blitDll_ = nullptr;
  char text_[kMaxText + 1] = {};
  std::unique_ptr<SpriteRecord> box_;
  std::unique_ptr<SpriteRecord> ok_[kLooks];
  std::unique_ptr<SpriteRecord> cancel_[kLooks];
  BYTE kind_ = kDialogBoxNone;
  bool opening_ = false;
  bool shown_ = false;
  BYTE hovered_ = kDialogButtonNone;

  BlitDllBitToSurfaceGxBmpFn bitToSurface_ = nullptr;
  BlitDllPreviousPrintSpriteFn printSprite_ = nullptr;
  BlitDllCurrentPrintExceptRectFn printExceptRect_ = nullptr;
  BlitDllReleaseSpriteFn releaseSprite_ = nullptr;
  BlitDllDrawTextExFn drawTextEx_ = nullptr;
  BlitDllSpriteToSpriteCopyFn spriteCopy_ = nullptr;
};
