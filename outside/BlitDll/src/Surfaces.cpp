/*
 * Keeps pictures as 8-bit or 16-bit source bytes and makes 32-bit canvases from them on demand,
 * and hands out the numbered slots that surfaces are found by. ReadPicture checks and copies the
 * input, Build converts it, Touch notes what a draw will change, and Restore converts just that
 * part again. Changes to the pixels drop the cached opaque runs and take a new version number, so
 * users of either can tell that they are out of date.
 */
#include "Surfaces.h"

#include <algorithm>
#include <cstring>

namespace blitdll {
namespace {
constexpr int kIndexBits = 20;
constexpr std::int32_t kIndexMask = (1 << kIndexBits) - 1;
// The generation gets the 11 bits above the index, which leaves the sign bit clear: slots stay
// positive.
constexpr std::int32_t kGenerationMask = (1 << (31 - kIndexBits)) - 1;

// 0 (transparent) stays 0; the colours widen by repeating their top bits,
// so that Touch can take them back to 16 bits exactly.
std::uint32_t PixelFromRgb565(unsigned v) {
  const unsigned r = (v >> 11) & 0x1F, g = (v >> 5) & 0x3F, b = v & 0x1F;
  const std::uint32_t px =
      kOpaque | (((r << 3) | (r >> 2)) << 16) | (((g << 2) | (g >> 4)) << 8) | ((b << 3) | (b >> 2));
  return v == 0 ? 0 : px;
}
}  // namespace

std::optional<Picture> ReadPicture(const DWORD (&header)[10], const BYTE* pixels) {
  const auto width = static_cast<std::int32_t>(header[1]);
  const auto height = static_cast<std::int32_t>(header[2]);
  const int bits = static_cast<int>(header[3] >> 16);
  // The area is multiplied as long long, so that the limit is tested before anything can overflow.
  // Negative heights are refused too.
  if (pixels == nullptr || header[0] != 40 || width <= 0 || height <= 0 || width > kMaxPictureSide ||
      height > kMaxPictureSide || static_cast<long long>(width) * height > kMaxPictureArea ||
      (bits != 8 && bits != 16))
    return std::nullopt;
  Picture picture{width, height, bits, {}};
  // Rows are packed without padding: an 8-bit picture 3 pixels wide takes 3 bytes a row, not 4.
  picture.bytes.assign(pixels, pixels + static_cast<std::size_t>(width) * height * (bits / 8));
  return picture;
}

void MakePixelPalette(const Palette& palette, PixelPalette& out) {
  // Index 0 is transparent whatever colour the palette gives it.
  out[0] = 0;
  for (int i = 1; i < 256; ++i) {
    const Rgb& c = palette.entries[i];
    out[i] = kOpaque | (c.r << 16) | (c.g << 8) | c.b;
  }
}

void Surface::Build(const PixelPalette& palette) {
  if (!canvas.Empty() || lost) return;
  canvas = Canvas(picture.width, picture.height);
  Convert(palette, canvas.Bounds());
  // The canvas holds a 16-bit picture exactly: its bytes are made again if
  // something is drawn into it.
  if (picture.bitsPerPixel == 16) std::vector<BYTE>().swap(picture.bytes);
  runsCurrent_ = false;
}

// Must run before the draw: the bytes of a 16-bit picture are recovered from the canvas, which has
// to be unchanged still.
void Surface::Touch(RECT area) {
  area = Intersect(area, canvas.Bounds());
  if (IsEmpty(area)) return;
  if (picture.bytes.empty() && picture.bitsPerPixel == 16) {
    // The picture's bytes back from the still untouched canvas.
    picture.bytes.resize(static_cast<std::size_t>(picture.width) * picture.height * 2);
    BYTE* out = picture.bytes.data();
    for (const std::uint32_t px : canvas.pixels) {
      const unsigned v = px == 0 ? 0 : ((px >> 8) & 0xF800) | ((px >> 5) & 0x07E0) | ((px >> 3) & 0x001F);
      *out++ = static_cast<BYTE>(v & 0xFF);
      *out++ = static_cast<BYTE>(v >> 8);
    }
  }
  // One bounding box is kept, so touching two opposite corners makes Restore convert the whole
  // picture.
  touched_ = IsEmpty(touched_)
                 ? area
                 : RECT{std::min(touched_.left, area.left), std::min(touched_.top, area.top),
                        std::max(touched_.right, area.right), std::max(touched_.bottom, area.bottom)};
  runsCurrent_ = false;
  NewVersion();
}

void Surface::Restore(const PixelPalette& palette) {
  if (canvas.Empty() || IsEmpty(touched_)) return;  // nothing differs from the picture
  Convert(palette, touched_);
  touched_ = RECT{};
  runsCurrent_ = false;
  NewVersion();
}

// Only 8-bit pictures depend on the palette. Their canvas is dropped, with anything drawn on it,
// and the next Build converts the kept bytes with the new colours.
void Surface::Recolour() {
  if (picture.bitsPerPixel != 8 || canvas.Empty()) return;
  canvas = Canvas();
  touched_ = RECT{};
  runs_ = OpaqueRuns();
  runsCurrent_ = false;
  NewVersion();
}

void Surface::Convert(const PixelPalette& palette, RECT area) {
  const BYTE* bytes = picture.bytes.data();
  const int bytesPerPixel = picture.bitsPerPixel / 8;
  for (int y = area.top; y < area.bottom; ++y) {
    std::uint32_t* out = canvas.Row(y) + area.left;
    const BYTE* p = bytes + (static_cast<std::size_t>(y) * picture.width + area.left) * bytesPerPixel;
    const int count = area.right - area.left;
    if (bytesPerPixel == 1) {
      for (int i = 0; i < count; ++i) out[i] = palette[p[i]];
    } else {
      // The low byte comes first: bytes 00 F8 give 0xF800, full red.
      for (int i = 0; i < count; ++i) out[i] = PixelFromRgb565(p[2 * i] | (p[2 * i + 1] << 8));
    }
  }
}

void Surface::NewVersion() {
  // One counter serves all surfaces, so a number given here is not given again to another surface.
  static std::uint64_t next = 0;
  version_ = ++next;
}

const OpaqueRuns& Surface::Runs() {
  if (!runsCurrent_) {
    runs_ = FindOpaqueRuns(canvas);
    runsCurrent_ = true;
  }
  return runs_;
}

// Leaves `lost` to the caller: Build checks it, and would otherwise convert from the emptied
// bytes.
void Surface::Drop() {
  canvas = Canvas();
  std::vector<BYTE>().swap(picture.bytes);
  runs_ = OpaqueRuns();
  runsCurrent_ = false;
  touched_ = RECT{};
  NewVersion();
}

std::size_t Surface::HeldBytes() const {
  return picture.bytes.capacity() + canvas.pixels.capacity() * sizeof(std::uint32_t) +
         runs_.runs.capacity() * sizeof(OpaqueRuns::Run) + runs_.rowStart.capacity() * sizeof(std::uint32_t);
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
  // A new generation for each use of an entry keeps the slot of its previous surface from
  // matching. Index 4 with generation 3 gives (3 << 20) | 5 = 3145733, which Find splits again.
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
  // A second release of the same slot stops here, so its index cannot enter the free list twice.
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
