/*
 * Draws on 32-bit pixel buffers in software: copies, stretches, blends, fills, lines, outlines and
 * the final write to a screen buffer. The copies and fills clip their rectangle first and then
 * work row by row, with a row function chosen by the blit mode. Keyed and blended draws that bring
 * a picture's opaque runs, found beforehand by FindOpaqueRuns, go through DrawRuns instead. The
 * functions that suit the processor are picked once, during static initialisation, and kept in
 * constant pointers. RectList stands apart: it only gathers rectangles and touches no pixels.
 */
#include "Canvas.h"

#include <immintrin.h>

#include "RunCopy.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace blitdll {
namespace {

using RowFn = void (*)(std::uint32_t* dest, const std::uint32_t* source, int count);

// Colour-keyed row copy: a source pixel replaces the destination when its top
// bit (the opaque mark) is set. Vector forms select with that bit directly.
void KeyedRowSse2(std::uint32_t* d, const std::uint32_t* s, int n) {
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    // The arithmetic shift spreads the top bit over the whole lane: 0xFF123456 becomes 0xFFFFFFFF
    // and 0 stays 0, so the mask picks whole pixels.
    const __m128i mask = _mm_srai_epi32(src, 31);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i),
                     _mm_or_si128(_mm_and_si128(mask, src), _mm_andnot_si128(mask, dst)));
  }
  for (; i < n; ++i)
    if (s[i] & kOpaque) d[i] = s[i];
}

// The target attribute allows AVX2 instructions in this one function; it may run only after
// PickKeyedRow has found that the processor has them.
__attribute__((target("avx2"))) void KeyedRowAvx2(std::uint32_t* d, const std::uint32_t* s, int n) {
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256 src = _mm256_castsi256_ps(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i)));
    // Seen as floats, the opaque marks are the sign bits, and movemask gathers the eight of them
    // into one integer. No float arithmetic follows, so the pixel bits pass through unchanged.
    const int opaque = _mm256_movemask_ps(src);
    if (opaque == 0) continue;  // all transparent: the destination is not touched
    __m256 out = src;
    if (opaque != 0xFF) {
      const __m256 dst = _mm256_castsi256_ps(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i)));
      // The blend looks only at the sign bit of its third operand, so the source serves as its own
      // mask.
      out = _mm256_blendv_ps(dst, src, src);
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), _mm256_castps_si256(out));
  }
  for (; i < n; ++i)
    if (s[i] & kOpaque) d[i] = s[i];
}

RowFn PickKeyedRow() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") ? KeyedRowAvx2 : KeyedRowSse2;
}
// Set during static initialisation: a static initialiser in another source file must not draw, as
// it could run before this pointer is filled.
const RowFn keyedRow = PickKeyedRow();

// The two rows must not overlap, as memcpy requires.
void OpaqueRow(std::uint32_t* d, const std::uint32_t* s, int n) {
  std::memcpy(d, s, static_cast<std::size_t>(n) * sizeof *d);
}

// Weighs and adds each colour channel on its own and marks the result opaque. With weights (128,
// 128), source 200 and destination 100 give 38400 / 255 = 150; with (255, 255) the sum 300 is held
// at 255, so it cannot spill into the next channel.
inline std::uint32_t Mix(std::uint32_t src, std::uint32_t dst, PaletteEffect e) {
  std::uint32_t out = kOpaque;
  for (int shift = 0; shift <= 16; shift += 8) {
    const unsigned s = (src >> shift) & 0xFF, t = (dst >> shift) & 0xFF;
    out |= std::min(255u, (s * e.sourceWeight + t * e.destWeight) / 255u) << shift;
  }
  return out;
}

void EffectRow(std::uint32_t* d, const std::uint32_t* s, int n, PaletteEffect e) {
  for (int i = 0; i < n; ++i)
    if (s[i] & kOpaque) d[i] = Mix(s[i], d[i], e);
}

