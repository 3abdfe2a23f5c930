// Surfaces built from uploaded pictures, and the table of slots that the
// callers' records name them by.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "Canvas.h"

namespace blitdll {

// Largest picture side and area the library accepts from a header.
inline constexpr int kMaxPictureSide = 8192;
inline constexpr long long kMaxPictureArea = 16LL * 1024 * 1024;

struct Picture {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;     // 8 or 16
  std::vector<BYTE> bytes;  // the pixels as uploaded
};

// Validates the ten header words (size 40, width and height 1 to
// kMaxPictureSide and at most kMaxPictureArea pixels, 8 or 16 bits per
// pixel) and copies the pixel bytes; nullopt when the header is refused or
// there are no pixels.
std::optional<Picture> ReadPicture(const DWORD (&header)[10], const BYTE* pixels);

// 0xFFRRGGBB of each palette index; index 0 is transparent (0).
using PixelPalette = std::uint32_t[256];
void MakePixelPalette(const Palette& palette, PixelPalette& out);

struct Surface {
  Picture picture;  // what the surface was built from
  Canvas canvas;    // what is drawn (may have been drawn into)
  bool losable = false;
  bool lost = false;

  // Rebuilds the canvas from the picture, and its opaque runs.
  void Restore(const PixelPalette& palette);
  // The canvas is about to be drawn into: its runs are found again when next needed.
  void Touch() { runsCurrent_ = false; }
  const OpaqueRuns& Runs();
  // The canvas is gone (a lost surface).
  void Drop();

 private:
  OpaqueRuns runs_;
  bool runsCurrent_ = false;
};

// Slots are positive numbers: a table index in the low 20 bits and a
// generation above it, so a released slot kept by a stale record no longer
// names the surface that reuses its index.
class SurfaceTable {
 public:
  std::int32_t Add(std::unique_ptr<Surface> surface);
  Surface* Find(std::int32_t slot);
  bool Release(std::int32_t slot);
  void Clear();
  template <class F>
  void ForEach(F&& f) {
    for (auto& entry : entries_)
      if (entry.surface) f(*entry.surface);
  }

 private:
  struct Entry {
    std::unique_ptr<Surface> surface;
    std::int32_t generation = 0;
  };
  std::vector<Entry> entries_;
  std::vector<std::int32_t> free_;
};

}  // namespace blitdll
