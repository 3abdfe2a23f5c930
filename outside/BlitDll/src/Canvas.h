// Pixel buffers of the software renderer and the drawing operations on them.
//
// Every picture is 32 bits a pixel: 0xFFRRGGBB where it is opaque and 0
// where it is transparent, so a colour-keyed copy only tests the top bit.
// The frame being built and the frame on screen use the same form; the
// platform ignores the top byte, and what leaves the library for tests or
// files has it cleared.
#pragma once

#include <cstdint>
#include <vector>

#include "BlitDll/Palette.h"
#include "platform/types.h"

namespace blitdll {

inline constexpr std::uint32_t kOpaque = 0xFF000000u;

constexpr std::uint32_t PixelFromColorref(COLORREF c) {
  return kOpaque | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

struct Canvas {
  int width = 0;
  int height = 0;
  int pitch = 0;  // pixels from one row to the next, at least `width`
  std::vector<std::uint32_t> pixels;

  Canvas() = default;
  Canvas(int w, int h) : Canvas(w, h, w) {}
  Canvas(int w, int h, int rowPitch)
      : width(w), height(h), pitch(rowPitch), pixels(static_cast<std::size_t>(rowPitch) * h, 0) {}
  std::uint32_t* Row(int y) { return pixels.data() + static_cast<std::size_t>(y) * pitch; }
  const std::uint32_t* Row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * pitch; }
  RECT Bounds() const { return {0, 0, width, height}; }
  bool Empty() const { return width <= 0 || height <= 0; }
};

enum class BlitMode { Opaque, Keyed, Effect };

struct BlitStyle {
  BlitMode mode = BlitMode::Keyed;
  PaletteEffect effect;  // used by BlitMode::Effect
};

// Intersection of two rectangles; empty (right <= left or bottom <= top) when
// they do not overlap.
inline RECT Intersect(const RECT& a, const RECT& b) {
  return {a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
          a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
}
inline bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }
// The smallest rectangle that holds both.
inline RECT Bounds(const RECT& a, const RECT& b) {
  return {a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top,
          a.right > b.right ? a.right : b.right, a.bottom > b.bottom ? a.bottom : b.bottom};
}

// A few rectangles that together cover every one added: at most kMax, past
// which a new one is merged with the one whose bounds it grows least. They
// may cover more than was added, never less.
class RectList {
 public:
  static constexpr int kMax = 64;
  void Add(RECT r);
  void Clear() { count_ = 0; }
  const RECT* begin() const { return rects_; }
  const RECT* end() const { return rects_ + count_; }

 private:
  RECT rects_[kMax] = {};
  int count_ = 0;
};

// The opaque runs of a picture, row by row, found once so that keyed and
// blended draws visit only the pixels they change.
struct OpaqueRuns {
  struct Run {  // pictures are at most 8192 pixels on a side
    std::uint16_t row;
    std::uint16_t start;
    std::uint16_t length;
  };
  std::vector<std::uint32_t> rowStart;  // height + 1 offsets into `runs`
  std::vector<Run> runs;
};
OpaqueRuns FindOpaqueRuns(const Canvas& picture);

// Draws `source` with its top-left corner at (x, y), clipped to `dest`.
// `runs`, when given, are the source's opaque runs: keyed and blended draws
// then skip its transparent pixels without reading them.
void Blit(Canvas& dest, int x, int y, const Canvas& source, BlitStyle style,
          const OpaqueRuns* runs = nullptr);
// Copies `sourceRect` of `source` into `destRect` of `dest`, scaled to fit
// (nearest pixel), clipped to both pictures; `runs` as for Blit.
void StretchBlit(Canvas& dest, RECT destRect, const Canvas& source, RECT sourceRect, BlitStyle style,
                 const OpaqueRuns* runs = nullptr);

void FillRect(Canvas& dest, RECT rect, std::uint32_t pixel);
void FrameRect(Canvas& dest, RECT rect, std::uint32_t pixel);
void PutPixel(Canvas& dest, int x, int y, std::uint32_t pixel);
// Both end points included.
void DrawLine(Canvas& dest, int x1, int y1, int x2, int y2, std::uint32_t pixel);
// Paints every transparent pixel of `shape` that touches an opaque one (four
// neighbours), placed at (x, y) on `dest`.
void DrawOutline(Canvas& dest, int x, int y, const Canvas& shape, std::uint32_t pixel);

// Copies `rect` of `source` into the same place of `dest` (same size).
void CopyRect(const Canvas& source, Canvas& dest, RECT rect);
// A fade's levels, in per cent of each channel (0 to 25600): a channel v
// becomes min(255, v * level / 100), computed as (v * scale) >> 16. The
// scale is level * 65536 / 100 rounded up: that adds less than 255 / 65536
// to v * level / 100, whose fraction is 0 or at least 1/100, so the result
// is exact; v * scale stays below 2^32.
struct FadeLevels {
  std::uint32_t scale[3];  // red, green, blue
  explicit FadeLevels(const int (&levels)[3]) {
    for (int c = 0; c < 3; ++c) scale[c] = static_cast<std::uint32_t>((levels[c] * 65536LL + 99) / 100);
  }
};

// Writes `source` moved by (dx, dy) into `rect` of a screen buffer of the
// source's size (0x00RRGGBB, `outPitch` pixels a row): out(x, y) is
// source(x - dx, y - dy), its top byte cleared, through the fade's `levels`
// when given. `rect` is clipped to where both pictures are.
void WriteOut(const Canvas& source, RECT rect, int dx, int dy, std::uint32_t* out, int outPitch,
              const FadeLevels* levels = nullptr);

}  // namespace blitdll
