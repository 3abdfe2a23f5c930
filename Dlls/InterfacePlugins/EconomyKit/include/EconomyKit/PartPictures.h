// The part pictures of the economy screens: a frame of one of a category's
// picture sets (small, large, robot panel) made into a record with its
// surface in the graphics library.
#pragma once

#include <memory>

#include "BlitDll/BlitDll.h"
#include "EconomyKit/PartItemNode.h"

namespace economy {

enum class PartPictureKind { Small, Large };

// The category's small or large picture of `itemId` placed at (x, y); null
// for a category outside 1..10 or a frame that cannot be read.
std::unique_ptr<SpriteRecord> LoadPartPicture(const CCharacterDataStore& store, PartPictureKind kind,
                                              BYTE category, WORD itemId, int x, int y,
                                              BlitDllBitToSurfaceGxBmpFn upload);

// Frame `frame` of animation `animation` of the robot-panel set `set`
// (picture set numbers of the character data store) at (x, y).
std::unique_ptr<SpriteRecord> LoadComposePicture(const CCharacterDataStore& store, BYTE set,
                                                 const char* animation, WORD frame, int x, int y,
                                                 BlitDllBitToSurfaceGxBmpFn upload);

}  // namespace economy
