// The region event file (".rgn"): what happens where in a solo mission's map.
//
// Layout (little-endian, no alignment): tag "REGION" (6 bytes, no zero),
// i32 event count N, i32 text count T, N event records of 72 bytes, T texts
// of 1000 bytes, i32 trigger list count M, M cell trigger lists of 48 bytes.
// Event record: 20 bytes of editor data, notice area and roaming area (four
// i32 each, cells), type byte at 52, i32 cell x at 56 and y at 60, 8 bytes of
// type data at 64 (spawn: u16 spawn word, confine byte at 66, carried item
// kind at 68 and id u16 at 70; reward: kind at 64, id u16 at 66; message:
// style at 64). The j-th text belongs to the j-th message event.
//
// Region files are outside input: a negative count, or counts that the file
// cannot hold, refuse the whole file (nothing of it is kept). Bytes after the
// last trigger list are not read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "SoloEventsDll/RegionEvent.h"
#include "platform/types.h"

namespace region_file {

constexpr char kTag[6] = {'R', 'E', 'G', 'I', 'O', 'N'};
constexpr std::size_t kEventRecordSize = 72;
constexpr std::size_t kTextSize = 1000;
constexpr std::size_t kTriggerListSize = 48;
constexpr int kTriggersPerList = 20;
constexpr int kCellPixels = 32;

enum class RegionParse {
  kOk,
  kBadTag,     // fewer than 6 bytes, or not "REGION"
  kTruncated,  // a negative count, or counts larger than the file
};

// A region file as the event processor keeps it. Message events point into
// `texts`, so the contents move but are never copied.
struct RegionContents {
  std::vector<RegionEvent> events;
  // One slot of kTextSize + 1 bytes per text: a text without a zero byte in
  // its 1000 bytes still ends at its 1000th.
  std::vector<char> texts;
  std::size_t textCount = 0;
  std::vector<CellTriggerList> triggerLists;

  RegionContents() = default;
  RegionContents(RegionContents&&) = default;
  RegionContents& operator=(RegionContents&&) = default;
  RegionContents(const RegionContents&) = delete;
  RegionContents& operator=(const RegionContents&) = delete;

  const char* Text(std::size_t i) const { return texts.data() + i * (kTextSize + 1); }
};

// Reads `size` bytes of a region file into `out` (emptied first; left empty
// unless the result is kOk).
RegionParse ParseRegionFile(const BYTE* data, std::size_t size, RegionContents* out);

// ---- Writing (the data maker and tests) ----
// One event record as the file holds it; `typeData` is bytes 64 to 71.
struct RegionFileEvent {
  RegionArea noticeArea{};
  RegionArea roamingArea{};
  BYTE type = 0;
  std::int32_t cellX = 0, cellY = 0;
  BYTE typeData[8] = {};
};
RegionFileEvent SpawnEvent(std::int32_t cellX, std::int32_t cellY, RegionArea roaming,
                           std::uint16_t spawnWord, BYTE confine, BYTE itemKind = 0,
                           std::uint16_t itemId = 0);
RegionFileEvent RewardEvent(std::int32_t cellX, std::int32_t cellY, BYTE itemKind, std::uint16_t itemId);
RegionFileEvent MessageEvent(std::int32_t cellX, std::int32_t cellY, RegionArea notice, BYTE style);

struct RegionFileData {
  std::vector<RegionFileEvent> events;
  std::vector<std::string> texts;  // each cut to 1000 bytes; shorter ones end with a zero byte
  std::vector<CellTriggerList> triggerLists;
};
// A trigger list of `cell` running `events` (at most 20; the rest are -1).
CellTriggerList TriggerList(std::int32_t cellX, std::int32_t cellY, std::initializer_list<int> events);
std::vector<BYTE> WriteRegionFile(const RegionFileData& data);

}  // namespace region_file
