// The nodes with which a component lists its objects' ids in the map's cell
// lists (the monsters, the other players).
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "TerrainDll/MapInfo.h"

namespace world {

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
