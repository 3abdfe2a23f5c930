// The drawn cursor of the battle: a one-frame target cross or a four-frame
// button cursor, or for one frame a caller's picture in its place.
#pragma once

#include <cstdint>
#include <vector>

#include "BlitDll/BlitDll.h"
#include "TerrainDll/MapInfo.h"

struct SharedGameContext;

namespace cursor {

class CCursorManager {
 public:
  static constexpr int kButtonFrames = 4;

  CCursorManager() = default;
  ~CCursorManager();
  CCursorManager(const CCursorManager&) = delete;
  CCursorManager& operator=(const CCursorManager&) = delete;

  void Initialize(SharedGameContext* context, HINSTANCE hostModule);
  void SetMapInfo(MapHeader* header, MapCell* cells, MapCellState* states);
  void SetCursorKind(BYTE kind);
  void SetCustomCursor(SpriteRecord* record, BYTE hotSpotMode);
  void Draw();

  BYTE Kind() const { return kind_; }
  POINT HotSpot() const { return hotSpot_; }

 private:
  void UseFrames(SpriteRecord* frames, int count);

  SharedGameContext* context_ = nullptr;
  HINSTANCE hostModule_ = nullptr;
  HINSTANCE otherPlayers_ = nullptr;
  BlitDllBitToSurfaceGxBmpFn upload_ = nullptr;
  BlitDllPreviousPrintSpriteFn print_ = nullptr;
  BlitDllReleaseSpriteFn release_ = nullptr;

  std::vector<SpriteRecord> target_;  // one frame
  std::vector<SpriteRecord> button_;  // four frames
  SpriteRecord* frames_ = nullptr;
  int frameCount_ = 0;
  SpriteRecord* custom_ = nullptr;
  POINT hotSpot_{0, 0};
  MapInfo map_;
  int mapWidth_ = 0, mapHeight_ = 0;
  BYTE kind_ = 0;
};

}  // namespace cursor
