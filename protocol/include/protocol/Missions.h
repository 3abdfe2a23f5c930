// The missions' frames. A solo mission is played on the client, which
// sends only its result's reward and its leave frame. The multi mission's
// monsters are the server's: it spawns, walks, aims and removes them; a
// client reports the hits of its own projectiles. Monsters never die on a
// client: they go when the server removes them.
#pragma once

#include <cstdint>
#include <optional>

#include "protocol/Frame.h"

namespace protocol::mission {

namespace id {
inline constexpr std::uint8_t kSoloReward = 0x34;  // C->S at the exit: the mission's score / 50
inline constexpr std::uint8_t kSoloLeave = 0x1C;   // C->S as the mission unloads
}  // namespace id

Bytes EncodeSoloReward(std::uint32_t reward);
std::optional<std::uint32_t> DecodeSoloReward(const FrameView& frame);

}  // namespace protocol::mission

namespace protocol::monster {

namespace id {
inline constexpr std::uint8_t kSpawn = 0x50;   // S->C
inline constexpr std::uint8_t kHit = 0x50;     // C->S: a hit of the player's own projectile
inline constexpr std::uint8_t kRemove = 0x51;  // S->C: its death animation
inline constexpr std::uint8_t kTarget = 0x52;  // S->C: where it walks
inline constexpr std::uint8_t kAttack = 0x53;  // S->C: a strike or a shot
inline constexpr std::uint8_t kUpdate = 0x54;  // S->C: its shot's speed and range, its power
}  // namespace id

// The kinds the multi mission's clients draw.
namespace kind {
inline constexpr std::uint8_t kPump = 0, kSlime = 1;
}

struct Spawn {
  std::uint32_t id = 0;
  std::uint8_t kind = 0;
  std::uint16_t x = 0, y = 0;  // its top-left corner, in map pixels
  std::uint8_t speedIndex = 0;
};
Bytes EncodeSpawn(const Spawn& spawn);
Bytes EncodeRemove(std::uint32_t monster);
// `direction` 0-35 in steps of 10 degrees (0 right, 9 down).
Bytes EncodeTarget(std::uint32_t monster, std::uint16_t x, std::uint16_t y, std::uint8_t direction);
// Aims at (x, y) with `power`: a Pump strikes there, a Slime fires.
Bytes EncodeAttack(std::uint32_t monster, std::uint16_t x, std::uint16_t y, std::uint16_t power);
// A shot's speed index and its range in 100 ms, and the power.
Bytes EncodeUpdate(std::uint32_t monster, std::uint8_t shotSpeed, std::uint8_t shotRange,
                   std::uint16_t power);

struct Hit {
  std::uint32_t monster = 0;
  std::uint32_t damage = 0;  // 0: an explosion on the player's own robot
};
std::optional<Hit> DecodeHit(const FrameView& frame);

}  // namespace protocol::monster
