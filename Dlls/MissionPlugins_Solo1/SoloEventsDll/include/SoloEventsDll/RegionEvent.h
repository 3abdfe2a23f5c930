// An event of a solo mission's region event file as the event processor keeps
// it. A spawn event is also the spawn request that reaches the monster
// species: the species read it at fixed byte positions, which the asserts
// below hold.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/types.h"

enum RegionEventType : BYTE {
  kRegionEventSpawn = 1,
  kRegionEventReward = 2,
  kRegionEventMessage = 3,
};

struct RegionArea {
  std::int32_t left, top, right, bottom;  // map cells
};

struct RegionEvent {
  RegionArea noticeArea;
  RegionArea roamingArea;
  BYTE type;
  BYTE pad0[3];
  std::int32_t cellX, cellY;
  BYTE fired;
  BYTE pad1[3];
  union {
    struct {
      std::uint16_t spawnWord;
      BYTE confine;  // 1 keeps the monster's next point inside the roaming area
      BYTE pad;
      BYTE itemKind;  // carried item; 0 = none
      BYTE pad2;
      std::uint16_t itemId;
    } spawn;
    struct {
      BYTE itemKind;
      BYTE pad;
      std::uint16_t itemId;
    } reward;
    struct {
      BYTE style;  // 0 or 2 board, 1 warning
      BYTE pad[7];
      const char* text;   // its message text, or null
      std::int32_t x, y;  // map pixels: cell x * 32, cell y * 32
    } message;
  } data;
};

// The monster species read a spawn event as their spawn request.
using MobSpawnRequest = RegionEvent;
static_assert(offsetof(RegionEvent, roamingArea) == 16);
static_assert(offsetof(RegionEvent, cellX) == 36 && offsetof(RegionEvent, cellY) == 40);
static_assert(offsetof(RegionEvent, data) + offsetof(decltype(RegionEvent::data), spawn) == 48);
static_assert(offsetof(RegionEvent, data) + 2 == 50);  // confine flag
static_assert(offsetof(RegionEvent, data) + 4 == 52);  // carried item kind
static_assert(offsetof(RegionEvent, data) + 6 == 54);  // carried item id

// A cell's list of event indices, as the file holds it (48 bytes).
struct CellTriggerList {
  std::int32_t cellX, cellY;
  std::int16_t events[20];  // -1 ends the list early
};
