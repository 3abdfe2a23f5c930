// The ids of the game server's frames that the server serves so far, and
// their layouts. Most frames are one of a few shapes: nothing, one byte, one
// text, two texts, a whiteboard stroke; each id names its shape here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/Frame.h"

namespace protocol {

namespace id {
// The server tells the client its address as the server sees it (text); the
// client keeps it as "ComIP".
inline constexpr std::uint8_t kAddressReport = 0x00;
// Lobby: entry (one byte, 1), the message board asked for (both ways, no
// payload), the board closed on leaving, whether an event is on (to the
// server no payload; to the client one byte: 1 or 2 on, anything else off).
inline constexpr std::uint8_t kLobbyEnter = 1;
inline constexpr std::uint8_t kLobbyBoardRefresh = 31;
inline constexpr std::uint8_t kLobbyBoardClose = 32;
inline constexpr std::uint8_t kLobbyEventState = 69;
// Strategy room: entry (to the server no payload; to the client a member's
// name), the take-pen request (no payload) and its answer (the holder's name),
// the whiteboard strokes (both ways, the same layout).
inline constexpr std::uint8_t kTacticsEnter = 10;
inline constexpr std::uint8_t kTacticsOwner = 15;
inline constexpr std::uint8_t kWhiteboardErase = 16;
inline constexpr std::uint8_t kWhiteboardBrush = 17;
inline constexpr std::uint8_t kWhiteboardSegment = 25;
// Chat: to the server the text (a whisper: the target's name and the text);
// to the client the sender's name and the text.
inline constexpr std::uint8_t kChatLine = 11;
inline constexpr std::uint8_t kWhisper = 12;
// Where the client is (one byte: the location values below).
inline constexpr std::uint8_t kLocation = 26;
// The user list of the chat box: a user came (28), the list asked for (to
// the server no payload) and one user of it (29, to the client), a user left
// (30); each to the client carries one name.
inline constexpr std::uint8_t kUserEnter = 28;
inline constexpr std::uint8_t kUserList = 29;
inline constexpr std::uint8_t kUserLeave = 30;
// The resident-number check: the number's two parts, as texts.
inline constexpr std::uint8_t kIdCheck = 81;
// The server removes the user (no payload): the client shows its notice and ends.
inline constexpr std::uint8_t kRemoved = 0xFF;
}  // namespace id

// The location byte of `id::kLocation`.
namespace location {
inline constexpr std::uint8_t kLobby = 1;
inline constexpr std::uint8_t kScreens = 2;  // the mission room, back from a game
inline constexpr std::uint8_t kField = 3;    // the normal game's field
inline constexpr std::uint8_t kStrategyRoom = 4;
inline constexpr std::uint8_t kLeaving = 5;  // leaving a game or a room list
inline constexpr std::uint8_t kMatchRoom = 6;
inline constexpr std::uint8_t kEventField = 7;
inline constexpr std::uint8_t kLast = kEventField;
}  // namespace location

// Text limits of the frames, in bytes without the zero byte.
inline constexpr std::size_t kMaxGameId = 19;    // the client's game id field
inline constexpr std::size_t kMaxChatText = 80;  // the longest line a chat line sends
inline constexpr std::size_t kMaxAddressText = 99;
inline constexpr std::size_t kResidentPartMax = 7;

Bytes EncodeEmpty(std::uint8_t id);
bool DecodeEmpty(const FrameView& frame);

Bytes EncodeByte(std::uint8_t id, std::uint8_t value);
std::optional<std::uint8_t> DecodeByte(const FrameView& frame);

// One text: a name (10, 15, 28, 29, 30 to the client), a chat line to the
// server, the address report.
Bytes EncodeText(std::uint8_t id, std::string_view text);
std::optional<std::string> DecodeText(const FrameView& frame, std::size_t maxBytes);

// Two texts: sender and text (11 and 12 to the client), target and text (12
// to the server), the resident number's two parts (81).
struct TextPair {
  std::string first;
  std::string second;
};
Bytes EncodeTextPair(std::uint8_t id, std::string_view first, std::string_view second);
std::optional<TextPair> DecodeTextPair(const FrameView& frame, std::size_t maxFirst, std::size_t maxSecond);

// A whiteboard stroke in board coordinates: a brush dot or an erase at
// (x1, y1) (an erase's colour byte is 0), or a segment to (x2, y2).
struct Stroke {
  std::uint8_t id = 0;
  std::uint16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::uint8_t colour = 0;
};
Bytes EncodeStroke(const Stroke& stroke);
std::optional<Stroke> DecodeStroke(const FrameView& frame);

}  // namespace protocol
