/*
 * Encodes and decodes the frames of match rooms: listing, joining, creating and showing the
 * opponent. Decoders read all their fields and test the reader once at the end, so a short payload
 * gives nullopt and not a half-filled value. Rekeyed lets a finished frame go out under another id
 * with its layout unchanged.
 */
#include "protocol/Match.h"

namespace protocol::match {
namespace {

// A frame's id byte, after its start and length bytes.
constexpr std::size_t kIdAt = 2;

std::uint32_t U32(std::int32_t value) { return static_cast<std::uint32_t>(value); }

}  // namespace

// Owner and title are cut to the limits DecodeRoomEntry sets, since one text over its limit would
// make it refuse the whole entry.
Bytes EncodeRoomEntry(const RoomEntry& room) {
  return FrameWriter(id::kRoomList)
      .U32(room.number)
      .U8(room.kind)
      .U32(U32(room.stake))
      .Text(room.owner.substr(0, kMaxOwnerName))
      .Text(room.title.substr(0, kMaxTitle))
      .Finish();
}

std::optional<RoomEntry> DecodeRoomEntry(const FrameView& frame) {
  PayloadReader r(frame.payload);
  RoomEntry room;
  room.number = r.U32();
  room.kind = r.U8();
  room.stake = static_cast<std::int32_t>(r.U32());
  room.owner = r.Text(kMaxOwnerName);
  room.title = r.Text(kMaxTitle);
  if (!r.Done()) return std::nullopt;
  return room;
}

std::optional<JoinRequest> DecodeJoin(const FrameView& frame) {
  PayloadReader r(frame.payload);
  JoinRequest join{r.U32(), r.U8()};
  if (!r.Done()) return std::nullopt;
  return join;
}

Bytes EncodeJoin(const JoinRequest& join) {
  return FrameWriter(id::kJoin).U32(join.number).U8(join.kind).Finish();
}

std::optional<CreateRequest> DecodeCreate(const FrameView& frame) {
  PayloadReader r(frame.payload);
  CreateRequest create;
  create.kind = r.U8();
  create.stake = static_cast<std::int32_t>(r.U32());
  create.title = r.Text(kMaxTitle);
  if (!r.Done()) return std::nullopt;
  return create;
}

Bytes EncodeCreate(const CreateRequest& create) {
  return FrameWriter(id::kCreate).U8(create.kind).U32(U32(create.stake)).Text(create.title).Finish();
}

bool DecodePosition(const FrameView& frame) {
  PayloadReader r(frame.payload);
  // Read only to check that the payload is one byte; the value is dropped.
  r.U8();
  return r.Done();
}

Bytes EncodeOwnId(std::uint32_t userId) { return FrameWriter(id::kPosition).U32(userId).Finish(); }

// Uses the field's user-enter id, but leaves out the head and the final beginner byte that
// field::EncodeUserEnter writes.
Bytes EncodeOpponent(const Opponent& o) {
  FrameWriter w(field::id::kUserEnter);
  w.Text(o.name).U32(o.userId).U16(o.body).U16(o.rightWeapon).U16(o.leftWeapon);
  for (std::int32_t value : {o.score, o.kills, o.deaths, o.points, o.attack, o.defence}) w.U32(U32(value));
  return w.U8(0).Finish();
}

Bytes Rekeyed(Bytes frame, std::uint8_t matchId) {
  // The length byte still holds, as no byte is added. An empty frame, which Finish gives for an
  // overlong message, passes through unchanged.
  if (frame.size() > kIdAt) frame[kIdAt] = matchId;
  return frame;
}

}  // namespace protocol::match
