// The current battle map of a map plug-in: the tile set and the map file,
// the per-frame drawing of its layers around the own robot, the animated
// tiles and minerals, the map object states and the MapInfo handed to the
// other components.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "BlitDll/BlitDll.h"
#include "MapBuildProfile.h"
#include "MapFile.h"
#include "RobotDll/RobotEntries.h"
#include "TerrainDll/MapInfo.h"
#include "common/IntervalGate.h"

struct SharedGameContext;

namespace terrain {

class CMapManager {
 public:
  static constexpr int kObjectCount = 16;
  static constexpr int kEntranceFrames = 14;
  static constexpr int kMineralFrames = 7;
  static constexpr int kFlagFrames = 10;

  explicit CMapManager(const MapBuildProfile& profile) : profile_(profile) {}
  ~CMapManager();
  CMapManager(const CMapManager&) = delete;
  CMapManager& operator=(const CMapManager&) = delete;

  void Initialize(SharedGameContext* context, HINSTANCE hostModule);
  void LoadMap(const char* minPath, const char* bitPath, const char* mapPath);
  void SetViewRect(const RECT& view);
  void Draw();
  void DrawZoneMoveObject(int x, int y, BYTE frame);
  MapInfo GetMapInfo();
  void OnFrame(const BYTE* frame);

  BYTE ObjectState(int number) const { return objectStates_[number]; }
  int TileCount() const { return static_cast<int>(tiles_.size()); }

 private:
  struct Scroll {
    int x, y;
  };

  void BindEntries(HINSTANCE hostModule);
  void LoadTileSet();
  void ReleaseTiles();
  void ReleaseMap();
  POINT RobotCentre() const;
  // The tile record for a layer value this frame, or null when nothing is drawn.
  SpriteRecord* TileFor(std::uint16_t value);
  void DrawLayer(int layer, Scroll scroll, bool ground);
  void DrawFlags();

  const MapBuildProfile& profile_;
  SharedGameContext* context_ = nullptr;

  BlitDllIsLostSurfaceFn isLost_ = nullptr;
  BlitDllReleaseSpriteFn release_ = nullptr;
  BlitDllBitToSurfaceGxBmpFn upload_ = nullptr;
  BlitDllPreviousPrintSpriteFn print_ = nullptr;
  // The own robot's entries, bound through the host; null without a robot.
  RobotDllGetCenterLocationFn robotCentre_ = nullptr;
  RobotDllGetLocationFn robotLocation_ = nullptr;
  RobotDllGetAbsoluteMytypeLocFn robotAnchor_ = nullptr;

  std::string minPath_, bitPath_, mapPath_;
  bool loaded_ = false;
  MapData map_;
  std::vector<double> ratioX_, ratioY_;
  std::vector<MapCellState> states_;
  MapHeader header_{};

  std::vector<SpriteRecord> tiles_;
  std::vector<SpriteRecord> minerals_;
  std::vector<SpriteRecord> entrance_;
  std::vector<SpriteRecord> flagsA_, flagsB_;
  CIntervalGate flagGate_;

  int viewColumns_ = 1;
  int viewRows_ = 1;
  RECT view_{};
  int halfWidth_ = 0;
  int halfHeight_ = 0;
  BYTE objectStates_[kObjectCount] = {};
};

}  // namespace terrain
