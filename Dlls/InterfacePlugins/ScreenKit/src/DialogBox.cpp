/*
 * Builds and draws a modal message box and turns cursor positions into a button answer. Show loads
 * the pictures for one kind and arms the opening, Draw paints them, HitTest stores the button
 * under the cursor in hovered_, and Click reads that stored value, so HitTest has to run before
 * Click. ShowWaiting adds a time limit, which EndUnansweredWait checks by polling. Initialize
 * comes first, because loading and drawing go through the entries it binds.
 */
#include "ScreenKit/DialogBox.h"

#include "ScreenKit/SpriteLoader.h"
#include "common/CommonUtil.h"
#include "common/SpriteSet.h"
#include "platform/system.h"

namespace {

constexpr const char* kControlMin = ".\\Picdata\\interface\\Control.min";
constexpr const char* kControlBit = ".\\Picdata\\interface\\Control.bit";
constexpr const char* kDialogAnimation = "DialogBox";

// Frames of the "DialogBox" animation.
constexpr DWORD kOkNormalFrame = 4, kOkPressedFrame = 5;
constexpr DWORD kCancelNormalFrame = 6, kCancelPressedFrame = 7;

// The box frame of each kind 0 to 4 (kind 0 has none).
constexpr int kBoxFrame[] = {-1, 3, 1, 2, 0};

constexpr int kOpeningSteps = 10;
constexpr int kOpeningFirstInset = 50;
constexpr int kOpeningInsetStep = 5;
constexpr DWORD kOpeningBlitFlags = kBlitWait | kBlitKeySource;

// Relies on the button kinds being the consecutive values 1 to 3; the waiting kind, 4, falls
// outside.
bool IsButtonKind(BYTE kind) { return kind >= kDialogBoxOk && kind <= kDialogBoxOkCancel; }

}  // namespace

CDialogBox::CDialogBox() = default;

CDialogBox::~CDialogBox() {
  // A box never shown, or already hidden, has kind 0 and skips Hide.
  if (kind_ != kDialogBoxNone) Hide();
  ReleaseSprites();
}

void CDialogBox::Initialize(HINSTANCE blitDll) {
  blitDll_ = blitDll;
  bitToSurface_ = BIND_EXPORT(blitDll, BlitDllBitToSurfaceGxBmp);
  printSprite_ = BIND_EXPORT(blitDll, BlitDllPreviousPrintSprite);
  printExceptRect_ = BIND_EXPORT(blitDll, BlitDllCurrentPrintExceptRect);
  releaseSprite_ = BIND_EXPORT(blitDll, BlitDllReleaseSprite);
  drawTextEx_ = BIND_EXPORT(blitDll, BlitDllDrawTextEx);
  spriteCopy_ = BIND_EXPORT(blitDll, BlitDllSpriteToSpriteCopy);
}

// The text is left as it was, so SetText may come before or after this call. A kind outside 1 to 4
// loads no pictures.
void CDialogBox::Show(BYTE kind) {
  // A box shown again without Hide would keep the old surfaces alive.
  ReleaseSprites();
  waiting_ = false;
  kind_ = kind;
  opening_ = true;
  // The button hovered under an earlier box is no answer to this one.
  hovered_ = kDialogButtonNone;

  // This range test also guards the kBoxFrame lookup: kind 2 takes frame 1, while kind 0 would
  // give -1.
  if (kind >= kDialogBoxOk && kind <= kDialogBoxWait) {
    CSpriteSet set;
    // If the set cannot be loaded, the box still counts as shown: its text is drawn and its
    // buttons answer, since their areas are constants.
    if (set.LoadSprite(kControlMin, kControlBit) && set.SetAnimation(kDialogAnimation)) {
      const RECT& b = kBoxRect;
      box_ =
          screenkit::LoadSpriteFrame(set, static_cast<DWORD>(kBoxFrame[kind]), b.left, b.top, bitToSurface_);
      if (kind == kDialogBoxOk || kind == kDialogBoxOkCancel) {
        const RECT& r = kind == kDialogBoxOk ? kSingleButtonRect : kPairOkRect;
        okNormal_ = screenkit::LoadSpriteFrame(set, kOkNormalFrame, r.left, r.top, bitToSurface_);
        okPressed_ = screenkit::LoadSpriteFrame(set, kOkPressedFrame, r.left, r.top, bitToSurface_);
      }
      if (kind == kDialogBoxCancel || kind == kDialogBoxOkCancel) {
        const RECT& r = kind == kDialogBoxCancel ? kSingleButtonRect : kPairCancelRect;
        cancelNormal_ = screenkit::LoadSpriteFrame(set, kCancelNormalFrame, r.left, r.top, bitToSurface_);
        cancelPressed_ = screenkit::LoadSpriteFrame(set, kCancelPressedFrame, r.left, r.top, bitToSurface_);
      }
    }
  }
  shown_ = true;
}

void CDialogBox::ShowWaiting(const char* text, DWORD timeoutMs, const char* noAnswerText) {
  Show(kDialogBoxWait);
  SetText(text);
  // Set after Show, which clears it. The no-answer text is kept as a pointer, so it must outlive
  // the wait.
  waiting_ = true;
  waitStart_ = plat::GetTickCount();
  waitTimeoutMs_ = timeoutMs;
  noAnswerText_ = noAnswerText;
}

