// One short animation of an effect list: a trail puff, an explosion, a
// muzzle flash, an impact. Each component that keeps such a list gives
// `type` codes of its own; the node is zeroed at creation and freed by the
// list run that retires it.
#pragma once

#include <cstdint>

#include "platform/types.h"

struct UserRecord;

struct EffectNode {
  BYTE type;
  std::uint32_t kind;
  std::int32_t index;
  BYTE driftDirection;  // trail puffs: 0..35
  BYTE driftSpeed;      // trail puffs: speed index of the drift
  std::int32_t originX, originY;
  BYTE firstFrame;
  std::int32_t x, y;  // map position of the drawn record's top-left corner
  BYTE frame;
  BYTE frameCount;  // retired once frame >= frameCount
  std::uint32_t startTick;
  UserRecord* robot;  // robot-attached effects
  EffectNode* next;
};
