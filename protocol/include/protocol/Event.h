// The frames of the events: the August-15 team event, the private combat
// and the Velka rooms. Their robots use the field's action, chat and defeat
// frames; the entry, the robots' forms, the team results, the start and
// the end are their own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "protocol/Frame.h"

namespace protocol::event {

namespace id {
inline constexpr std::uint8_t kEnd = 0x28;         // to the client: the event is over
inline constexpr std::uint8_t kTeamPoints = 0x29;  // to the client: a contest's result
inline constexpr std::uint8_t kRoomList = 0x2A;    // the Velka room list (request and rooms)
inline constexpr std::uint8_t kStart = 0x2B;       // to the client the start; back its answer
inline constexpr std::uint8_t kResult = 0x2C;      // to the server: what the robot had at the end
}  // namespace id

// Which event an entry names.
enum class Kind : std::uint8_t { kAugust = 1, kPrivate = 2, kVelka = 3 };

// The right weapon (its item id) of the preset equipment the event's
// clients fit: the August-15 robots', and the private combat's and Velka's.
inline constexpr std::uint16_t kAugustWeapon = 5, kCombatWeapon = 3;

// The entry request: the August-15 and private combat events name their
// event (1, 2) and a start cell; a Velka room also its room number.
struct Entry {
  Kind kind = Kind::kAugust;
  std::uint32_t room = 0;
  std::uint16_t cellX = 0, cellY = 0;
};
std::optional<Entry> DecodeEntry(const FrameView& frame);
Bytes EncodeEntry(const Entry& entry);

// The team flag of the August-15 frames: 1 team 2, 0 team 3.
inline constexpr std::uint8_t kTeam2 = 1, kTeam3 = 0;
// A team contest's result for everyone: team 2 gains, or team 3 "loses"
// (its scores count down); any other flag shows nothing.
inline constexpr std::uint8_t kNoResult = 2;

// The own robot's form: August-15 (team, score), the others (score, admitted).
Bytes EncodeTeamRobot(std::uint32_t userId, std::uint8_t team, std::int32_t score);
Bytes EncodeRobot(std::uint32_t userId, std::int32_t score, bool admitted);
// The Velka host's own id.
Bytes EncodeVelkaOwnId(std::uint32_t userId);

// Another robot as an event shows it.
struct Rival {
  std::string name;
  std::uint32_t userId = 0;
  std::uint8_t team = kTeam2;  // August-15
  std::int32_t points = 0;     // the private combat's points, the Velka event score
  std::int32_t attack = 0, defence = 0;
  std::uint16_t rightWeapon = 0xFFFF, leftWeapon = 0xFFFF;
};
Bytes EncodeTeamRival(const Rival& rival);
Bytes EncodeRival(const Rival& rival);

Bytes EncodeTeamPoints(std::uint8_t flag, std::int32_t amount);

struct RoomEntry {
  std::uint32_t number = 0;  // 0 starts a new list
  std::string name;
  std::int32_t players = 0, capacity = 0;
};
Bytes EncodeRoomEntry(const RoomEntry& room);

}  // namespace protocol::event
