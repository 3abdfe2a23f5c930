/*
 * Loads a tile set and a map, then draws the part of the map around the robot. Initialize binds
 * the blit and robot entries and loads the fixed sprites; LoadMap fills the tiles, the map, the
 * scroll ratios and the header that GetMapInfo hands out. Draw asks the robot for its centre,
 * turns it into a scroll for each layer and sends the visible tiles to the blit library.
 * Initialize has to come first, and SetViewRect before drawing, since the scroll is measured from
 * half the view. The animation clock is shared by all managers of the library.
 */
#include "MapManager.h"

#include <cstdio>
#include <cstring>

#include "TerrainDll/TerrainEntries.h"
#include "WorldSprites/FrameLoader.h"
#include "common/ErrorLog.h"
#include "gamehost/HostEntries.h"
#include "platform/system.h"
#include "tervalune/Messages.h"
#include "tervalune/SharedGameContext.h"

namespace terrain {

namespace {

constexpr const char* kMineralSet = ".\\Picdata\\GameData\\map\\Map_Etc";
constexpr const char* kEntranceSet = ".\\Picdata\\GameData\\FX\\MainZone_Entrance";
constexpr const char* kFlagIndex = ".\\Picdata\\GameData\\map\\Event_815.min";
constexpr const char* kFlagPixels = ".\\PicData\\GameData\\map\\Event_815.bit";
// Map pixels: flag A stands at cell (68, 235), flag B at cell (248, 65).
constexpr POINT kFlagA{2176, 7520};
constexpr POINT kFlagB{7936, 2080};
constexpr DWORD kFlagIntervalMs = 200;
constexpr DWORD kAnimationStepMs = 100;
// The mineral pictures shown in turn, each for four animation steps.
constexpr int kMineralCycle[4] = {4, 5, 6, 5};
// The primary profile always draws this layer as the ground.
constexpr int kFixedGroundLayer = 2;

// The animation clock of the library: it runs on across map reloads.
DWORD g_lastStep = 0;
std::uint32_t g_step = 0;
std::uint32_t g_slowStep = 0;
int g_flagFrame = 0;

// Moves on by at most one step per call, however long the gap, so animations pause while nothing
// calls Draw. The unsigned difference stays right when the tick count wraps. Steps 8 to 11 give
// slow step 2, the third entry of the mineral cycle.
void AdvanceAnimationClock() {
  const DWORD now = plat::GetTickCount();
  if (now - g_lastStep > kAnimationStepMs) {
    g_lastStep = now;
    ++g_step;
    g_slowStep = g_step / 4;
  }
}

std::string Base(const char* base, const char* extension) { return std::string(base) + extension; }

// A layer far larger than the main one has a tiny ratio; its scroll is kept
// where cell positions still fit an int.
int ParallaxScroll(int offset, double ratio) {
  // The limit is applied while the value is still a double, because converting one outside the int
  // range is undefined.
  constexpr double kLimit = 1 << 30;
  const double scroll = offset / ratio;
  return static_cast<int>(scroll < -kLimit ? -kLimit : scroll > kLimit ? kLimit : scroll);
}

}  // namespace

// Sprites go back through an entry of the blit library, which must therefore stay loaded until
// this has run.
CMapManager::~CMapManager() {
  ReleaseMap();
  ReleaseTiles();
  world::ReleaseFrames(minerals_, release_);
  world::ReleaseFrames(entrance_, release_);
  world::ReleaseFrames(flagsA_, release_);
  world::ReleaseFrames(flagsB_, release_);
}

void CMapManager::Initialize(SharedGameContext* context, HINSTANCE hostModule) {
  context_ = context;
  for (BYTE& state : objectStates_) state = 0;
  map_.groupIndex.fill(0);
  // Must precede the loading below, which uploads through the entries bound here.
  BindEntries(hostModule);

  entrance_ = world::LoadFrames(Base(kEntranceSet, ".min"), Base(kEntranceSet, ".bit"), "MainZone_Entrance",
                                0, kEntranceFrames, upload_, kUploadSystemMemory);
  minerals_ = world::LoadFrames(Base(kMineralSet, ".min"), Base(kMineralSet, ".bit"), "Mineral", 0,
                                kMineralFrames, upload_, kUploadSystemMemory);
  if (profile_.eventFlags) {
    CSpriteSet set;
    if (set.LoadSprite(kFlagIndex, kFlagPixels)) {
      // Both flags share one sprite set: the first kFlagFrames pictures are flag A's, the next
      // ones flag B's.
      flagsA_ = world::LoadFrames(set, "Flag", 0, kFlagFrames, upload_, kUploadSystemMemory);
      flagsB_ = world::LoadFrames(set, "Flag", kFlagFrames, kFlagFrames, upload_, kUploadSystemMemory);
    }
    flagGate_.Start(kFlagIntervalMs);
  }
  const int width = context_ ? context_->screenWidth : 0;
  // The extra cell covers the partly visible one at the edge: a width of 800 gives 26. Rows are
  // counted from the width as well.
  viewColumns_ = viewRows_ = (width > 0 ? width : 0) / kCellPixels + 1;
}

void CMapManager::BindEntries(HINSTANCE hostModule) {
  HMODULE blit = context_ ? context_->hBlitDll : nullptr;
  isLost_ = BIND_EXPORT(blit, BlitDllIsLostSurface);
  release_ = BIND_EXPORT(blit, BlitDllReleaseSprite);
  upload_ = BIND_EXPORT(blit, BlitDllBitToSurfaceGxBmp);
  print_ = BIND_EXPORT(blit, BlitDllPreviousPrintSprite);
  // The robot library's handle comes from the host module, not from the context as the blit
  // library's does.
  auto robotHandle = BIND_EXPORT(hostModule, GamesDllGetMyTypeHandle);
  HMODULE robot = robotHandle ? robotHandle() : nullptr;
  robotCentre_ = BIND_EXPORT(robot, RobotDllGetCenterLocation);
  if (profile_.eventFlags) {
    robotLocation_ = BIND_EXPORT(robot, RobotDllGetLocation);
    robotAnchor_ = BIND_EXPORT(robot, RobotDllGetAbsoluteMytypeLoc);
  }
}

void CMapManager::LoadMap(const char* minPath, const char* bitPath, const char* mapPath) {
  // Paths longer than the 259 characters of the file's buffers are cut there.
  auto copy = [](const char* path) { return std::string(path ? path : "").substr(0, 259); };
  // Draw reloads lost tiles from the first two paths, so they are kept beyond this call.
  minPath_ = copy(minPath);
  bitPath_ = copy(bitPath);
  mapPath_ = copy(mapPath);

  ReleaseTiles();
  LoadTileSet();
  // From here until the end `loaded_` is false, so a missing or refused file leaves no map, and
  // nothing of the previous one is drawn.
  ReleaseMap();

  std::vector<BYTE> bytes;
  if (!plat::ReadWholeFile(mapPath_, &bytes)) {
    char text[300];
    std::snprintf(text, sizeof text, "%s : 존재하지 않습니다.", mapPath_.c_str());
    CErrorLog::ShowError(text);
    return;
  }
  if (ParseMapFile(bytes.data(), bytes.size(), &map_) != MapParse::kOk) {
    CErrorLog::ShowError("Tervalune를 위한 mapfile이 아닙니다.");
    return;
  }
  const MapLayerSize main = map_.layerSizes[map_.mainLayer];
  for (const MapLayerSize& size : map_.layerSizes) {
    // A main layer 200 cells wide over a layer of 100 gives 2: that layer scrolls at half speed.
    // The parser has already refused sizes of zero.
    ratioX_.push_back(static_cast<double>(main.width) / size.width);
    ratioY_.push_back(static_cast<double>(main.height) / size.height);
  }
  // Runs parallel to the cells: one state for each, at the same index.
  states_.assign(map_.cells.size(), MapCellState{0, nullptr});
  std::memcpy(header_.tag, kMapTag, sizeof header_.tag);
  header_.reserved = map_.reserved;
  header_.layerCount = static_cast<BYTE>(map_.layers.size());
  // Points into `map_`, so the layer sizes must not be resized while the map is loaded.
  header_.layerSizes = map_.layerSizes.data();
  header_.mainLayer = map_.mainLayer;
  loaded_ = true;
}

void CMapManager::LoadTileSet() {
  CSpriteSet set;
  if (!set.LoadSprite(minPath_, bitPath_)) return;  // the set has shown its own box
  set.SetAnimation("");
  int count = set.GetFrameCount();
  if (count >= profile_.maxTiles) {
    CErrorLog::ShowError("Tile의 개수가 MAX_TILENUM보다 큽니다.");
    // With 1200 tiles and a limit of 1000 the first 1000 load; map values from 1000 up then find
    // no picture in TileFor.
    count = profile_.maxTiles;
  }
  set.ResetAnimation();
  tiles_ = world::LoadFrames(set, "", 0, count, upload_, kUploadVideoMemory);
}

void CMapManager::ReleaseTiles() { world::ReleaseFrames(tiles_, release_); }

void CMapManager::ReleaseMap() {
  loaded_ = false;
  map_ = MapData{};
  ratioX_.clear();
  ratioY_.clear();
  states_.clear();
  // The header goes together with the map, whose layer sizes it points to.
  header_ = MapHeader{};
}

void CMapManager::SetViewRect(const RECT& view) {
  view_ = view;
  halfWidth_ = (view.right - view.left) >> 1;
  halfHeight_ = (view.bottom - view.top) >> 1;
}

MapInfo CMapManager::GetMapInfo() {
  if (!loaded_) return MapInfo{};
  return MapInfo{&header_, map_.cells.data(), states_.data()};
}

void CMapManager::OnFrame(const BYTE* frame) {
  // The length test comes before the reads of bytes 3 and 4 below.
  if (!frame || frame[frame::kLengthAt] < 6 || frame[frame::kIdAt] != kMsgMapObjectState) return;
  const BYTE number = frame[3];
  if (number < kObjectCount) objectStates_[number] = frame[4];
}

POINT CMapManager::RobotCentre() const {
  // Without a robot the view keeps the map's top-left corner.
  POINT centre{halfWidth_, halfHeight_};
  if (robotCentre_) robotCentre_(&centre);
  return centre;
}

// Finds the picture of a tile value: 0 is an empty cell, 10000 to 10499 name an animated group,
// others are picture indexes. Null means draw nothing.
SpriteRecord* CMapManager::TileFor(std::uint16_t value) {
  std::uint32_t picture = value;
  if (IsGroupId(value)) {
    if (map_.groups.empty()) return nullptr;
    // An id that no group has finds index 0 and so shows the first group.
    const TileGroup& group = map_.groups[static_cast<std::size_t>(map_.groupIndex[value - kFirstGroupId])];
    // Groups of equal length run in step: with three frames, step 7 shows frame 1.
    picture = group.frames[g_step % group.frames.size()];
  }
  // Tested after the group lookup, so a group's frame is held to the same range as a plain tile.
  if (picture == 0 || picture >= tiles_.size()) return nullptr;
  return &tiles_[picture];
}

void CMapManager::DrawLayer(int layer, Scroll scroll, bool ground) {
  const MapLayerSize size = map_.layerSizes[static_cast<std::size_t>(layer)];
  const std::vector<std::uint16_t>& tiles = map_.layers[static_cast<std::size_t>(layer)].tiles;
  // The shift rounds down for negative scrolls too: -10 gives column -1, which is skipped, and
  // column 0 lands at x = 10. A division would round toward zero.
  const int firstColumn = scroll.x >> 5;
  const int firstRow = scroll.y >> 5;
  SpriteRecord* mineral = minerals_.empty() ? nullptr : &minerals_[kMineralCycle[g_slowStep % 4]];
  for (int r = 0; r < viewRows_; ++r) {
    const int row = firstRow + r;
    if (row < 0 || row >= size.height) continue;
    for (int c = 0; c < viewColumns_; ++c) {
      const int column = firstColumn + c;
      if (column < 0 || column >= size.width) continue;
      const std::size_t at = static_cast<std::size_t>(row) * size.width + column;
      // With a scroll of 70 the first column is 2 and starts at x = -6, partly off the left edge.
      const int x = column * kCellPixels - scroll.x;
      const int y = row * kCellPixels - scroll.y;
      // The ground's cells are addressed with the ground layer's width; a
      // ground layer larger than the main layer has no cells past its end.
      if (ground && mineral && at < map_.cells.size() && (map_.cells[at].bytes[0] & kCellMineral)) {
        // Drawn before the cell's tile, which therefore lies over the mineral.
        world::DrawAt(*mineral, x, y, print_);
      }
      if (SpriteRecord* tile = TileFor(tiles[at])) world::DrawAt(*tile, x, y, print_);
    }
  }
}

void CMapManager::Draw() {
  // The first tile speaks for the whole set: if its surface is lost, all tiles are loaded again.
  if (!tiles_.empty() && isLost_ && isLost_(&tiles_[0])) {
    ReleaseTiles();
    LoadTileSet();
  }
  // Asked once per pass, so that all layers scroll from the same point.
  const POINT centre = RobotCentre();
  AdvanceAnimationClock();
  if (!loaded_ || tiles_.empty()) return;

  const int layerCount = static_cast<int>(map_.layers.size());
  // Without drawEveryUnderLayer just layer 0 lies under the ground, and the main layer's index
  // plays no part in the choice.
  const int lastUnder = profile_.drawEveryUnderLayer ? map_.mainLayer : 1;
  for (int layer = 0; layer < lastUnder && layer < layerCount; ++layer) {
    // A centre of 1000 with a half width of 400 and a ratio of 2 scrolls by 300.
    Scroll scroll{ParallaxScroll(centre.x - halfWidth_, ratioX_[layer]),
                  ParallaxScroll(centre.y - halfHeight_, ratioY_[layer])};
    DrawLayer(layer, scroll, false);
  }
  const int ground = profile_.drawEveryUnderLayer ? map_.mainLayer : kFixedGroundLayer;
  if (ground < layerCount) DrawLayer(ground, Scroll{centre.x - halfWidth_, centre.y - halfHeight_}, true);
  if (profile_.eventFlags) DrawFlags();
}

void CMapManager::DrawFlags() {
  POINT location{0, 0}, anchor{0, 0};
  if (robotLocation_) robotLocation_(&location);
  if (robotAnchor_) robotAnchor_(&anchor);
  // Map position minus screen place turns map pixels into screen pixels: location 2500 and anchor
  // 400 put flag A at x = 76.
  const POINT offset{location.x - anchor.x, location.y - anchor.y};
  // The set may have failed to load or be short, so the frame is tested against each flag's own
  // list.
  if (g_flagFrame < static_cast<int>(flagsA_.size())) {
    world::DrawAt(flagsA_[g_flagFrame], kFlagA.x - offset.x, kFlagA.y - offset.y, print_);
  }
  if (g_flagFrame < static_cast<int>(flagsB_.size())) {
    world::DrawAt(flagsB_[g_flagFrame], kFlagB.x - offset.x, kFlagB.y - offset.y, print_);
  }
  if (flagGate_.IsElapsed()) g_flagFrame = (g_flagFrame + 1) % kFlagFrames;
}

void CMapManager::DrawZoneMoveObject(int x, int y, BYTE frame) {
  if (!loaded_ || frame >= entrance_.size()) return;
  const MapLayerSize main = map_.layerSizes[map_.mainLayer];
  const int cellX = x >> 5;
  const int cellY = y >> 5;
  // Searches 12 x 12 cells around the point, row by row from the top, for a gate cell: x = 1000 is
  // column 31, so columns 25 to 36 are tried.
  for (int row = cellY - 6; row <= cellY + 5; ++row) {
    if (row < 0 || row >= main.height) continue;
    for (int column = cellX - 6; column <= cellX + 5; ++column) {
      if (column < 0 || column >= main.width) continue;
      if (!(map_.cells[static_cast<std::size_t>(row) * main.width + column].bytes[0] & kCellGate)) continue;
      const POINT centre = RobotCentre();
      // The picture starts two cells left of and above the gate cell: a gate in column 30 draws
      // from map pixel 896.
      world::DrawAt(entrance_[frame], (column - 2) * kCellPixels - (centre.x - halfWidth_),
                    (row - 2) * kCellPixels - (centre.y - halfHeight_), print_);
      // The first gate cell ends the search, so a gate of several cells gets one picture.
      return;
    }
  }
}

}  // namespace terrain
