#include "Surfaces.h"

#include <cstring>

namespace blitdll {
namespace {
constexpr int kIndexBits = 20;
constexpr std::int32_t kIndexMask = (1 << kIndexBits) - 1;
constexpr std::int32_t kGenerationMask = (1 << (31 - kIndexBits)) - 1;

std::uint32_t PixelFromRgb565(unsigned v) {
  if (v == 0) return 0;
  const unsigned r = (v >> 11) & 0x1F, g = (v >> 5) & 0x3F, b = v & 0x1F;
  return kOpaque | (((r << 3) | (r >> 2)) << 16) | (((g << 2) | (g >> 4)) << 8) | ((b << 3) | (b >> 2));
}
}  // namespace

std::optional<Picture> ReadPicture(const DWORD (&header)[10], const BYTE* pixels) {
  const auto width = static_cast<std::int32_t>(header[1]);
  const auto height = static_cast<std::int32_t>(header[2]);
  const int bits = static_cast<int>(header[3] >> 16);
  if (pixels == nullptr || header[0] != 40 || width <= 0 || height <= 0 || width > kMaxPictureSide ||
      height > kMaxPictureSide || static_cast<long long>(width) * height > kMaxPictureArea ||
      (bits != 8 && bits != 16))
    return std::nullopt;
  Picture picture{width, height, bits, {}};
  picture.bytes.assign(pixels, pixels + static_cast<std::size_t>(width) * height * (bits / 8));
  return picture;
}

void MakePixelPalette(const Palette& palette, PixelPalette& out) {
  out[0] = 0;
  for (int i = 1; i < 256; ++i) {
    const Rgb& c = palette.entries[i];
    out[i] = kOpaque | (c.r << 16) | (c.g << 8) | c.b;
  }
}

void Surface::Restore(const PixelPalette& palette) {
  // Every pixel is rewritten below: a canvas of the same size is reused.
  if (canvas.width != picture.width || canvas.height != picture.height ||
      canvas.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height)
    canvas = Canvas(picture.width, picture.height);
  const BYTE* p = picture.bytes.data();
  if (picture.bitsPerPixel == 8) {
    for (std::uint32_t& px : canvas.pixels) px = palette[*p++];
  } else {
    for (std::uint32_t& px : canvas.pixels) {
      px = PixelFromRgb565(p[0] | (p[1] << 8));
      p += 2;
    }
  }
  // Found when next needed: a restored surface is often drawn into first.
  runsCurrent_ = false;
}

const OpaqueRuns& Surface::Runs() {
  if (!runsCurrent_) {
    runs_ = FindOpaqueRuns(canvas);
    runsCurrent_ = true;
  }
  return runs_;
}

void Surface::Drop() {
  canvas = Canvas();
  runs_ = OpaqueRuns();
  runsCurrent_ = false;
}

std::int32_t SurfaceTable::Add(std::unique_ptr<Surface> surface) {
  std::int32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    if (entries_.size() >= static_cast<std::size_t>(kIndexMask)) return 0;
    index = static_cast<std::int32_t>(entries_.size());
    entries_.emplace_back();
  }
  Entry& entry = entries_[index];
  entry.surface = std::move(surface);
  entry.generation = (entry.generation + 1) & kGenerationMask;
  // Index 0 with generation 0 would be slot 0, "no surface": index is stored plus one.
  return (entry.generation << kIndexBits) | (index + 1);
}

Surface* SurfaceTable::Find(std::int32_t slot) {
  if (slot <= 0) return nullptr;
  const std::int32_t index = (slot & kIndexMask) - 1;
  const std::int32_t generation = slot >> kIndexBits;
  if (index < 0 || static_cast<std::size_t>(index) >= entries_.size()) return nullptr;
  Entry& entry = entries_[index];
  return entry.surface && entry.generation == generation ? entry.surface.get() : nullptr;
}

bool SurfaceTable::Release(std::int32_t slot) {
  if (Find(slot) == nullptr) return false;
  const std::int32_t index = (slot & kIndexMask) - 1;
  entries_[index].surface.reset();
  free_.push_back(index);
  return true;
}

void SurfaceTable::Clear() {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].surface) {
      entries_[i].surface.reset();
      free_.push_back(static_cast<std::int32_t>(i));
    }
}

}  // namespace blitdll
