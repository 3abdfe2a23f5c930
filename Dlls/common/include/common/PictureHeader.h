// The 40-byte picture header of a sprite frame: ten little-endian 32-bit
// words laid out as a bitmap information header (size 40, width, height,
// planes 1 and bits per pixel, ...). Pixels are 8-bit indices into the game
// palette or 16-bit RGB565, 0 transparent, rows top-down without padding.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/ByteOrder.h"

struct PictureHeader {
  static constexpr std::size_t kSize = 40;
  DWORD words[10] = {};

  DWORD Width() const { return words[1]; }
  DWORD Height() const { return words[2]; }
  WORD BitsPerPixel() const { return static_cast<WORD>(words[3] >> 16); }
  // The pixel bytes the header describes; 0 when it describes no picture of
  // ours (another size, 8 or 16 bits per pixel).
  std::uint64_t PixelBytes() const {
    const WORD bits = BitsPerPixel();
    if (words[0] != kSize || (bits != 8 && bits != 16)) return 0;
    return std::uint64_t{Width()} * Height() * (bits / 8u);
  }

  static PictureHeader Make(DWORD width, DWORD height, WORD bitsPerPixel) {
    PictureHeader h;
    h.words[0] = kSize;
    h.words[1] = width;
    h.words[2] = height;
    h.words[3] = 1u | (static_cast<DWORD>(bitsPerPixel) << 16);  // planes, bits per pixel
    h.words[5] = width * height * (bitsPerPixel / 8u);           // image size
    return h;
  }
  static PictureHeader FromBytes(const BYTE* bytes) {
    PictureHeader h;
    for (int i = 0; i < 10; ++i) h.words[i] = common::LoadU32(bytes + 4 * i);
    return h;
  }
  void ToBytes(BYTE* bytes) const {
    for (int i = 0; i < 10; ++i) common::StoreU32(bytes + 4 * i, words[i]);
  }
  bool operator==(const PictureHeader&) const = default;
};
