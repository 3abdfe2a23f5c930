#include "WorldSprites/CellNodePool.h"

namespace world {

void CellNodePool::Append(MapCellState& cell, std::uint32_t id) {
  MapCellNode*& kept = tails_[&cell];
  MapCellNode** tail = kept ? &kept->next : &cell.first;
  while (*tail) tail = &(*tail)->next;
  MapCellNode* node;
  if (!free_.empty()) {
    node = free_.back();
    free_.pop_back();
  } else {
    node = &pool_.emplace_back();
  }
  *node = MapCellNode{id, nullptr};
  *tail = node;
  kept = node;
}

void CellNodePool::RemoveFirst(MapCellState& cell, std::uint32_t id) {
  for (MapCellNode** link = &cell.first; *link; link = &(*link)->next) {
    if ((*link)->objectId != id) continue;
    MapCellNode* node = *link;
    *link = node->next;
    free_.push_back(node);
    if (auto kept = tails_.find(&cell); kept != tails_.end() && kept->second == node) tails_.erase(kept);
    return;
  }
}

void CellNodePool::Clear() {
  pool_.clear();
  free_.clear();
  tails_.clear();
}

void CellNodePool::ForgetTails() { tails_.clear(); }

}  // namespace world