void DrawRow(std::uint32_t* d, const std::uint32_t* s, int n, const BlitStyle& style) {
  switch (style.mode) {
    case BlitMode::Opaque: OpaqueRow(d, s, n); break;
    case BlitMode::Keyed: keyedRow(d, s, n); break;
    case BlitMode::Effect: EffectRow(d, s, n, style.effect); break;
  }
}

// The widest form the processor runs; TERVALUNE_BLIT_CPU ("sse2" or "avx2")
// asks for a narrower one, so that tests reach every form.
KeyedRunsFn PickKeyedRuns() {
  __builtin_cpu_init();
  const char* asked = std::getenv("TERVALUNE_BLIT_CPU");
  const std::string limit = asked != nullptr ? asked : "";
  // "sse2" settles the choice at once. "avx2" only rules out the AVX-512 form and the processor is
  // still asked, so a form it lacks is not picked; other values count as unset.
  if (limit == "sse2") return KeyedRunsSse2;
  if (limit != "avx2" && __builtin_cpu_supports("avx512f")) return KeyedRunsAvx512;
  return __builtin_cpu_supports("avx2") ? KeyedRunsAvx2 : KeyedRunsSse2;
}
const KeyedRunsFn keyedRuns = PickKeyedRuns();

// Modes other than Effect end in the keyed copy, so callers must keep Opaque draws away from here.
void DrawRuns(Canvas& dest, int x, int y, const Canvas& source, RECT sourceRect, const OpaqueRuns& runs,
              const BlitStyle& style) {
  if (style.mode == BlitMode::Effect) {
    ForEachRun(
        dest, x, y, source, sourceRect, runs,
        [e = style.effect](std::uint32_t* d, const std::uint32_t* s, int n) { EffectRow(d, s, n, e); });
  } else {
    keyedRuns(dest, x, y, source, sourceRect, runs);
  }
}

}  // namespace

// The baseline form of the keyed run copy; RunsAvx2.cpp and RunsAvx512.cpp
// build the wider ones from the same source.
void KeyedRunsSse2(Canvas& dest, int x, int y, const Canvas& source, RECT sourceRect,
                   const OpaqueRuns& runs) {
  // A run holds opaque pixels only, so it is copied whole, with no test of the key.
  ForEachRun(dest, x, y, source, sourceRect, runs,
             [](std::uint32_t* d, const std::uint32_t* s, int n) { CopyRun(d, s, n); });
}

namespace {
// Widened to 64 bits before the multiplication, so that a large rectangle does not overflow.
long long Area(const RECT& r) { return static_cast<long long>(r.right - r.left) * (r.bottom - r.top); }
bool Contains(const RECT& outer, const RECT& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
         outer.bottom >= inner.bottom;
}
}  // namespace

// Keeps the list free of rectangles that lie inside another one. An empty rectangle is ignored. A
// full list costs one merge and a second pass, which then finds a free place.
void RectList::Add(RECT r) {
  if (IsEmpty(r)) return;
  for (;;) {
    int kept = 0;
    for (int i = 0; i < count_; ++i) {
      // Leaving in the middle of the compaction loses no area: an entry dropped so far lies inside
      // r, and so inside this one too. The count is unchanged, which at worst leaves a duplicate.
      if (Contains(rects_[i], r)) return;
      if (!Contains(r, rects_[i])) rects_[kept++] = rects_[i];
    }
    count_ = kept;
    if (count_ < kMax) break;
    // Full: the new rectangle takes in the one it grows least, and is added
    // again (it may now hold others).
    int best = 0;
    long long bestGrowth = 0;
    for (int i = 0; i < count_; ++i) {
      const long long growth = Area(Bounds(rects_[i], r)) - Area(rects_[i]);
      if (i == 0 || growth < bestGrowth) best = i, bestGrowth = growth;
    }
    r = Bounds(rects_[best], r);
    // The last entry fills the gap, since order does not matter. The count is now below kMax,
    // which ends the loop on the next pass.
    rects_[best] = rects_[--count_];
  }
  rects_[count_++] = r;
}

