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
  std::vector<BYTE> bytes;  // the pixels as uploaded (see Surface: may be left to the canvas)
};

// Validates the ten header words (size 40, width and height 1 to
// kMaxPictureSide and at most kMaxPictureArea pixels, 8 or 16 bits per
// pixel) and copies the pixel bytes; nullopt when the header is refused or
// there are no pixels.
std::optional<Picture> ReadPicture(const DWORD (&header)[10], const BYTE* pixels);

// 0xFFRRGGBB of each palette index; index 0 is transparent (0).
using PixelPalette = std::uint32_t[256];
void MakePixelPalette(const Palette& palette, PixelPalette& out);

// An uploaded picture and the pixels drawn from it. The pixels are made from
// the picture when first needed, so a picture never drawn is held in its
// uploaded form only. A 16-bit picture is then held by its pixels alone
// (they convert back exactly) until something is drawn into them.
struct Surface {
  Surface() { NewVersion(); }

  Picture picture;  // what the surface was built from
  Canvas canvas;    // what is drawn (may have been drawn into); see Build
  bool losable = false;
  bool lost = false;

  // Makes the canvas from the picture unless it is made.
  void Build(const PixelPalette& palette);
  // Something is about to be drawn into `area` of the canvas (made first).
  void Touch(RECT area);
  // Puts back the loaded picture where something was drawn into the canvas.
  void Restore(const PixelPalette& palette);
  // The palette changed: an 8-bit picture's canvas is made again when next needed.
  void Recolour();
  // The canvas's opaque runs (made first).
  const OpaqueRuns& Runs();
  // Whether the runs are known without being found again.
  bool RunsCurrent() const { return runsCurrent_; }
  // The canvas is gone (a lost surface).
  void Drop();
  // Bytes held for this surface's pixels.
  std::size_t HeldBytes() const;
  // Changes whenever what the canvas shows may have changed.
  std::uint64_t Version() const { return version_; }

 private:
  void Convert(const PixelPalette& palette, RECT area);
  void NewVersion();
  OpaqueRuns runs_;
  bool runsCurrent_ = false;
  RECT touched_{};  // what was drawn into since the canvas last matched the picture
  std::uint64_t version_ = 0;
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
