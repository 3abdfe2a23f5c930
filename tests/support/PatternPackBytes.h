// The bytes of a pattern pack file, for tests that write their own: header,
// entry table, and the data area right after the table.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "common/ByteOrder.h"

struct PackEntry {
  std::string name;
  std::int32_t kind;
  std::vector<std::int32_t> words;  // the stored data as 32-bit words
};

inline std::string PackBytes(const std::vector<PackEntry>& entries, WORD version = 0x0101,
                             const char* tag = "NuroPAT") {
  std::vector<BYTE> table(18 + 136 * entries.size()), data;
  std::memcpy(table.data(), tag, std::strlen(tag) + 1);
  common::StoreU16(&table[8], version);
  common::StoreU32(&table[10], static_cast<DWORD>(table.size()));
  common::StoreU32(&table[14], static_cast<DWORD>(entries.size()));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    BYTE* e = &table[18 + 136 * i];
    std::memcpy(e, "parent", 6);
    std::memcpy(e + 44, entries[i].name.data(), entries[i].name.size());
    std::memcpy(e + 84, "label", 5);
    common::StoreU32(e + 124, static_cast<DWORD>(entries[i].kind));
    common::StoreU32(e + 128, static_cast<DWORD>(data.size()));
    common::StoreU32(e + 132, static_cast<DWORD>(entries[i].words.size() * 4));
    for (std::int32_t w : entries[i].words) {
      BYTE b[4];
      common::StoreU32(b, static_cast<DWORD>(w));
      data.insert(data.end(), b, b + 4);
    }
  }
  table.insert(table.end(), data.begin(), data.end());
  return std::string(table.begin(), table.end());
}

// A point list entry (kind 1) through `points`, stored as steps from the
// previous point, each with a value of 0.
inline PackEntry PointList(std::string name, const std::vector<std::pair<int, int>>& points) {
  PackEntry entry{std::move(name), 1, {}};
  int x = 0, y = 0;
  for (const auto& [px, py] : points) {
    entry.words.insert(entry.words.end(), {px - x, py - y, 0});
    x = px;
    y = py;
  }
  return entry;
}
