/*
 * Turns raw server frames into plain structs and builds one frame for the way back. Each reader
 * first proves that the frame is long enough for the last byte it will touch, then loads fields at
 * fixed offsets, and returns nothing when the proof fails. The enter message is the exception to
 * fixed offsets: its name varies in length, and the build's layout places the fields behind it.
 * The functions share no state, so they can be called in any order.
 */
#include "RivalsFrames.h"

#include <algorithm>
#include <cstring>

#include "RivalsDll/RivalsEntries.h"
#include "RivalsVariant.h"
#include "common/ByteOrder.h"

namespace rivals {

namespace {

using common::LoadU16;
using common::LoadU32;

// Keeps the bit pattern, so 0xFFFFFFFF becomes -1.
std::int32_t LoadI32(const BYTE* p) { return static_cast<std::int32_t>(LoadU32(p)); }

// True when the frame holds bytes up to index `last` before its end byte.
bool Holds(const BYTE* frame, int last) { return frame && frame[1] > last + 1; }

}  // namespace

std::optional<UserEnter> ReadUserEnter(const BYTE* frame, const EntryLayout& layout) {
  if (!frame) return std::nullopt;
  const int length = frame[1];
  // The name ends at its NUL, which must lie inside the frame.
  int end = 3;
  while (end < length && frame[end] != 0) ++end;
  if (end >= length) return std::nullopt;
  // The layout's offsets count from here, the byte after the name's NUL, where the id stands.
  const int p = end + 1;
  // The frame must hold the last byte of every field the layout reads.
  int last = 3;  // the id
  // A negative offset marks a field the layout lacks and adds nothing. A 4-byte field at offset 8
  // raises last to 11.
  auto reaches = [&last](std::int8_t at, int size) {
    if (at >= 0) last = std::max(last, at + size - 1);
  };
  for (std::int8_t at : {layout.headId, layout.bodyId, layout.rightWeaponId, layout.leftWeaponId})
    reaches(at, 2);
  for (std::int8_t at :
       {layout.statS, layout.statS1, layout.statS2, layout.points, layout.attack, layout.defence})
    reaches(at, 4);
  reaches(layout.beginner, 1);
  reaches(layout.teamFlag, 1);
  // With the name "AB" the NUL is at 5 and p is 6. If only the id follows, the last index is 9 and
  // the length must be at least 11, which leaves index 10 for the end byte.
  if (!Holds(frame, p + last)) return std::nullopt;
  UserEnter e{};
  // At most 10 bytes are copied into the zeroed 11-byte field, so a longer name is cut and still
  // ends in a NUL.
  std::memcpy(e.name, frame + 3, std::min(end - 3, 10));
  e.id = LoadU32(frame + p);
  auto u16 = [&](std::int8_t at) { return at >= 0 ? LoadU16(frame + p + at) : std::uint16_t{0}; };
  auto i32 = [&](std::int8_t at) { return at >= 0 ? LoadI32(frame + p + at) : 0; };
  e.headId = u16(layout.headId);
  e.bodyId = u16(layout.bodyId);
  e.rightWeaponId = u16(layout.rightWeaponId);
  e.leftWeaponId = u16(layout.leftWeaponId);
  e.statS = i32(layout.statS);
  e.statS1 = i32(layout.statS1);
  e.statS2 = i32(layout.statS2);
  e.points = i32(layout.points);
  e.attack = i32(layout.attack);
  e.defence = i32(layout.defence);
  e.beginner = layout.beginner >= 0 && frame[p + layout.beginner] == 1;
  e.teamFlag = layout.teamFlag >= 0 ? frame[p + layout.teamFlag] : BYTE{0};
  return e;
}

std::optional<UserAction> ReadUserAction(const BYTE* frame) {
  if (!Holds(frame, kUserActionAt)) return std::nullopt;
  // A direction outside 0..35 is refused alone: the place still counts.
  const bool hasDirection = frame[11] < kDirections;
  return UserAction{LoadU32(frame + 3), LoadU16(frame + 7), LoadU16(frame + 9),
                    hasDirection ? frame[11] : BYTE{0}, hasDirection};
}

std::optional<std::uint32_t> ReadUserLeave(const BYTE* frame) {
  if (!Holds(frame, 6)) return std::nullopt;
  return LoadU32(frame + 3);
}

std::optional<UserDefeat> ReadUserDefeat(const BYTE* frame) {
  // Byte 18 is the last of the points field at 15, so the frame needs a length of at least 20.
  if (!Holds(frame, 18)) return std::nullopt;
  return UserDefeat{LoadU32(frame + 3), LoadU32(frame + 7), LoadI32(frame + 11), LoadI32(frame + 15)};
}

std::optional<PartChange> ReadPartChange(const BYTE* frame) {
  if (!Holds(frame, 17)) return std::nullopt;
  return PartChange{LoadU32(frame + 3), frame[7], LoadU16(frame + 8), LoadI32(frame + 10),
                    LoadI32(frame + 14)};
}

std::optional<TeamPoints> ReadTeamPoints(const BYTE* frame) {
  if (!Holds(frame, kTeamPointsLength - 2)) return std::nullopt;
  return TeamPoints{frame[3] != 0, LoadI32(frame + 4)};
}

std::array<BYTE, 13> KillReportFrame(std::int32_t score, std::int32_t points) {
  // The layout is start byte, length, message id, a zero byte, the score at 4, the points at 8 and
  // the end byte at 12. The second byte must match the array's size.
  std::array<BYTE, 13> f{0xF1, 13, kMsgKillReport, 0};
  common::StoreU32(f.data() + 4, static_cast<DWORD>(score));
  common::StoreU32(f.data() + 8, static_cast<DWORD>(points));
  f[12] = 0xF2;
  return f;
}

}  // namespace rivals
