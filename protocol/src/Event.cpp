/*
 * Reads event entry requests and builds the frames that announce robots, rivals and rooms. Ids are
 * reused for different layouts: EncodeTeamRobot and EncodeRobot both send nine bytes under
 * kRobotData, so a receiver must know which event it is in to read them. Nothing is kept between
 * calls, and the order in which fields are chained is the wire order.
 */
#include "protocol/Event.h"

namespace protocol::event {
namespace {

std::uint32_t U32(std::int32_t value) { return static_cast<std::uint32_t>(value); }
constexpr std::uint8_t kRobotData = 0x02, kUserEnter = 0x03, kZoneEnter = 0x01;

}  // namespace

std::optional<Entry> DecodeEntry(const FrameView& frame) {
  PayloadReader r(frame.payload);
  Entry entry;
  // An empty payload reads as 0 here, which matches neither branch below and is refused.
  const std::uint8_t which = r.U8();
  // A Velka room's entry says 2 too, and names its room.
  if (frame.payload.size() == 9 && which == 2) {
    // Nine bytes are 1 for the kind, 4 for the room and 2 for each cell; the form without a room
    // has 5.
    entry.kind = Kind::kVelka;
    entry.room = r.U32();
  } else if (which == 1 || which == 2) {
    entry.kind = static_cast<Kind>(which);
  } else {
    return std::nullopt;
  }
  entry.cellX = r.U16();
  entry.cellY = r.U16();
  if (!r.Done()) return std::nullopt;
  return entry;
}

Bytes EncodeEntry(const Entry& entry) {
  FrameWriter w(kZoneEnter);
  // Both kinds go out with a first byte of 2, so the four room bytes are what sets a Velka entry
  // apart.
  if (entry.kind == Kind::kVelka) w.U8(2).U32(entry.room);
  else w.U8(static_cast<std::uint8_t>(entry.kind));
  return w.U16(entry.cellX).U16(entry.cellY).Finish();
}

Bytes EncodeTeamRobot(std::uint32_t userId, std::uint8_t team, std::int32_t score) {
  return FrameWriter(kRobotData).U32(userId).U8(team).U32(U32(score)).Finish();
}

Bytes EncodeRobot(std::uint32_t userId, std::int32_t score, bool admitted) {
  return FrameWriter(kRobotData).U32(userId).U32(U32(score)).U8(admitted ? 1 : 0).Finish();
}

Bytes EncodeVelkaOwnId(std::uint32_t userId) { return FrameWriter(kZoneEnter).U32(userId).U32(0).Finish(); }

Bytes EncodeTeamRival(const Rival& r) {
  return FrameWriter(kUserEnter)
      .Text(r.name)
      .U32(r.userId)
      .U8(r.team)
      .U32(U32(r.points))
      .U32(U32(r.attack))
      .U32(U32(r.defence))
      .U32(0)
      .Finish();
}

Bytes EncodeRival(const Rival& r) {
  return FrameWriter(kUserEnter)
      .Text(r.name)
      .U32(r.userId)
      .U32(U32(r.points))
      .U32(U32(r.attack))
      .U32(U32(r.defence))
      .U16(r.rightWeapon)
      .U16(r.leftWeapon)
      .U32(0)
      .Finish();
}

Bytes EncodeTeamPoints(std::uint8_t flag, std::int32_t amount) {
  return FrameWriter(id::kTeamPoints).U8(flag).U32(U32(amount)).Finish();
}

Bytes EncodeRoomEntry(const RoomEntry& room) {
  return FrameWriter(id::kRoomList)
      .U32(room.number)
      .Text(room.name)
      .U32(U32(room.players))
      .U32(U32(room.capacity))
      .Finish();
}

}  // namespace protocol::event