// Row y owns the runs from rowStart[y] up to rowStart[y + 1]. Rows with two, no and one run give
// rowStart {0, 2, 2, 3}. The result describes the picture as it is now and must be found again
// when its pixels change.
OpaqueRuns FindOpaqueRuns(const Canvas& picture) {
  OpaqueRuns found;
  found.rowStart.reserve(static_cast<std::size_t>(picture.height) + 1);
  for (int y = 0; y < picture.height; ++y) {
    found.rowStart.push_back(static_cast<std::uint32_t>(found.runs.size()));
    const std::uint32_t* row = picture.Row(y);
    for (int x = 0; x < picture.width;) {
      if (!(row[x] & kOpaque)) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < picture.width && (row[x] & kOpaque)) ++x;
      found.runs.push_back({static_cast<std::uint16_t>(y), static_cast<std::uint16_t>(start),
                            static_cast<std::uint16_t>(x - start)});
    }
  }
  // The closing offset lets the last row be read like the others.
  found.rowStart.push_back(static_cast<std::uint32_t>(found.runs.size()));
  return found;
}

void Blit(Canvas& dest, int x, int y, const Canvas& source, BlitStyle style, const OpaqueRuns* runs) {
  // An opaque copy has to write the transparent pixels too, which the runs leave out, so it takes
  // the row path below.
  if (runs != nullptr && style.mode != BlitMode::Opaque)
    return DrawRuns(dest, x, y, source, source.Bounds(), *runs, style);
  const RECT placed{x, y, x + source.width, y + source.height};
  // With x = -10 the clip starts at column 0, and the rows below are read from source column 0 -
  // (-10) = 10.
  const RECT clip = Intersect(placed, dest.Bounds());
  if (IsEmpty(clip)) return;
  const int count = clip.right - clip.left;
  for (int row = clip.top; row < clip.bottom; ++row)
    DrawRow(dest.Row(row) + clip.left, source.Row(row - y) + (clip.left - x), count, style);
}

void StretchBlit(Canvas& dest, RECT destRect, const Canvas& source, RECT sourceRect, BlitStyle style,
                 const OpaqueRuns* runs) {
  // The scale is measured after this crop: what is left of the source rectangle is spread over the
  // whole destRect.
  sourceRect = Intersect(sourceRect, source.Bounds());
  if (IsEmpty(sourceRect) || IsEmpty(destRect)) return;
  const long long dw = destRect.right - destRect.left, dh = destRect.bottom - destRect.top;
  const long long sw = sourceRect.right - sourceRect.left, sh = sourceRect.bottom - sourceRect.top;
  // Runs are measured in unscaled pixels, so they serve only when both sizes agree.
  if (runs != nullptr && style.mode != BlitMode::Opaque && dw == sw && dh == sh)
    return DrawRuns(dest, destRect.left, destRect.top, source, sourceRect, *runs, style);
  const RECT clip = Intersect(destRect, dest.Bounds());
  if (IsEmpty(clip)) return;
  const int count = clip.right - clip.left;
  std::vector<std::uint32_t> line(count);
  const bool sameWidth = dw == sw;
  std::vector<int> columns;
  if (!sameWidth) {
    columns.resize(count);
    for (int i = 0; i < count; ++i)
      columns[i] = sourceRect.left + static_cast<int>((clip.left - destRect.left + i) * sw / dw);
  }
  for (int row = clip.top; row < clip.bottom; ++row) {
    const int sy = sourceRect.top + static_cast<int>((row - destRect.top) * sh / dh);
    const std::uint32_t* src = source.Row(sy);
    const std::uint32_t* from;
    if (sameWidth) {
      // Without horizontal scaling the row is read in place and `line` stays unused.
      from = src + sourceRect.left + (clip.left - destRect.left);
    } else {
      for (int i = 0; i < count; ++i) line[i] = src[columns[i]];
      from = line.data();
    }
    DrawRow(dest.Row(row) + clip.left, from, count, style);
  }
}

