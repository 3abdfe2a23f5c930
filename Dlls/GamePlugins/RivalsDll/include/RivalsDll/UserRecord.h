// The record of one robot on the map. The other-players plug-in builds one
// per other player from the server's messages; the own robot keeps one of
// the same layout as its data block and hands its address out with
// RobotDllGetMytypeData. Every game component reads and writes these records
// in place through pointers.
#pragma once

#include <cstdint>

#include "platform/types.h"

struct ProjectileRecord;
struct SpecialWeaponEffect;
struct UserRecord;

// One entry of a player's alliance list; an ally is named by its record.
struct AllianceNode {
  UserRecord* ally;
  AllianceNode* next;
};

struct UserRecord {
  std::uint32_t id;               // 0 once retired by a defeat
  char name[11];                  // game id, at most 10 bytes and a zero byte
  std::int32_t targetX, targetY;  // last reported map position in pixels
  std::int32_t x, y;              // drawn map position: top-left of the 96x96 box
  std::int32_t cellX, cellY;      // cell in which the id is registered
  BYTE direction;                 // 0..35, steps of 10 degrees
  std::int8_t facing;             // own robot: direction toward the cursor
  std::int8_t turnFrame;          // 0..10
  BYTE weaponKind;                // 1: the right weapon is a sword
  std::int32_t swordFrame;        // -1: no sword attack shown
  std::uint32_t swordStartTick;
  ProjectileRecord* swordAttack;  // owned until the attack ends
  std::int32_t statS, statS1, statS2;
  std::int32_t attack, defence;
  std::uint16_t headId, bodyId, armsId, legId, rightWeaponId, leftWeaponId, shoulderWeaponId, boosterId,
      bagId;
  std::uint16_t headPicture, bodyPicture, armsPicture;
  std::uint16_t armsExtra;
  std::int16_t rightWeaponPicture, leftWeaponPicture;  // -1: no such weapon
  std::uint16_t shieldFrame;
  std::uint16_t shieldHits;
  std::uint16_t beginner;  // 1 protected beginner, 2 protection held (outside zone (0,0))
  UserRecord* next;
  BYTE allyMark;
  AllianceNode allies;  // anchor: `next` is the first ally
  SpecialWeaponEffect* specialWeapon;
  SpecialWeaponEffect* stealthEffect;
  BYTE active;  // only active records are drawn
  std::int32_t points;
  std::int8_t level;  // -10..10
};

// Values of UserRecord::beginner.
constexpr std::uint16_t kBeginnerShieldActive = 1;
constexpr std::uint16_t kBeginnerShieldHeld = 2;
