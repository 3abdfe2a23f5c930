// The nodes with which a component lists its objects' ids in the map's cell
// lists (the monsters, the other players).
#pragma once

#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

#include "TerrainDll/MapInfo.h"

namespace world {

// The nodes a component puts into the map's cell lists. A node taken out
// again is reused; Clear forgets them all (for lists that are gone).
class CellNodePool {
 public:
  // Appends `id` at the end of `cell`'s list. The walk to the end starts at
  // the last node this pool appended there, so a crowded cell costs no more
  // than an empty one.
  void Append(MapCellState& cell, std::uint32_t id);
  // Takes the first `id` out of `cell`'s list.
  void RemoveFirst(MapCellState& cell, std::uint32_t id);
  void Clear();
  // For lists that start afresh while the nodes in the old ones stay: the
  // next append to each cell walks its list from the start.
  void ForgetTails();

 private:
  std::deque<MapCellNode> pool_;
  std::vector<MapCellNode*> free_;
  // Per cell, the last node this pool appended and that is still listed
  // there. Other components may append after it, never take it out.
  std::unordered_map<const MapCellState*, MapCellNode*> tails_;
};

}  // namespace world
