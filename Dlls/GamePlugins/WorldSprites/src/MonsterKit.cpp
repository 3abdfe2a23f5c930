#include "WorldSprites/MonsterKit.h"

#include "platform/system.h"

namespace world {

void MonsterGraphics::Bind(HMODULE blit) {
  release = BIND_EXPORT(blit, BlitDllReleaseSprite);
  print = BIND_EXPORT(blit, BlitDllPreviousPrintSprite);
  upload = BIND_EXPORT(blit, BlitDllBitToSurfaceGxBmp);
  text = BIND_EXPORT(blit, BlitDllDrawTextEx);
  initOutline = BIND_EXPORT(blit, BlitDllInitOutLine);
  addOutline = BIND_EXPORT(blit, BlitDllGetOutLineObjects);
  drawOutline = BIND_EXPORT(blit, BlitDllDrawOutLineObjects);
  releaseOutline = BIND_EXPORT(blit, BlitDllReleaseOutLine);
}

void MonsterGraphics::DrawOutlined(SpriteRecord& picture, int x, int y, int paletteIndex) const {
  if (!initOutline || !addOutline || !drawOutline || !releaseOutline) return;
  initOutline(picture.width, picture.height);
  addOutline(&picture);
  const POINT at{x, y};
  drawOutline(&at, paletteIndex);
  releaseOutline();
}

void CellNodePool::Append(MapCellState& cell, std::uint32_t id) {
  MapCellNode** tail = &cell.first;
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
