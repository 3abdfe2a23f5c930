// The records the graphics library reads: the picture record of the game
// host family, and the picture part of a shared sprite.
#pragma once

#include <cstdint>

#include "gamehost/SpriteRecord.h"
#include "platform/types.h"

// The picture part of a shared sprite (the second sprite interface): the
// library reads the header and the pixel pointer and keeps the surface it
// builds in `surface`. A shared-sprite object holds one of these as its last
// fields and hands its address to the second interface.
struct Sprite2Picture {
  DWORD pictureHeader[10] = {};
  const BYTE* pixels = nullptr;
  std::int32_t surface = 0;
  std::int32_t pictureHeight = 0;
  std::int32_t pictureWidth = 0;
};
