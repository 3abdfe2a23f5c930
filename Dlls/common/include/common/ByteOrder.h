// Little-endian fields of files and packets, read and written byte by byte,
// and fixed-size byte records whose fields are addressed by offset.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/types.h"

namespace common {

inline WORD LoadU16(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }
inline DWORD LoadU32(const BYTE* p) {
  return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) | (static_cast<DWORD>(p[2]) << 16) |
         (static_cast<DWORD>(p[3]) << 24);
}
inline void StoreU16(BYTE* p, WORD v) {
  p[0] = static_cast<BYTE>(v);
  p[1] = static_cast<BYTE>(v >> 8);
}
inline void StoreU32(BYTE* p, DWORD v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<BYTE>(v >> (8 * i));
}

}  // namespace common

// A record of N bytes carried whole (files, packets, tables), with
// little-endian accessors by byte offset. The caller keeps offsets in range.
template <std::size_t N>
struct ByteRecord {
  static constexpr std::size_t kSize = N;
  BYTE bytes[N] = {};

  BYTE U8(std::size_t at) const { return bytes[at]; }
  WORD U16(std::size_t at) const { return common::LoadU16(bytes + at); }
  std::int16_t I16(std::size_t at) const { return static_cast<std::int16_t>(U16(at)); }
  DWORD U32(std::size_t at) const { return common::LoadU32(bytes + at); }
  std::int32_t I32(std::size_t at) const { return static_cast<std::int32_t>(U32(at)); }

  void SetU8(std::size_t at, BYTE v) { bytes[at] = v; }
  void SetU16(std::size_t at, WORD v) { common::StoreU16(bytes + at, v); }
  void SetU32(std::size_t at, DWORD v) { common::StoreU32(bytes + at, v); }

  bool operator==(const ByteRecord&) const = default;
};