void FillRect(Canvas& dest, RECT rect, std::uint32_t pixel) {
  const RECT clip = Intersect(rect, dest.Bounds());
  if (IsEmpty(clip)) return;
  const int count = clip.right - clip.left;
  const __m128i four = _mm_set1_epi32(static_cast<int>(pixel));
  for (int row = clip.top; row < clip.bottom; ++row) {
    std::uint32_t* d = dest.Row(row) + clip.left;
    int i = 0;
    for (; i + 8 <= count; i += 8) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), four);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i + 4), four);
    }
    for (; i < count; ++i) d[i] = pixel;
  }
}

// Right and bottom are exclusive: {0, 0, 10, 5} paints rows 0 and 4 and columns 0 and 9. FillRect
// clips each edge by itself, so an edge outside the canvas is simply not drawn.
void FrameRect(Canvas& dest, RECT r, std::uint32_t pixel) {
  if (IsEmpty(r)) return;
  FillRect(dest, {r.left, r.top, r.right, r.top + 1}, pixel);
  FillRect(dest, {r.left, r.bottom - 1, r.right, r.bottom}, pixel);
  FillRect(dest, {r.left, r.top, r.left + 1, r.bottom}, pixel);
  FillRect(dest, {r.right - 1, r.top, r.right, r.bottom}, pixel);
}

void PutPixel(Canvas& dest, int x, int y, std::uint32_t pixel) {
  if (x >= 0 && y >= 0 && x < dest.width && y < dest.height) dest.Row(y)[x] = pixel;
}

void DrawLine(Canvas& dest, int x1, int y1, int x2, int y2, std::uint32_t pixel) {
  // Bresenham; coordinates far outside the picture are clamped to a range
  // that keeps the walk short and the arithmetic in bounds.
  auto clampCoord = [](int v) { return std::clamp(v, -16384, 16384); };
  x1 = clampCoord(x1), y1 = clampCoord(y1), x2 = clampCoord(x2), y2 = clampCoord(y2);
  // dy is kept negative, so that err holds the balance of both axes in one number.
  const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    PutPixel(dest, x1, y1, pixel);
    if (x1 == x2 && y1 == y2) break;
    // Both tests use the value from before the step, so a diagonal move is possible. From (0, 0)
    // to (3, 1) the walk paints (0, 0), (1, 0), (2, 1) and (3, 1).
    const int e2 = 2 * err;
    if (e2 >= dy) err += dy, x1 += sx;
    if (e2 <= dx) err += dx, y1 += sy;
  }
}

void DrawOutline(Canvas& dest, int x, int y, const Canvas& shape, std::uint32_t pixel) {
  // Positions outside the shape count as transparent, which lets the loops below run over the
  // border and its neighbours.
  auto opaque = [&](int sx, int sy) {
    return sx >= 0 && sy >= 0 && sx < shape.width && sy < shape.height && (shape.Row(sy)[sx] & kOpaque) != 0;
  };
  // The ring may lie one pixel outside the shape on every side.
  for (int sy = -1; sy <= shape.height; ++sy)
    for (int sx = -1; sx <= shape.width; ++sx)
      if (!opaque(sx, sy) &&
          (opaque(sx - 1, sy) || opaque(sx + 1, sy) || opaque(sx, sy - 1) || opaque(sx, sy + 1)))
        PutPixel(dest, x + sx, y + sy, pixel);
}

void CopyRect(const Canvas& source, Canvas& dest, RECT rect) {
  const RECT clip = Intersect(Intersect(rect, source.Bounds()), dest.Bounds());
  if (IsEmpty(clip)) return;
  for (int row = clip.top; row < clip.bottom; ++row)
    OpaqueRow(dest.Row(row) + clip.left, source.Row(row) + clip.left, clip.right - clip.left);
}

