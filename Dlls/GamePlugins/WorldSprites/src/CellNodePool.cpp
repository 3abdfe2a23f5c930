/*
 * Threads object ids through per-cell linked lists, reusing removed nodes before the pool grows.
 */
#include "WorldSprites/CellNodePool.h"

namespace world {

void CellNodePool::Append(MapCellState& cell, std::uint32_t id) {
  MapCellNode** tail = &cell.first;
  while (*tail) tail = &(*tail)->next;
  MapCellNode* node;
  if (!free_.empty()) {
    node = free_.back();
    free_.pop_back();
  } else {
    // A deque does not move its existing elements when it grows at the end, so nodes already
    // linked into cells keep their addresses.
    node = &pool_.emplace_back();
  }
  *node = MapCellNode{id, nullptr};
  *tail = node;
}

void CellNodePool::RemoveFirst(MapCellState& cell, std::uint32_t id) {
  for (MapCellNode** link = &cell.first; *link; link = &(*link)->next) {
    if ((*link)->objectId != id) continue;
    MapCellNode* node = *link;
    *link = node->next;
    free_.push_back(node);
    return;
  }
}

void CellNodePool::Clear() {
  pool_.clear();
  free_.clear();
}

}  // namespace world
