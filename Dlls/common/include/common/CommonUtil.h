// Everyday helpers of a module: a 256-colour palette from a bitmap file,
// bounded string copies, rectangle tests, a tick-based random number, the
// loaders of the ".con" table files and a sleep-based pacer.
//
// Each module holds one instance as a global object.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

// One colour of a logical palette; `flags` 1 marks an entry kept for animation.
struct PaletteEntry {
  BYTE red = 0, green = 0, blue = 0, flags = 0;
};
struct LogicalPalette {
  WORD version = 0x300;
  WORD count = 256;
  PaletteEntry entries[256];
};

class CCommonUtil {
 public:
  // Table file: 16 bytes not interpreted, the item count (u32), 4 bytes not
  // interpreted, then the items.
  static constexpr std::size_t kConHeaderSize = 24;
  static constexpr std::size_t kConCountOffset = 16;

  // Builds the palette from the colour table of a bitmap file (at byte 54).
  const LogicalPalette* LoadPalette(const std::string& bitmapPath);
  // Lets the user choose the bitmap. There is no file dialog on this
  // platform: the choice counts as cancelled, so the stored palette is the
  // answer (none once `replace` has deleted it).
  const LogicalPalette* PickPalette(bool replace);
  const BYTE* GetPaletteBytes() const { return paletteBytes_; }

  // The text after the last backslash, or the whole path.
  static std::string GetFileNamePart(std::string_view path);
  // Copies a non-empty text and a zero byte into `dest` of `destSize` bytes,
  // cut to fit (never inside a two-byte character); an empty text leaves
  // `dest` untouched. Answers the bytes copied, without the zero byte.
  static std::size_t CopyStringToBuffer(char* dest, std::size_t destSize, std::string_view text);
  template <std::size_t N>
  static std::size_t CopyStringToBuffer(char (&dest)[N], std::string_view text) {
    return CopyStringToBuffer(dest, N, text);
  }
  // Copies the first min(n, length) bytes and a zero byte (`dest` holds n + 1).
  static void CopyStringToBufferN(char* dest, std::string_view text, std::size_t n);
  // Copies text[start .. stop) and a zero byte, where stop is the length, or
  // end - 1 when end is smaller than the length.
  static void CopySubstring(char* dest, std::string_view text, int start, int end);
  static std::unique_ptr<char[]> NewStringCopy(std::string_view text);

  // Edges belong to the rectangle.
  static bool IsPointInRect(const RECT& rect, const POINT& point);
  // True when an edge of `a` lies within `b` where the other spans overlap;
  // not symmetric: a `b` strictly inside `a` is not reported.
  static bool RectsOverlap(const RECT& a, const RECT& b);
  static bool RectsOverlapWithMargin(const RECT& a, const RECT& b, int margin);

  static DWORD PaddedSize(DWORD count, DWORD unitSize) { return unitSize * RoundUpTo8(count); }
  static DWORD RoundUpTo8(DWORD value) { return (value + 7u) & ~7u; }
  // Pixel to map cell (32 pixels), a remainder above 16 rounding up.
  static int PixelToCell(int pixel) { return (pixel >> 5) + (pixel % 32 > 16 ? 1 : 0); }

  // A number in [min, max] from the tick count, never the previous result
  // of this module twice in a row (unless min equals max).
  static int GetRandom(int min, int max);

  // The items of a table file; nothing (after a message box) when the file
  // cannot be read. A count above what the file holds is cut to the items
  // present.
  static std::optional<std::vector<std::uint8_t>> LoadConByteTable(const std::string& path);
  static std::optional<std::vector<std::int16_t>> LoadConShortTable(const std::string& path);
  static std::optional<std::vector<std::int32_t>> LoadConIntTable(const std::string& path);
  static std::optional<std::vector<float>> LoadConFloatTable(const std::string& path);
  // A table of speeds in pixels per millisecond (".\data\SpeedAbility.con"),
  // read as LoadConFloatTable reads it. A speed that is no number, below 0
  // or above kFastestSpeed comes only from a damaged file: it is refused
  // (0: nothing moves by it), and the table's box is shown once.
  static constexpr float kFastestSpeed = 10000.0f;
  static std::optional<std::vector<float>> LoadConSpeedTable(const std::string& path);
  // The items of a table file held in memory; nothing when it is shorter
  // than the header.
  template <class T>
  static std::optional<std::vector<T>> ParseConTable(const BYTE* bytes, std::size_t size);

  void StartPacing();
  // Advances the pacing base by `ms` and sleeps in 1 ms steps until the tick
  // count passes it, so steps do not drift.
  void WaitPacing(DWORD ms);

 private:
  const LogicalPalette* BuildPalette(const std::vector<BYTE>& bitmap);

  std::unique_ptr<LogicalPalette> palette_;
  BYTE paletteBytes_[1024] = {};  // blue, green, red, reserved per entry
  DWORD pacingBase_ = 0;
};