bool CDialogBox::EndUnansweredWait() {
  // Unsigned subtraction stays right when the tick count wraps: start 0xFFFFFF00 and now
  // 0x00000100 give 512 ms. Exactly the limit still counts as waiting.
  if (!waiting_ || GetKind() != kDialogBoxWait || plat::GetTickCount() - waitStart_ <= waitTimeoutMs_)
    return false;
  const char* text = noAnswerText_;
  // Show also ends the wait, so one timeout returns true only once.
  Show(kDialogBoxOk);
  SetText(text);
  return true;
}

void CDialogBox::SetText(const char* text) {
  if (!text || !*text) {
    text_[0] = '\0';
    return;
  }
  CCommonUtil::CopyStringToBufferN(text_, text, kMaxText);
}

void CDialogBox::ReleaseSprites() {
  for (auto* sprite : {&box_, &okNormal_, &okPressed_, &cancelNormal_, &cancelPressed_}) {
    screenkit::ReleaseSpriteRecord(*sprite, releaseSprite_);
  }
}

void CDialogBox::Hide() {
  ReleaseSprites();
  waiting_ = false;
  shown_ = false;
  kind_ = kDialogBoxNone;
}

// Runs all ten steps inside one call. With the box at x 203, the left edge of the copies goes from
// 253 to 208; the full-size picture is left to the caller.
void PlayBoxOpening(SpriteRecord* box, BlitDllCurrentPrintExceptRectFn present,
                    BlitDllSpriteToSpriteCopyFn copy) {
  if (!box) return;
  const int x = box->x, y = box->y, w = box->GetWidth(), h = box->GetHeight();
  const RECT nothing{0, 0, 0, 0};
  for (int step = 0; step < kOpeningSteps; ++step) {
    const int d = kOpeningFirstInset - step * kOpeningInsetStep;
    // Presenting precedes copying, so the first present lacks the box and the last copy waits for
    // a later present.
    if (present) present(&nothing);
    if (copy)
      copy(nullptr, box, RECT{x + d, y + d, x + w - d, y + h - d}, RECT{0, 0, w, h}, 0, kOpeningBlitFlags);
  }
}

// Does not test shown_; callers decide whether the box is drawn.
void CDialogBox::Draw(BOOL pressed) {
  if (opening_) {
    PlayBoxOpening(box_.get(), printExceptRect_, spriteCopy_);
    opening_ = false;
  }
  if (box_ && printSprite_) printSprite_(box_.get(), 0);
  auto drawButton = [&](const std::unique_ptr<SpriteRecord>& normal,
                        const std::unique_ptr<SpriteRecord>& down) {
    SpriteRecord* sprite = pressed ? down.get() : normal.get();
    if (sprite && printSprite_) printSprite_(sprite, 0);
  };
  // A button picture is printed only while hovered; otherwise the box picture stands alone.
  if ((kind_ == kDialogBoxOk || kind_ == kDialogBoxOkCancel) && hovered_ == kDialogButtonOk) {
    drawButton(okNormal_, okPressed_);
  }
  if ((kind_ == kDialogBoxCancel || kind_ == kDialogBoxOkCancel) && hovered_ == kDialogButtonCancel) {
    drawButton(cancelNormal_, cancelPressed_);
  }
  if (drawTextEx_) drawTextEx_(kTextRect, text_, colour_, 6, 0, 0);
}

void CDialogBox::HitTest() {
  POINT p{};
  plat::GetCursorPos(&p);
  // The kind decides what a position means: at (350, 330) the single button is hit for kinds 1 and
  // 2, but OK of the pair for kind 3. Other kinds keep the value Show reset.
  switch (kind_) {
    case kDialogBoxOk:
      hovered_ = CCommonUtil::IsPointInRect(kSingleButtonRect, p) ? kDialogButtonOk : kDialogButtonNone;
      break;
    case kDialogBoxCancel:
      hovered_ = CCommonUtil::IsPointInRect(kSingleButtonRect, p) ? kDialogButtonCancel : kDialogButtonNone;
      break;
    case kDialogBoxOkCancel:
      if (CCommonUtil::IsPointInRect(kPairOkRect, p)) {
        hovered_ = kDialogButtonOk;
      } else if (CCommonUtil::IsPointInRect(kPairCancelRect, p)) {
        hovered_ = kDialogButtonCancel;
      } else {
        hovered_ = kDialogButtonNone;
      }
      break;
    default: break;
  }
}

BYTE CDialogBox::Click() {
  if (!shown_ || !IsButtonKind(kind_)) return kDialogButtonNone;
  BYTE hit = kDialogButtonNone;
  if (kind_ == kDialogBoxOk && hovered_ == kDialogButtonOk) hit = kDialogButtonOk;
  if (kind_ == kDialogBoxCancel && hovered_ == kDialogButtonCancel) hit = kDialogButtonCancel;
  if (kind_ == kDialogBoxOkCancel) hit = hovered_;
  // A second click gets 0 until the next Show. Pictures and kind_ stay until Hide or Show.
  if (hit != kDialogButtonNone) shown_ = false;
  return hit;
}
