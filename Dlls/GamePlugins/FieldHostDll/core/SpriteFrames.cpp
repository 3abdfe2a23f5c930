/*
 * Turns one picture of a sprite set into a surface held by a SpriteRecord, and gives it back; a
 * surface of 0 marks a record with nothing to draw.
 */
#include "gamehost/SpriteFrames.h"

#include <memory>

namespace gamehost {

bool LoadSpriteFrame(CSpriteSet& set, DWORD index, SpriteRecord& record, int x, int y,
                     BlitDllBitToSurfaceGxBmpFn upload, int uploadFlag) {
  std::unique_ptr<BYTE[]> pixels;
  PictureHeader header;
  if (!set.GetFrameData(index, &pixels, &header)) {
    record.surface = 0;
    return false;
  }
  record.Init("", header.words, pixels.get());
  if (upload) upload(&record, uploadFlag);
  // The library keeps its own copy of the pixels.
  record.pixels = nullptr;
  record.SetPosition(x, y);
  return true;
}

void ReleaseSpriteFrame(SpriteRecord& record, BlitDllReleaseSpriteFn release) {
  if (release && record.GetSurface() != 0) release(&record);
  // Zeroed so that a second release of the same record does nothing.
  record.surface = 0;
}

}  // namespace gamehost
