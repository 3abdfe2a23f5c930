// Pictures of the screens: a frame of a sprite set made into a SpriteRecord
// with its surface in the graphics library.
#pragma once

#include <memory>

#include "BlitDll/BlitDll.h"
#include "common/SpriteSet.h"

namespace screenkit {

// Frame `index` of the selected animation of `set` as a new record placed at
// (x, y), its surface built with `upload` (flag 1) and the pixel buffer freed
// again. Null when the frame cannot be read.
std::unique_ptr<SpriteRecord> LoadSpriteFrame(CSpriteSet& set, DWORD index, int x, int y,
                                              BlitDllBitToSurfaceGxBmpFn upload);

// Releases the record's surface with `release` and deletes the record.
void ReleaseSpriteRecord(std::unique_ptr<SpriteRecord>& record, BlitDllReleaseSpriteFn release);

}  // namespace screenkit
