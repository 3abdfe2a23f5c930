// Pictures of the game world components: frames of a sprite set made into
// SpriteRecords whose surfaces live in the graphics library.
#pragma once

#include <string>
#include <vector>

#include "BlitDll/BlitDll.h"
#include "common/SpriteSet.h"

namespace world {

// Frames first to first + count - 1 of the animation `name` of `set` (an
// empty name: of the whole frame table), each filled from its picture and
// uploaded with `upload` (flag `uploadFlag`); the pixel copies are freed
// again. A frame that cannot be read stays an empty record (surface 0).
std::vector<SpriteRecord> LoadFrames(CSpriteSet& set, const std::string& name, int first, int count,
                                     BlitDllBitToSurfaceGxBmpFn upload, int uploadFlag);

// Opens the sprite set `minPath`/`bitPath` and loads frames as above; empty
// records when the set cannot be read.
std::vector<SpriteRecord> LoadFrames(const std::string& minPath, const std::string& bitPath,
                                     const std::string& name, int first, int count,
                                     BlitDllBitToSurfaceGxBmpFn upload, int uploadFlag);

// Releases the surfaces of the records that have one and empties the list.
void ReleaseFrames(std::vector<SpriteRecord>& records, BlitDllReleaseSpriteFn release);

// Draws a record at (x, y) when it has a surface.
void DrawAt(SpriteRecord& record, int x, int y, BlitDllPreviousPrintSpriteFn print);

}  // namespace world
