// One projectile in flight, and the record of a sword stroke. The weapons
// own the records of their projectile list; the robots' and monsters' hit
// tests read them and set `hit`. A sword stroke handed to
// RivalsDllProcessSwordAttack is allocated with `new` and from then on
// belongs to the attacker's UserRecord, which deletes it.
#pragma once

#include <cstdint>

#include "platform/types.h"

struct SpriteRecord;

struct ProjectileRecord {
  std::uint32_t ownerId;
  std::uint32_t startTick;  // start of the current flight segment
  BYTE kind;                // weapon class (1 sword, 2 gun, 4 beam, 5 energy gun)
  BYTE state;               // 4 shot, 6 bomb, 20 monster shot
  BYTE species;             // monster shots: the species code
  SpriteRecord* sprite;     // first record of the sprite run
  std::uint16_t type;
  std::uint32_t frameCount;
  std::int32_t frame;     // index of the drawn record, from `sprite`
  std::int8_t direction;  // 0..35
  BYTE patternGroup;
  BYTE speedIndex;
  std::uint32_t rangeMs;
  std::int32_t damage;
  std::uint32_t targetId;
  std::int32_t startX, startY;
  std::int32_t x, y;
  std::int32_t cellX, cellY;  // the map cell last tested
  std::int32_t hit;           // set to 1 by a hit test
  ProjectileRecord* next;
};

// Values of ProjectileRecord::state.
constexpr BYTE kProjectileShot = 4;
constexpr BYTE kProjectileBomb = 6;
constexpr BYTE kProjectileMonsterShot = 20;

// A monster's request for a shot (MunitionsDllMobWeaponFire), filled on the
// caller's stack and read once.
struct MobFireRecord {
  std::uint32_t mobId;
  std::uint16_t damage;
  BYTE speedIndex;
  BYTE range;         // units of 100 ms
  BYTE direction;     // 0..35
  std::int32_t x, y;  // the monster's map position
};

// Monster ids: this base plus 0x1000 times the species code plus a slot.
constexpr std::uint32_t kMonsterIdBase = 0xFF299999u;