namespace {

using FadeRowFn = void (*)(std::uint32_t* d, const std::uint32_t* s, int n, const FadeLevels& levels);

// A scale of 65536 leaves a channel as it is; 32768 turns 200 into 100, and 131072 turns it into
// 400, held at 255. The top byte of the result is 0.
inline std::uint32_t FadePixel(std::uint32_t v, const FadeLevels& l) {
  auto channel = [&](int shift, std::uint32_t scale) {
    return std::min<std::uint32_t>(255u, (((v >> shift) & 0xFFu) * scale) >> 16) << shift;
  };
  return channel(16, l.scale[0]) | channel(8, l.scale[1]) | channel(0, l.scale[2]);
}

void FadeRow(std::uint32_t* d, const std::uint32_t* s, int n, const FadeLevels& levels) {
  for (int i = 0; i < n; ++i) d[i] = FadePixel(s[i], levels);
}

__attribute__((target("avx2"))) void FadeRowAvx2(std::uint32_t* d, const std::uint32_t* s, int n,
                                                 const FadeLevels& levels) {
  const __m256i byte = _mm256_set1_epi32(0xFF);
  const __m256i red = _mm256_set1_epi32(static_cast<int>(levels.scale[0]));
  const __m256i green = _mm256_set1_epi32(static_cast<int>(levels.scale[1]));
  const __m256i blue = _mm256_set1_epi32(static_cast<int>(levels.scale[2]));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
    // Each channel: min(255, ((v >> shift) & 0xFF) * scale >> 16).
    const __m256i r = _mm256_min_epu32(
        _mm256_srli_epi32(_mm256_mullo_epi32(_mm256_and_si256(_mm256_srli_epi32(v, 16), byte), red), 16),
        byte);
    const __m256i g = _mm256_min_epu32(
        _mm256_srli_epi32(_mm256_mullo_epi32(_mm256_and_si256(_mm256_srli_epi32(v, 8), byte), green), 16),
        byte);
    const __m256i b =
        _mm256_min_epu32(_mm256_srli_epi32(_mm256_mullo_epi32(_mm256_and_si256(v, byte), blue), 16), byte);
    _mm256_storeu_si256(
        reinterpret_cast<__m256i*>(d + i),
        _mm256_or_si256(_mm256_slli_epi32(r, 16), _mm256_or_si256(_mm256_slli_epi32(g, 8), b)));
  }
  // The plain form finishes the last seven pixels or fewer with the same arithmetic.
  FadeRow(d + i, s + i, n - i, levels);
}

// TERVALUNE_BLIT_CPU=sse2 asks for the plain form (see PickKeyedRuns).
FadeRowFn PickFadeRow() {
  __builtin_cpu_init();
  const char* asked = std::getenv("TERVALUNE_BLIT_CPU");
  if (asked != nullptr && std::string(asked) == "sse2") return FadeRow;
  return __builtin_cpu_supports("avx2") ? FadeRowAvx2 : FadeRow;
}
const FadeRowFn fadeRow = PickFadeRow();

}  // namespace

void WriteOut(const Canvas& source, RECT rect, int dx, int dy, std::uint32_t* out, int outPitch,
              const FadeLevels* levels) {
  // `rect` is in screen coordinates, so it is cut to the buffer and to the place of the moved
  // source. With dx = 5 columns 0 to 4 have no source pixel and keep what `out` held.
  const RECT clip =
      Intersect(Intersect(rect, source.Bounds()), {dx, dy, dx + source.width, dy + source.height});
  if (IsEmpty(clip)) return;
  const int count = clip.right - clip.left;
  for (int row = clip.top; row < clip.bottom; ++row) {
    const std::uint32_t* s = source.Row(row - dy) + (clip.left - dx);
    std::uint32_t* d = out + static_cast<std::size_t>(row) * outPitch + clip.left;
    if (levels != nullptr) {
      // The fade clears the top byte itself, so the mask below is not needed on this path.
      fadeRow(d, s, count, *levels);
      continue;
    }
    const __m128i rgb = _mm_set1_epi32(0x00FFFFFF);
    int i = 0;
    for (; i + 8 <= count; i += 8) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 4));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_and_si128(a, rgb));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i + 4), _mm_and_si128(b, rgb));
    }
    for (; i < count; ++i) d[i] = s[i] & 0x00FFFFFFu;
  }
}

}  // namespace blitdll
