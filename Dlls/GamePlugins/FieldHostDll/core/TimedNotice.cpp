#include "TimedNotice.h"

#include "FieldHost.h"
#include "platform/system.h"

namespace fieldhost {
namespace {

constexpr DWORD kNoticeMs = 20000;
constexpr int kNoticeHalfWidth = 140, kNoticeTop = 30, kNoticeInset = 20;
constexpr COLORREF kNoticeFrameColour = 0xC0C0C0;
constexpr COLORREF kNoticeTextColour = 0xC0DCC0;

}  // namespace

void CTimedNotice::Draw(int screenWidth) {
  if (done_) return;
  if (pending_) {
    gate_.Start(kNoticeMs);
    // A text that does not fit is cut; one that cannot be loaded leaves
    // the box empty.
    plat::LoadString(plat::GetMainModule(), stringId_, text_, kTextSize);
    const int middle = screenWidth / 2;
    box_ = RECT{middle - kNoticeHalfWidth, kNoticeTop, middle + kNoticeHalfWidth, bottom_};
    textRect_ = RECT{box_.left + kNoticeInset, box_.top + kNoticeInset, box_.right - kNoticeInset,
                     box_.bottom - kNoticeInset};
    pending_ = false;
  }
  if (gate_.IsElapsed()) done_ = true;  // this frame still shows it
  const BlitEntries& blit = Bound().blit;
  Call(blit.DrawRect, box_, kNoticeFrameColour, 0);
  Call(blit.DrawTextEx, textRect_, text_, kNoticeTextColour, 2, 0, 0);
}

}  // namespace fieldhost
