// Keyed draws from opaque runs. The copy of one run is built three times,
// from this one source: for the baseline processor (Canvas.cpp), with AVX2
// (RunsAvx2.cpp) and with AVX-512 (RunsAvx512.cpp); Canvas.cpp picks one
// when the library loads.
#pragma once

#include <immintrin.h>

#include <algorithm>
#include <cstdint>

#include "Canvas.h"

namespace blitdll {

// Draws the opaque runs of `sourceRect` (inside `source`) with its top-left
// corner at (x, y), clipped to `dest`.
using KeyedRunsFn = void (*)(Canvas& dest, int x, int y, const Canvas& source, RECT sourceRect,
                             const OpaqueRuns& runs);
void KeyedRunsSse2(Canvas& dest, int x, int y, const Canvas& source, RECT sourceRect, const OpaqueRuns& runs);
void KeyedRunsAvx2(Canvas& dest, int x, int y, const Canvas& source, RECT sourceRect, const OpaqueRuns& runs);
void KeyedRunsAvx512(Canvas& dest, int x, int y, const Canvas& source, RECT sourceRect,
                     const OpaqueRuns& runs);

// Each file that includes this header gets its own copy, built for its processor.
namespace {

// Copies one run with full-width moves kept inline (runs are short: a call
// to memcpy costs as much as the copy). Moves at both ends may overlap; they
// write the same values again. No masked moves: some processors run them slowly.
[[gnu::always_inline]] inline void CopyRun(std::uint32_t* d, const std::uint32_t* s, int n) {
  auto move4 = [&](int i) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i),
                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)));
  };
  if (n < 4) {
    for (int i = 0; i < n; ++i) d[i] = s[i];
    return;
  }
  if (n <= 8) {
    move4(0);
    move4(n - 4);
    return;
  }
#if defined(__AVX2__)
  auto move8 = [&](int i) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i),
                        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i)));
  };
  if (n <= 16) {
    move8(0);
    move8(n - 8);
    return;
  }
#if defined(__AVX512F__)
  auto move16 = [&](int i) { _mm512_storeu_si512(d + i, _mm512_loadu_si512(s + i)); };
  if (n <= 32) {
    move16(0);
    move16(n - 16);
  } else if (n <= 64) {
    move16(0);
    move16(16);
    move16(n - 32);
    move16(n - 16);
  } else {
    for (int i = 0; i + 16 < n; i += 16) move16(i);
    move16(n - 16);
  }
#else
  if (n <= 32) {
    move8(0);
    move8(8);
    move8(n - 16);
    move8(n - 8);
  } else {
    for (int i = 0; i + 8 < n; i += 8) move8(i);
    move8(n - 8);
  }
#endif
#else
  for (int i = 0; i + 4 < n; i += 4) move4(i);
  move4(n - 4);
#endif
}

// Calls span(dest, source, count) for every opaque run of `sourceRect`
// (inside the source) drawn with its top-left corner at (x, y), clipped to `dest`.
template <class SpanFn>
[[gnu::always_inline]] inline void ForEachRun(Canvas& dest, int x, int y, const Canvas& source,
                                              RECT sourceRect, const OpaqueRuns& runs, SpanFn span) {
  const int w = sourceRect.right - sourceRect.left, h = sourceRect.bottom - sourceRect.top;
  const RECT clip = Intersect({x, y, x + w, y + h}, dest.Bounds());
  if (IsEmpty(clip)) return;
  if (clip.left == x && clip.top == y && clip.right == x + w && clip.bottom == y + h && w == source.width &&
      h == source.height) {
    // The whole picture is inside: one pass over all its runs, no per-row work.
    std::uint32_t* base = dest.Row(y) + x;
    const std::size_t pitch = dest.pitch, sourcePitch = source.pitch;
    const std::uint32_t* pixels = source.pixels.data();
    for (const OpaqueRuns::Run& run : runs.runs)
      span(base + run.row * pitch + run.start, pixels + run.row * sourcePitch + run.start, run.length);
    return;
  }
  // Source columns [low, high) are visible; source column c lands on dest column c + shift.
  const int shift = x - sourceRect.left;
  const int low = clip.left - shift, high = clip.right - shift;
  for (int row = clip.top; row < clip.bottom; ++row) {
    const int sy = row - y + sourceRect.top;
    const OpaqueRuns::Run* run = runs.runs.data() + runs.rowStart[sy];
    const OpaqueRuns::Run* end = runs.runs.data() + runs.rowStart[sy + 1];
    const std::uint32_t* s = source.Row(sy);
    std::uint32_t* d = dest.Row(row);
    for (; run != end && run->start < high; ++run) {
      const int a = std::max<int>(run->start, low), b = std::min<int>(run->start + run->length, high);
      if (a < b) span(d + (a + shift), s + a, b - a);
    }
  }
}

}  // namespace
}  // namespace blitdll
