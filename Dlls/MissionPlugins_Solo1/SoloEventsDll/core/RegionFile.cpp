/*
 * Turns the bytes of a region file into events, texts and cell trigger lists, and writes the same
 * layout back from plain records. ParseRegionFile walks the sections in file order and checks each
 * count against the bytes left before any record is read. ReadEvent then decodes the event
 * records, and the texts are tied to the message events afterwards, because they come later in the
 * file. On the writing side, the builder functions fill single records and WriteRegionFile puts
 * them out in the order the parser expects.
 */
#include "RegionFile.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "common/ByteOrder.h"
#include "common/Saturating.h"

namespace region_file {
namespace {

using common::LoadU16;
using common::LoadU32;

std::int32_t LoadI32(const BYTE* p) { return static_cast<std::int32_t>(LoadU32(p)); }

RegionArea LoadArea(const BYTE* p) { return {LoadI32(p), LoadI32(p + 4), LoadI32(p + 8), LoadI32(p + 12)}; }

// Reads `count` (an i32 of the file) at `at` and checks that `count` records
// of `recordSize` bytes follow it; false for a negative count or too few bytes.
bool TakeCount(const BYTE* data, std::size_t size, std::size_t* at, std::size_t recordSize,
               std::size_t* count) {
  // *at never passes size, since each earlier step was checked, so this unsigned subtraction
  // cannot wrap.
  if (size - *at < 4) return false;
  const std::int32_t value = LoadI32(data + *at);
  *at += 4;
  // The negative test must come before the cast, which would turn -1 into a huge count. Dividing
  // the space left avoids an overflowing product: with 100 bytes left and records of 48, 100 / 48
  // = 2, so a count of 3 is refused.
  if (value < 0 || static_cast<std::size_t>(value) > (size - *at) / recordSize) return false;
  *count = static_cast<std::size_t>(value);
  return true;
}

// Needs a full 72-byte record at r; the caller has checked that. A record of unknown type is kept
// without type data, so that the event indexes in the trigger lists still match the file.
RegionEvent ReadEvent(const BYTE* r) {
  RegionEvent e{};
  e.noticeArea = LoadArea(r + 20);
  e.roamingArea = LoadArea(r + 36);
  e.type = r[52];
  e.cellX = LoadI32(r + 56);
  e.cellY = LoadI32(r + 60);
  e.fired = 0;
  switch (e.type) {
    case kRegionEventSpawn:
      e.data.spawn.spawnWord = LoadU16(r + 64);
      e.data.spawn.confine = r[66];
      e.data.spawn.itemKind = r[68];
      e.data.spawn.itemId = LoadU16(r + 70);
      break;
    case kRegionEventReward:
      e.data.reward.itemKind = r[64];
      e.data.reward.itemId = LoadU16(r + 66);
      break;
    case kRegionEventMessage:
      e.data.message.style = r[64];
      e.data.message.text = nullptr;
      // The product is formed in 64 bits and then clamped: cell 100 gives pixel 3200, while cell
      // 100000000 would give 3200000000, beyond 32 bits.
      e.data.message.x = common::ClampToI32(std::int64_t{e.cellX} * kCellPixels);
      e.data.message.y = common::ClampToI32(std::int64_t{e.cellY} * kCellPixels);
      break;
    default: break;
  }
  return e;
}

void StoreI32(std::vector<BYTE>& out, std::int32_t v) {
  BYTE b[4];
  common::StoreU32(b, static_cast<DWORD>(v));
  out.insert(out.end(), b, b + 4);
}

}  // namespace

RegionParse ParseRegionFile(const BYTE* data, std::size_t size, RegionContents* out) {
  *out = RegionContents{};
  if (size < sizeof kTag || std::memcmp(data, kTag, sizeof kTag) != 0) return RegionParse::kBadTag;
  if (size < sizeof kTag + 8) return RegionParse::kTruncated;
  const std::int32_t events = LoadI32(data + sizeof kTag);
  const std::int32_t texts = LoadI32(data + sizeof kTag + 4);
  if (events < 0 || texts < 0) return RegionParse::kTruncated;
  const std::size_t eventCount = static_cast<std::size_t>(events),
                    textCount = static_cast<std::size_t>(texts);
  std::size_t at = sizeof kTag + 8;
  // Each section is measured against what remains after the one before it, so the offsets computed
  // below stay inside the buffer.
  if (eventCount > (size - at) / kEventRecordSize) return RegionParse::kTruncated;
  const std::size_t eventsAt = at;
  at += eventCount * kEventRecordSize;
  if (textCount > (size - at) / kTextSize) return RegionParse::kTruncated;
  const std::size_t textsAt = at;
  at += textCount * kTextSize;
  std::size_t listCount = 0;
  if (!TakeCount(data, size, &at, kTriggerListSize, &listCount)) return RegionParse::kTruncated;

  // Built aside and moved out at the end, so an exception during allocation leaves *out empty.
  // Moving the vectors keeps their buffers, so the text pointers in the events stay valid.
  RegionContents contents;
  contents.events.reserve(eventCount);
  for (std::size_t i = 0; i < eventCount; ++i)
    contents.events.push_back(ReadEvent(data + eventsAt + i * kEventRecordSize));

  contents.textCount = textCount;
  // All slots are allocated at once because the events keep pointers into this buffer; growing it
  // later would leave them dangling.
  contents.texts.assign(textCount * (kTextSize + 1), '\0');
  std::size_t next = 0;  // where the search for the next message event starts
  for (std::size_t j = 0; j < textCount; ++j) {
    char* slot = contents.texts.data() + j * (kTextSize + 1);
    std::memcpy(slot, data + textsAt + j * kTextSize, kTextSize);
    while (next < eventCount && contents.events[next].type != kRegionEventMessage) ++next;
    // With the types spawn, message, reward, message, text 0 goes to event 1 and text 1 to event
    // 3. Surplus texts stay unattached, and surplus message events keep a null text.
    if (next < eventCount) contents.events[next++].data.message.text = slot;
  }

  contents.triggerLists.resize(listCount);
  for (std::size_t i = 0; i < listCount; ++i) {
    const BYTE* r = data + at + i * kTriggerListSize;
    CellTriggerList& list = contents.triggerLists[i];
    list.cellX = LoadI32(r);
    list.cellY = LoadI32(r + 4);
    for (int k = 0; k < kTriggersPerList; ++k)
      list.events[k] = static_cast<std::int16_t>(LoadU16(r + 8 + 2 * k));
  }
  *out = std::move(contents);
  return RegionParse::kOk;
}

// ---- Writing ----

RegionFileEvent SpawnEvent(std::int32_t cellX, std::int32_t cellY, RegionArea roaming,
                           std::uint16_t spawnWord, BYTE confine, BYTE itemKind, std::uint16_t itemId) {
  RegionFileEvent e;
  e.type = kRegionEventSpawn;
  e.cellX = cellX;
  e.cellY = cellY;
  e.roamingArea = roaming;
  // typeData starts at byte 64 of the record, so offsets 0, 2, 4 and 6 here are the bytes 64, 66,
  // 68 and 70 that ReadEvent takes.
  common::StoreU16(e.typeData, spawnWord);
  e.typeData[2] = confine;
  e.typeData[4] = itemKind;
  common::StoreU16(e.typeData + 6, itemId);
  return e;
}

RegionFileEvent RewardEvent(std::int32_t cellX, std::int32_t cellY, BYTE itemKind, std::uint16_t itemId) {
  RegionFileEvent e;
  e.type = kRegionEventReward;
  e.cellX = cellX;
  e.cellY = cellY;
  e.typeData[0] = itemKind;
  common::StoreU16(e.typeData + 2, itemId);
  return e;
}

// The text is not part of the record: it must be added to RegionFileData::texts at the same
// position among the texts as this event has among the message events.
RegionFileEvent MessageEvent(std::int32_t cellX, std::int32_t cellY, RegionArea notice, BYTE style) {
  RegionFileEvent e;
  e.type = kRegionEventMessage;
  e.cellX = cellX;
  e.cellY = cellY;
  e.noticeArea = notice;
  e.typeData[0] = style;
  return e;
}

CellTriggerList TriggerList(std::int32_t cellX, std::int32_t cellY, std::initializer_list<int> events) {
  CellTriggerList list{cellX, cellY, {}};
  // Zero is a valid event index, so unused places need -1; left at zero they would run event 0.
  std::fill(std::begin(list.events), std::end(list.events), std::int16_t{-1});
  int k = 0;
  for (int e : events) {
    if (k == kTriggersPerList) break;
    list.events[k++] = static_cast<std::int16_t>(e);
  }
  return list;
}

std::vector<BYTE> WriteRegionFile(const RegionFileData& data) {
  std::vector<BYTE> out(std::begin(kTag), std::end(kTag));
  StoreI32(out, static_cast<std::int32_t>(data.events.size()));
  StoreI32(out, static_cast<std::int32_t>(data.texts.size()));
  for (const RegionFileEvent& e : data.events) {
    // The parts of a record add up to kEventRecordSize: 20 + 32 for the two areas + 4 for type and
    // padding + 8 for the cell + 8 of type data = 72. The parser skips these first 20 bytes.
    out.insert(out.end(), 20, BYTE{0});
    for (const RegionArea& a : {e.noticeArea, e.roamingArea}) {
      StoreI32(out, a.left);
      StoreI32(out, a.top);
      StoreI32(out, a.right);
      StoreI32(out, a.bottom);
    }
    out.push_back(e.type);
    out.insert(out.end(), 3, BYTE{0});
    StoreI32(out, e.cellX);
    StoreI32(out, e.cellY);
    out.insert(out.end(), std::begin(e.typeData), std::end(e.typeData));
  }
  for (const std::string& text : data.texts) {
    // A text of 1000 bytes or more fills its record with no zero byte; the parser's extra slot
    // byte ends it.
    const std::size_t n = std::min(text.size(), kTextSize);
    out.insert(out.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n));
    out.insert(out.end(), kTextSize - n, BYTE{0});
  }
  StoreI32(out, static_cast<std::int32_t>(data.triggerLists.size()));
  for (const CellTriggerList& list : data.triggerLists) {
    StoreI32(out, list.cellX);
    StoreI32(out, list.cellY);
    for (std::int16_t e : list.events) {
      BYTE b[2];
      common::StoreU16(b, static_cast<WORD>(e));
      out.insert(out.end(), b, b + 2);
    }
  }
  return out;
}

}  // namespace region_file
