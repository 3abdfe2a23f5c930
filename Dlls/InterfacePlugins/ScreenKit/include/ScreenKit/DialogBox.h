// The message box of the interface screens: a framed box in the middle of
// the 800x600 screen with a text and, by kind, an OK button, a Cancel button,
// both, or none (a waiting notice). It opens with a short growing animation.
#pragma once

#include <memory>

#include "BlitDll/BlitDll.h"
#include "common/ServerWait.h"
#include "platform/types.h"

enum DialogBoxKind : BYTE {
  kDialogBoxNone = 0,
  kDialogBoxOk = 1,
  kDialogBoxCancel = 2,
  kDialogBoxOkCancel = 3,
  kDialogBoxWait = 4,
};

// Buttons as CDialogBox::Click answers them.
constexpr BYTE kDialogButtonNone = 0;
constexpr BYTE kDialogButtonOk = 1;
constexpr BYTE kDialogButtonCancel = 2;

// The growing opening of a message box: ten presents of the frame, each after
// the box is copied onto the frame shrunk by 50, 45, ... 5 pixels on every side.
void PlayBoxOpening(SpriteRecord* box, BlitDllCurrentPrintExceptRectFn present,
                    BlitDllSpriteToSpriteCopyFn copy);

class CDialogBox {
 public:
  static constexpr COLORREF kTextColour = 0x00C8C8E6;
  static constexpr std::size_t kMaxText = 999;
  // Rectangles shared by every box (edges count as inside).
  static constexpr RECT kBoxRect{203, 82, 596, 377};
  static constexpr RECT kSingleButtonRect{346, 319, 453, 350};
  static constexpr RECT kPairOkRect{254, 319, 361, 350};
  static constexpr RECT kPairCancelRect{434, 319, 541, 350};
  static constexpr RECT kTextRect{213, 102, 596, 377};
  // How long a waiting box waits for the server's answer, and what it says
  // when none came.
  static constexpr DWORD kAnswerTimeoutMs = server_wait::kAnswerTimeoutMs;
  static constexpr const char* kNoAnswerText = server_wait::kNoAnswerText;

  CDialogBox();
  ~CDialogBox();
  CDialogBox(const CDialogBox&) = delete;
  CDialogBox& operator=(const CDialogBox&) = delete;

  // Binds the drawing entries from the graphics library; precedes the first Show.
  void Initialize(HINSTANCE blitDll);
  // Opens the box of that kind; the opening plays at the next Draw.
  void Show(BYTE kind);
  // Opens a waiting box (no button) with `text` for an answer of the server.
  // A lost answer must not keep the player there: when the box is still
  // waiting `timeoutMs` later, EndUnansweredWait turns it into an OK box
  // with `noAnswerText`. Any other Show or a Hide ends the wait.
  void ShowWaiting(const char* text, DWORD timeoutMs = kAnswerTimeoutMs,
                   const char* noAnswerText = kNoAnswerText);
  // Once per frame: the waiting box whose time is up gives way to the OK box;
  // true when it did.
  bool EndUnansweredWait();
  // Copies at most 999 bytes of the text; an empty text empties the box.
  void SetText(const char* text);
  // Releases the pictures; the box is no longer shown.
  void Hide();
  // Draws the box onto the frame being built (the opening first, once).
  void Draw(BOOL pressed);
  // At a button release: the button under the cursor (1 OK, 2 Cancel, 0 none).
  BYTE Click();
  // The hovered button from the cursor position.
  void HitTest();
  // The kind while the box is shown, else 0.
  BYTE GetKind() const { return shown_ ? kind_ : static_cast<BYTE>(kDialogBoxNone); }
  const char* GetText() const { return text_; }
  BYTE GetHovered() const { return hovered_; }

 private:
  void ReleaseSprites();

  HINSTANCE blitDll_ = nullptr;
  COLORREF colour_ = kTextColour;
  char text_[kMaxText + 1] = {};
  std::unique_ptr<SpriteRecord> box_;
  std::unique_ptr<SpriteRecord> okNormal_, okPressed_, cancelNormal_, cancelPressed_;
  BYTE kind_ = kDialogBoxNone;
  bool opening_ = false;
  bool shown_ = false;
  BYTE hovered_ = kDialogButtonNone;
  // The running wait of ShowWaiting.
  bool waiting_ = false;
  DWORD waitStart_ = 0;
  DWORD waitTimeoutMs_ = 0;
  const char* noAnswerText_ = nullptr;

  BlitDllBitToSurfaceGxBmpFn bitToSurface_ = nullptr;
  BlitDllPreviousPrintSpriteFn printSprite_ = nullptr;
  BlitDllCurrentPrintExceptRectFn printExceptRect_ = nullptr;
  BlitDllReleaseSpriteFn releaseSprite_ = nullptr;
  BlitDllDrawTextExFn drawTextEx_ = nullptr;
  BlitDllSpriteToSpriteCopyFn spriteCopy_ = nullptr;
};
