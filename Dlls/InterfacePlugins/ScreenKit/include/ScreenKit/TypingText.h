// Typewriter text: reveals a text one character per step onto a sprite and
// the screen. The draw entry and the time of the last step are shared by
// every typewriter of a library, so all of them together type at most one
// character per delay.
#pragma once

#include <cstddef>
#include <memory>

#include "BlitDll/BlitDll.h"
#include "platform/types.h"

class CTypingText {
 public:
  static constexpr COLORREF kScreenColour = 0x00FAFAFA;
  static constexpr int kLineHeight = 12;
  static constexpr int kAdvance = 12;
  static constexpr int kCellSize = 40;
  static constexpr BYTE kLayoutPen = 1;  // the pen moves and line breaks are kept

  CTypingText() = default;
  ~CTypingText() { FreeBuffers(); }
  CTypingText(const CTypingText&) = delete;
  CTypingText& operator=(const CTypingText&) = delete;

  void Start(int x, int y, const char* text, BYTE layout, COLORREF colour, DWORD delayMs,
             BlitDllSpriteDrawTextFn drawEntry);
  // Kind 1 performs one typing step; other kinds do nothing.
  void Draw(int kind, SpriteRecord* target);
  // Text bytes revealed so far (a two-byte character counts 2).
  std::size_t GetRevealedLength() const { return revealed_; }
  void FreeBuffers();

  POINT GetPen() const { return POINT{penX_, penY_}; }

 private:
  int startX_ = 0, startY_ = 0;
  int penX_ = 0, penY_ = 0;
  BYTE layout_ = 0;
  COLORREF colour_ = 0;
  DWORD delay_ = 0;
  std::unique_ptr<char[]> text_;
  std::unique_ptr<char[]> display_;
  std::size_t length_ = 0;
  std::size_t revealed_ = 0;
};
