// What the monster components share: the graphics entries they draw their
// monsters with, and the nodes with which they list their monsters' ids in
// the map's cell lists.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "BlitDll/BlitDll.h"
#include "TerrainDll/MapInfo.h"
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

// The nodes a component puts into the map's cell lists. A node taken out
// again is reused; Clear forgets them all (for lists that are gone).
class CellNodePool {
 public:
  // Appends `id` at the end of `cell`'s list.
  void Append(MapCellState& cell, std::uint32_t id);
  // Takes the first `id` out of `cell`'s list.
  void RemoveFirst(MapCellState& cell, std::uint32_t id);
  void Clear();

 private:
  std::deque<MapCellNode> pool_;
  std::vector<MapCellNode*> free_;
};

}  // namespace world
