// What the monster components share: the graphics entries they draw their
// monsters with, and the nodes with which they list their monsters' ids in
// the map's cell lists.
#pragma once

#include "BlitDll/BlitDll.h"
#include "WorldSprites/CellNodePool.h"
#include "gamehost/SpriteRecord.h"

namespace world {

struct MonsterGraphics {
  BlitDllReleaseSpriteFn release = nullptr;
  BlitDllPreviousPrintSpriteFn print = nullptr;
  BlitDllBitToSurfaceGxBmpFn upload = nullptr;
  BlitDllDrawTextExFn text = nullptr;
  BlitDllInitOutLineFn initOutline = nullptr;
  BlitDllGetOutLineObjectsFn addOutline = nullptr;
  BlitDllDrawOutLineObjectsFn drawOutline = nullptr;
  BlitDllReleaseOutLineFn releaseOutline = nullptr;

  // Binds them from the graphics library (none from a null module).
  void Bind(HMODULE blit);
  // Draws `picture` at (x, y) with a one-pixel outline of `paletteIndex`;
  // nothing without the outline entries.
  void DrawOutlined(SpriteRecord& picture, int x, int y, int paletteIndex) const;
};

}  // namespace world
