// File formats of the graphics library: the game palette and the colour
// table of palette effects. Both are little-endian; the writers and readers
// here are the only code that knows the byte layout, so the data maker and
// the library cannot disagree.
//
// Palette file (".\palette\game.pal"), 776 bytes:
//   offset 0  4 bytes  magic "TVPL"
//   offset 4  u16      version, 1
//   offset 6  u16      entry count, 256
//   offset 8  768      256 entries of red, green, blue (one byte each)
// Index 0 is the transparent colour of 8-bit pictures whatever its entry says.
//
// Colour table file (".\palette\game.ctb"), 8 + 4 × N bytes:
//   offset 0  4 bytes  magic "TVCT"
//   offset 4  u16      version, 1
//   offset 6  u16      effect count N, 1 to 16
//   offset 8  N × 4    per effect: source weight (u8), destination weight
//                      (u8), two reserved bytes (0)
// A palette effect draws each opaque source pixel over the destination as
//   channel = min(255, (source × source weight + destination × destination weight) / 255)
// so (255, 255) is an additive glow and (128, 128) a half-transparent copy.
// Effect numbers past N (or without a table) use DefaultColourTable().
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/types.h"

namespace blitdll {

inline constexpr const char* kGamePalettePath = ".\\palette\\game.pal";
inline constexpr const char* kColourTablePath = ".\\palette\\game.ctb";
inline constexpr std::size_t kPaletteFileSize = 8 + 256 * 3;
inline constexpr std::size_t kMaxPaletteEffects = 16;

struct Rgb {
  BYTE r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

struct Palette {
  Rgb entries[256];
  bool operator==(const Palette&) const = default;
};

struct PaletteEffect {
  BYTE sourceWeight = 255;
  BYTE destWeight = 255;
  bool operator==(const PaletteEffect&) const = default;
};

struct ColourTable {
  std::vector<PaletteEffect> effects;
};

namespace detail {
inline void PutU16(std::vector<BYTE>* out, unsigned v) {
  out->push_back(static_cast<BYTE>(v & 0xFF));
  out->push_back(static_cast<BYTE>((v >> 8) & 0xFF));
}
inline unsigned GetU16(const BYTE* p) { return p[0] | (p[1] << 8); }
}  // namespace detail

inline std::vector<BYTE> WritePalette(const Palette& palette) {
  std::vector<BYTE> out{'T', 'V', 'P', 'L'};
  detail::PutU16(&out, 1);
  detail::PutU16(&out, 256);
  for (const Rgb& c : palette.entries) out.insert(out.end(), {c.r, c.g, c.b});
  return out;
}

// False (and `out` untouched) for a short file, a wrong magic, version or count.
inline bool ReadPalette(const BYTE* data, std::size_t size, Palette* out) {
  if (data == nullptr || size < kPaletteFileSize || std::memcmp(data, "TVPL", 4) != 0 ||
      detail::GetU16(data + 4) != 1 || detail::GetU16(data + 6) != 256)
    return false;
  for (int i = 0; i < 256; ++i) {
    const BYTE* p = data + 8 + 3 * i;
    out->entries[i] = {p[0], p[1], p[2]};
  }
  return true;
}

// Effect 0: additive glow (flames, hits, appearing robots); effect 1: half
// transparent (sweeps, overlays).
inline ColourTable DefaultColourTable() { return ColourTable{{{255, 255}, {128, 128}}}; }

inline std::vector<BYTE> WriteColourTable(const ColourTable& table) {
  std::vector<BYTE> out{'T', 'V', 'C', 'T'};
  detail::PutU16(&out, 1);
  detail::PutU16(&out, static_cast<unsigned>(table.effects.size()));
  for (const PaletteEffect& e : table.effects) out.insert(out.end(), {e.sourceWeight, e.destWeight, 0, 0});
  return out;
}

inline bool ReadColourTable(const BYTE* data, std::size_t size, ColourTable* out) {
  if (data == nullptr || size < 8 || std::memcmp(data, "TVCT", 4) != 0 || detail::GetU16(data + 4) != 1)
    return false;
  const std::size_t count = detail::GetU16(data + 6);
  if (count == 0 || count > kMaxPaletteEffects || size < 8 + 4 * count) return false;
  out->effects.clear();
  for (std::size_t i = 0; i < count; ++i) out->effects.push_back({data[8 + 4 * i], data[9 + 4 * i]});
  return true;
}

}  // namespace blitdll
