// Filling picture records from a sprite set, as every drawing component of
// the game does: the frame's header and pixels into the record, the picture
// uploaded to the graphics library, the pixel buffer freed again.
#pragma once

#include "BlitDll/BlitDll.h"
#include "common/SpriteSet.h"

namespace gamehost {

// Frame `index` of the selected animation of `set` into `record`, uploaded
// with `upload` (flag `uploadFlag`) and placed at (x, y). False, and the
// record left without a surface, when the frame cannot be read.
bool LoadSpriteFrame(CSpriteSet& set, DWORD index, SpriteRecord& record, int x, int y,
                     BlitDllBitToSurfaceGxBmpFn upload, int uploadFlag);

// Releases the record's surface when it has one.
void ReleaseSpriteFrame(SpriteRecord& record, BlitDllReleaseSpriteFn release);

}  // namespace gamehost
