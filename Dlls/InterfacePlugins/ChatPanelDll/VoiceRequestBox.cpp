/*
 * Runs one small message box from its opening to the answer. Initialize binds the drawing entries,
 * Show loads the pictures for a kind, and then HitTest, Draw and Click work on shared state:
 * HitTest records the button under the cursor in hovered_, Draw picks the button looks from it,
 * and Click turns it into the answer. Click reads no cursor position itself, so HitTest has to run
 * before it. After an answer the kind and pictures stay until Hide or the next Show.
 */
#include "VoiceRequestBox.h"

#include "ScreenKit/SpriteLoader.h"
#include "common/CommonUtil.h"
#include "common/ErrorLog.h"
#include "common/SpriteSet.h"
#include "platform/system.h"

namespace {

constexpr const char* kControlMin = ".\\Picdata\\interface\\Control.min";
constexpr const char* kControlBit = ".\\Picdata\\interface\\Control.bit";
constexpr const char* kAnimation = "Voice_Chat_Message";
// The OK looks are frames 1 to 3 and the Cancel looks 4 to 6, in the order of the Look enum: a
// pressed Cancel is 4 + 2 = frame 6. Reordering Look would swap the pictures.
constexpr DWORD kBoxFrame = 0, kOkFirstFrame = 1, kCancelFirstFrame = 4;

bool HasOk(BYTE kind) { return kind == kDialogBoxOk || kind == kDialogBoxOkCancel; }
bool HasCancel(BYTE kind) { return kind == kDialogBoxCancel || kind == kDialogBoxOkCancel; }

}  // namespace

void CVoiceRequestBox::Initialize(HINSTANCE blitDll) {
  // The kind stays set from Show to Hide, even after Click has taken the box off. Refusing here
  // keeps releaseSprite_ unchanged while pictures made under the earlier binding may still be
  // held.
  if (kind_ != kDialogBoxNone) {
    CErrorLog::ShowError("아직 Dialog가 해제되지 안았습니다.");
    return;
  }
  blitDll_ = blitDll;
  bitToSurface_ = BIND_EXPORT(blitDll, BlitDllBitToSurfaceGxBmp);
  printSprite_ = BIND_EXPORT(blitDll, BlitDllPreviousPrintSprite);
  printExceptRect_ = BIND_EXPORT(blitDll, BlitDllCurrentPrintExceptRect);
  releaseSprite_ = BIND_EXPORT(blitDll, BlitDllReleaseSprite);
  drawTextEx_ = BIND_EXPORT(blitDll, BlitDllDrawTextEx);
  spriteCopy_ = BIND_EXPORT(blitDll, BlitDllSpriteToSpriteCopy);
}

void CVoiceRequestBox::Show(BYTE kind) {
  Release();
  kind_ = kind;
  opening_ = true;
  hovered_ = kDialogButtonNone;
  CSpriteSet set;
  if (set.LoadSprite(kControlMin, kControlBit) && set.SetAnimation(kAnimation)) {
    box_ = screenkit::LoadSpriteFrame(set, kBoxFrame, kBoxRect.left, kBoxRect.top, bitToSurface_);
    // A lone button takes the middle place and a pair stands side by side: OK is at x 438 alone
    // but at 407 beside Cancel. HitTest chooses by the same rule, and the two must agree or the
    // picture and its clickable area part.
    const RECT& okRect = kind == kDialogBoxOk ? kSingleButtonRect : kPairOkRect;
    const RECT& cancelRect = kind == kDialogBoxCancel ? kSingleButtonRect : kPairCancelRect;
    for (int look = 0; look < kLooks; ++look) {
      if (HasOk(kind))
        ok_[look] =
            screenkit::LoadSpriteFrame(set, kOkFirstFrame + look, okRect.left, okRect.top, bitToSurface_);
      if (HasCancel(kind))
        cancel_[look] = screenkit::LoadSpriteFrame(set, kCancelFirstFrame + look, cancelRect.left,
                                                   cancelRect.top, bitToSurface_);
    }
  }
  // Set even when the sprites did not load: HitTest works on rectangles, not pictures, so the box
  // can still be answered.
  shown_ = true;
}

void CVoiceRequestBox::SetText(const char* text) {
  if (!text || !*text) {
    text_[0] = '\0';
    return;
  }
  CCommonUtil::CopyStringToBufferN(text_, text, kMaxText);
}

void CVoiceRequestBox::Release() {
  screenkit::ReleaseSpriteRecord(box_, releaseSprite_);
  for (int look = 0; look < kLooks; ++look) {
    screenkit::ReleaseSpriteRecord(ok_[look], releaseSprite_);
    screenkit::ReleaseSpriteRecord(cancel_[look], releaseSprite_);
  }
}

void CVoiceRequestBox::Hide() {
  Release();
  shown_ = false;
  kind_ = kDialogBoxNone;
  hovered_ = kDialogButtonNone;
}

void CVoiceRequestBox::DrawButton(const std::unique_ptr<SpriteRecord> (&looks)[kLooks], BYTE button,
                                  BOOL pressed) {
  // Pressed counts only for the button under the cursor; holding the mouse button elsewhere leaves
  // both in their normal look.
  const Look look = hovered_ != button ? kNormal : pressed ? kPressed : kHover;
  if (looks[look] && printSprite_) printSprite_(looks[look].get(), 0);
}

void CVoiceRequestBox::Draw(BOOL pressed) {
  // The opening plays once per Show, in the first Draw after it.
  if (opening_) PlayBoxOpening(box_.get(), printExceptRect_, spriteCopy_);
  opening_ = false;
  if (box_ && printSprite_) printSprite_(box_.get(), 0);
  if (HasOk(kind_)) DrawButton(ok_, kDialogButtonOk, pressed);
  if (HasCancel(kind_)) DrawButton(cancel_, kDialogButtonCancel, pressed);
  if (drawTextEx_) drawTextEx_(kTextRect, text_, kTextColour, 1, 0, 0);
}

void CVoiceRequestBox::HitTest() {
  POINT p{};
  plat::GetCursorPos(&p);
  switch (kind_) {
    case kDialogBoxOk:
      hovered_ = CCommonUtil::IsPointInRect(kSingleButtonRect, p) ? kDialogButtonOk : kDialogButtonNone;
      break;
    case kDialogBoxCancel:
      hovered_ = CCommonUtil::IsPointInRect(kSingleButtonRect, p) ? kDialogButtonCancel : kDialogButtonNone;
      break;
    case kDialogBoxOkCancel:
      // The pair does not overlap (OK ends at x 456, Cancel starts at 468), so the order of the
      // tests does not matter, and x 460 hits neither.
      hovered_ = CCommonUtil::IsPointInRect(kPairOkRect, p)       ? kDialogButtonOk
                 : CCommonUtil::IsPointInRect(kPairCancelRect, p) ? kDialogButtonCancel
                                                                  : kDialogButtonNone;
      break;
    default: break;
  }
}

BYTE CVoiceRequestBox::Click() {
  if (!shown_) return kDialogButtonNone;
  const BYTE hit = hovered_;
  // The kind is checked again so that only a button this box has can close it; a click elsewhere
  // leaves it open.
  if ((hit == kDialogButtonOk && HasOk(kind_)) || (hit == kDialogButtonCancel && HasCancel(kind_))) {
    shown_ = false;
    return hit;
  }
  return kDialogButtonNone;
}
