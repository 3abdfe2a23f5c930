// The frames of the matches: the match rooms of the mission room (list,
// create, join, start, leave) and the match between the two players of a
// room, whose frames are the field's layouts under ids of their own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/Economy.h"
#include "protocol/Field.h"
#include "protocol/Frame.h"

namespace protocol::match {

namespace id {
// The mission room's match rooms (to the server; the answers use the same ids).
inline constexpr std::uint8_t kRoomList = protocol::id::kMatchRoomList;
inline constexpr std::uint8_t kJoin = protocol::id::kMatchJoin;
inline constexpr std::uint8_t kCreate = protocol::id::kMatchCreate;
inline constexpr std::uint8_t kStart = protocol::id::kMatchStart;
inline constexpr std::uint8_t kLeave = protocol::id::kMatchLeave;
// Sent by the client when a room is confirmed (payload none).
inline constexpr std::uint8_t kRoomConfirmed = 0x1E;
// In a match room: its chat line and whisper (the chat box's layouts).
inline constexpr std::uint8_t kRoomChat = 0x37;
inline constexpr std::uint8_t kRoomWhisper = 0x38;

// The match itself. The entry (to the server `01`, to the client the own id).
inline constexpr std::uint8_t kPosition = 0x30;
inline constexpr std::uint8_t kAction = 0x35;  // the field's action layouts
inline constexpr std::uint8_t kChat = 0x37;    // to the server a line; to the client name, text
inline constexpr std::uint8_t kShout = 0x38;   // to the server "1", text
inline constexpr std::uint8_t kPartChange = 0x39;
inline constexpr std::uint8_t kDefeat = 0x3A;
inline constexpr std::uint8_t kUserLeave = 0x3D;
// To the client: the opponent is gone (the disconnect screen); to the
// server: the client saw it.
inline constexpr std::uint8_t kEnd = 0x44;
// To the server: the win or lose screen is shown.
inline constexpr std::uint8_t kOver = 0x45;
}  // namespace id

// A room's kind.
inline constexpr std::uint8_t kStandard = 1, kFree = 2;
inline constexpr bool IsKind(std::uint8_t kind) { return kind == kStandard || kind == kFree; }
// What the room list's fields hold (without the zero byte).
inline constexpr std::size_t kMaxOwnerName = 19;
inline constexpr std::size_t kMaxTitle = 99;

struct RoomEntry {
  std::uint32_t number = 0;
  std::uint8_t kind = kStandard;
  std::int32_t stake = 0;
  std::string owner, title;
};
Bytes EncodeRoomEntry(const RoomEntry& room);
std::optional<RoomEntry> DecodeRoomEntry(const FrameView& frame);

struct JoinRequest {
  std::uint32_t number = 0;
  std::uint8_t kind = 0;
};
std::optional<JoinRequest> DecodeJoin(const FrameView& frame);
Bytes EncodeJoin(const JoinRequest& join);

struct CreateRequest {
  std::uint8_t kind = 0;
  std::int32_t stake = 0;
  std::string title;
};
std::optional<CreateRequest> DecodeCreate(const FrameView& frame);
Bytes EncodeCreate(const CreateRequest& create);

// The match entry's one byte (1).
bool DecodePosition(const FrameView& frame);
Bytes EncodeOwnId(std::uint32_t userId);

// The opponent as the match shows it: no head part.
struct Opponent {
  std::string name;
  std::uint32_t userId = 0;
  std::uint16_t body = 0, rightWeapon = field::kTakenOff, leftWeapon = field::kTakenOff;
  std::int32_t score = 0, kills = 0, deaths = 0, points = 0, attack = 0, defence = 0;
};
Bytes EncodeOpponent(const Opponent& opponent);

// The field's frame `frame` under the match's id `matchId`.
Bytes Rekeyed(Bytes frame, std::uint8_t matchId);

}  // namespace protocol::match
