// The weapons' in-flight record of one projectile. Its first bytes, owner to
// damage, are the attack block that a sword attack hangs on the attacker's
// UserRecord; the own robot's hit tests read them and set the hit flag.
#pragma once

#include <cstdint>

#include "platform/types.h"

struct SpriteRecord;

struct ProjectileRecord {
  std::uint32_t ownerId;   // the attacker
  SpriteRecord* sprite;    // its width and height are the projectile's size
  std::int8_t direction;   // 0..35
  BYTE reserved[23];
  std::int32_t damage;     // the attack value
  std::int32_t x, y;       // map pixels
  std::int32_t hit;        // 1 once it has hit
  BYTE rest[24];
};
