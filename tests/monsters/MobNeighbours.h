// A stand-in for the neighbours of the monster species and of their family
// manager in the tests: the game host (its handle getters answer the
// stand-in itself), the own robot (position, screen place, the contact
// tests, which hit while `robotHit` is set, or, while `robotBox` is set,
// where the strike's box meets the robot's 96 x 96 box at `own`), the weapons (the monsters'
// shots), the event processor (the items dropped), the screen view (the
// radar answer) and the sound library (sounds loaded and queued). For the
// generic monster manager also the map's getter, the robot's record (its id
// `ownId`) and its angle of a vector (zero vector: 9, down).
#pragma once

#include <cstdint>

#include "MunitionsDll/ProjectileRecord.h"
#include "platform/types.h"

struct MobNeighbourState {
  HMODULE self;
  BYTE eventsMissing;  // no event processor (a host without its getter's answer)
  POINT own;           // the own robot's map position
  POINT anchor;        // its place on the screen
  BYTE robotHit;       // the contact tests hit
  BYTE robotBox;       // the contact tests hit where the boxes meet
  int strikes;         // contact tests made
  int hits;            // contact tests that hit
  int hitterCount;     // the monsters that hit, each once
  std::uint32_t hitters[64];
  ProjectileRecord lastStrike;
  std::int32_t lastStrikeSurface;
  int shots;
  MobFireRecord shotList[64];
  int drops;
  struct {
    BYTE kind;
    std::uint16_t id;
    std::int32_t x, y;
  } dropList[16];
  int radarCalls;
  int radarCount;
  std::int32_t radar[512];
  int soundsLoaded;
  int loadedIds[32];
  int soundCount;
  int sounds[256];
  std::uint32_t ownId;
};

using MobNeighboursStateFn = MobNeighbourState* (*)();
using MobNeighboursResetFn = void (*)(HMODULE self);
