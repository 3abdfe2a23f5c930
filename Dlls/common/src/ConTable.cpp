// CCommonUtil: the items of a ".con" table file held in memory.
#include "common/CommonUtil.h"

#include <algorithm>
#include <cstring>

#include "common/ByteOrder.h"

template <class T>
std::optional<std::vector<T>> CCommonUtil::ParseConTable(const BYTE* bytes, std::size_t size) {
  if (size < kConHeaderSize) return std::nullopt;
  std::size_t count = common::LoadU32(bytes + kConCountOffset);
  // The count in the header is capped by the bytes that follow it. If it says 10 four-byte items
  // and only 10 bytes follow, 2 items are read and the odd 2 bytes are dropped.
  count = std::min(count, (size - kConHeaderSize) / sizeof(T));
  std::vector<T> items(count);
  if (count != 0) std::memcpy(items.data(), bytes + kConHeaderSize, count * sizeof(T));
  return items;
}

// The template body is in this file, so other files can link only to the item types instantiated
// here.
template std::optional<std::vector<std::uint8_t>> CCommonUtil::ParseConTable(const BYTE*, std::size_t);
template std::optional<std::vector<std::int16_t>> CCommonUtil::ParseConTable(const BYTE*, std::size_t);
template std::optional<std::vector<std::int32_t>> CCommonUtil::ParseConTable(const BYTE*, std::size_t);
template std::optional<std::vector<float>> CCommonUtil::ParseConTable(const BYTE*, std::size_t);
