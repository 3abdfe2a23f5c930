// The server's frames of the other players, read field by field. Each reader
// checks the frame's length (byte [1]) and the ranges of the values later
// used as indexes, and answers nothing for a frame that fails; the frame
// itself is never written.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/types.h"

namespace rivals {

constexpr BYTE kDirections = 36;

struct UserEnter {
  char name[11];
  std::uint32_t id;
  std::uint16_t headId, bodyId, rightWeaponId, leftWeaponId;
  std::int32_t statS, statS1, statS2, points, attack, defence;
  bool beginner;
  BYTE teamFlag;
};
struct UserAction {
  std::uint32_t id;
  std::uint16_t x, y;
  BYTE direction;     // 0..35; 0 when the frame's is refused
  bool hasDirection;  // false: the frame's direction is outside 0..35
};
struct UserDefeat {
  std::uint32_t victim, killer;
  std::int32_t score, points;
};
struct PartChange {
  std::uint32_t id;
  BYTE kind;
  std::uint16_t partId;
  std::int32_t attack, defence;
};

struct TeamPoints {
  bool teamTwo;  // else team 3
  std::int32_t amount;
};

struct EntryLayout;
// MsgUserEnter in the build's layout; the fields the layout lacks stay 0.
std::optional<UserEnter> ReadUserEnter(const BYTE* frame, const EntryLayout& layout);
std::optional<UserAction> ReadUserAction(const BYTE* frame);
// MsgUserLeave: the id.
std::optional<std::uint32_t> ReadUserLeave(const BYTE* frame);
std::optional<UserDefeat> ReadUserDefeat(const BYTE* frame);
std::optional<PartChange> ReadPartChange(const BYTE* frame);
std::optional<TeamPoints> ReadTeamPoints(const BYTE* frame);

// MsgKillReport: the kill's score value and points of the defeat.
std::array<BYTE, 13> KillReportFrame(std::int32_t score, std::int32_t points);

}  // namespace rivals
