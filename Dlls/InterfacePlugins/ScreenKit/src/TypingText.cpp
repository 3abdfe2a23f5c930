/*
 * Types a text onto the screen step by step. Start copies the text and resets the pen; each Draw
 * reveals at most one character once the delay has passed and does not repeat earlier ones, so
 * what was drawn has to stay on its surface. The step tick is shared, so texts running at the same
 * time take steps from each other.
 */
#include "ScreenKit/TypingText.h"

#include <algorithm>
#include <cstring>

#include "platform/system.h"

namespace {

// Shared by every typewriter of this library.
BlitDllSpriteDrawTextFn g_drawEntry = nullptr;
DWORD g_lastStepTick = 0;

constexpr BYTE kCarriageReturn = 13;

}  // namespace

void CTypingText::Start(int x, int y, const char* text, BYTE layout, COLORREF colour, DWORD delayMs,
                        BlitDllSpriteDrawTextFn drawEntry) {
  startX_ = penX_ = x;
  startY_ = penY_ = y;
  layout_ = layout;
  colour_ = colour;
  delay_ = delayMs;
  g_drawEntry = drawEntry;
  length_ = text ? std::strlen(text) : 0;
  // The array starts zeroed, which supplies the terminator.
  text_ = std::make_unique<char[]>(length_ + 1);
  display_ = std::make_unique<char[]>(length_ + 10);
  if (length_) std::memcpy(text_.get(), text, length_);
  revealed_ = 0;
}

void CTypingText::Draw(int kind, SpriteRecord* target) {
  if (kind != 1 || !text_ || revealed_ >= length_) return;
  const DWORD now = plat::GetTickCount();
  if (now - g_lastStepTick < delay_) return;
  g_lastStepTick = now;

  const BYTE next = static_cast<BYTE>(text_[revealed_]);
  if (next == kCarriageReturn) {
    if (layout_ == kLayoutPen) {
      penX_ = startX_;
      penY_ += kLineHeight;
    }
    // The minimum covers a return at the very end: at position 5 of 6, 5 + 2 is cut to 6.
    revealed_ = std::min(revealed_ + 2, length_);  // the line feed goes with it
    return;
  }
  // A byte with the high bit starts a two-byte character (unless the text ends there).
  const std::size_t width = (next & 0x80) && revealed_ + 1 < length_ ? 2 : 1;
  std::memcpy(display_.get(), text_.get() + revealed_, width);
  display_[width] = '\0';
  revealed_ += width;

  if (g_drawEntry) {
    // The target takes positions relative to its own corner: pen 120 on a target at 100 draws at
    // 20. The second call uses the pen position as it is.
    const int sx = target ? target->x : 0, sy = target ? target->y : 0;
    g_drawEntry(target, RECT{penX_ - sx, penY_ - sy, penX_ - sx + kCellSize, penY_ - sy + kCellSize},
                display_.get(), colour_, layout_, 0, 0);
    g_drawEntry(nullptr, RECT{penX_, penY_, penX_ + kCellSize, penY_ + kCellSize}, display_.get(),
                kScreenColour, layout_, 0, 0);
  }
  if (layout_ == kLayoutPen) penX_ += kAdvance;
}

void CTypingText::FreeBuffers() {
  text_.reset();
  display_.reset();
}
