// A stand-in for the neighbours of the screen view in its tests: the game
// host (its handle getters answer the stand-in itself or the module the test
// puts in their place, the gateway cell and
// the shake as the test sets them), the own robot (record, screen anchor,
// direction), the other players (a list the test fills), the map items (the
// item box), the cursor, the monster manager (counts its radar requests) and
// the sound library (keeps the sounds played).
#pragma once

#include <cstdint>

#include "LootDll/ItemRecord.h"
#include "RivalsDll/UserRecord.h"
#include "gamehost/HostEntries.h"
#include "platform/types.h"

struct HudNeighbourState {
  HMODULE self;
  BYTE rivalsMissing;  // the other players' handle getter answers null
  BYTE mobsMissing;    // the monster manager's handle getter answers null
  UserRecord own;
  UserRecord head;  // the other players' list starts at head.next
  POINT anchor;     // the own robot's place on the screen
  GatewayCell gateway;
  std::int8_t angle;  // what RobotDllGetAngle answers
  std::int32_t lastAngleDx, lastAngleDy;
  std::int8_t shake;
  int mobRequests;
  int abilityUpdates;
  int sounds[64];
  int soundCount;
  ItemRecord box[kItemBoxSlots];
  // Modules the host's getters answer instead of the stand-in, when set.
  HMODULE robot, items, screenView;
};

// "HudNeighboursState": the state above, reset by "HudNeighboursReset".
using HudNeighboursStateFn = HudNeighbourState* (*)();
using HudNeighboursResetFn = void (*)(HMODULE self);
