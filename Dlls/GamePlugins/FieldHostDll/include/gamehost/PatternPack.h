// Pattern packs (".pat"): named data blocks, mostly delta-coded point lists
// (missile volleys, debris, special-weapon steps). The table of entries is
// read at load; one entry's data is read from the file on request.
//
// Layout (little-endian): tag "NuroPAT\0", u16 version 0x0101, i32 data
// offset, u32 entry count, entries of 136 bytes (parent name 40, i32 index,
// name 40, label 40, i32 kind, i32 offset, i32 size); an entry's data lies at
// data offset + its offset. Kind 1 is a point list of 12-byte records
// (dx, dy, value) relative to the previous point.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "common/SpriteSet.h"

struct PatternEntry {
  std::string parentName;
  std::int32_t index = 0;
  std::string name;
  std::string label;
  std::int32_t kind = 0;
  std::int32_t offset = 0;
  std::int32_t size = 0;
};

// One entry's bytes; the caller owns `data`.
struct PatternData {
  std::int32_t kind = 0;
  std::int32_t size = 0;
  std::unique_ptr<BYTE[]> data;
};

class CPatternPack : public CSpriteResource {
 public:
  static constexpr std::int32_t kPointList = 1;
  static constexpr std::size_t kEntrySize = 136;
  static constexpr std::size_t kPointSize = 12;

  CPatternPack() = default;
  ~CPatternPack() override { CPatternPack::Release(); }

  // Reads the header and the entry table of the file; keeps the path.
  bool Load(const std::string& path) override;
  bool Read(common::ByteReader& file) override;
  const BYTE* GetDataAt(DWORD) const override { return nullptr; }
  // Deletes every entry.
  bool Release() override;
  bool Reset() override;

  // The entry's bytes; a point list is made absolute unless `raw`. False
  // (and `out` unchanged) for an unknown name or a file that no longer holds
  // the entry.
  bool LoadPattern(const std::string& name, PatternData* out, bool raw = false) const;
  const PatternEntry* FindEntry(const std::string& name) const;
  // False when an entry of that name is there: the first one stays.
  bool AddEntry(std::unique_ptr<PatternEntry> entry);
  std::size_t EntryCount() const { return entries_.size(); }

 private:
  std::map<std::string, std::unique_ptr<PatternEntry>> entries_;
  std::int32_t dataOffset_ = 0;
};
