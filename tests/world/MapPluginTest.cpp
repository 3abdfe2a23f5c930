// The map plug-in's builds through their real entries: loading, the drawing
// passes, animation, the zone-entrance object, MapInfo and damaged input.
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "BuildPaths.h"
#include "MapFile.h"
#include "TerrainDll/TerrainEntries.h"
#include "WorldFixture.h"

namespace world_test {
namespace {

constexpr const char* kPrimary = ".\\Dlls\\MissionPlugins_Solo1\\MissionSolo1_TerrainDll.dll";
constexpr const char* kBase = ".\\Dlls\\GamePlugins\\TerrainDll.dll";
constexpr const char* kSolo2 = ".\\Dlls\\MissionPlugins_Solo2\\MissionSolo2_TerrainDll.dll";
constexpr const char* kPrivateCombat = ".\\Dlls\\GamePlugins\\Eve_Priv_Combat_TerrainDll.dll";
constexpr const char* kAugust15 = ".\\Dlls\\GamePlugins\\Eve8_15TerrainDll.dll";

constexpr const char* kMin = ".\\map\\T.min";
constexpr const char* kBit = ".\\map\\T.bit";
constexpr const char* kMap = ".\\map\\T.map";

struct MapEntries {
  MapMDllInitializeFn initialize;
  MapMDllLoadMapFn load;
  MapMDllSetViewRectFn setView;
  MapMDllDrawMapFn draw;
  MapMDllDrawZoneMoveObjectAniFn drawEntrance;
  MapMDllGetMapInfoFn getInfo;
  MapMDllSCProtocolFn protocol;
  MapMDllDestroyFn destroy;
};

class MapPluginTest : public WorldTest {
 protected:
  void TearDown() override {
    if (map_) {
      entries_.destroy();
      plat::FreeLibrary(map_);
    }
    WorldTest::TearDown();
  }

  // Loads a build (fresh: its animation clock starts at 0), initialises it
  // and loads the test map; `tiles` is then the surfaces of its tile records.
  void Start(const char* build, const terrain::MapData& map, int tileCount = 8) {
    WriteTileSet("T", tileCount);
    WriteMap("T", map);
    map_ = plat::LoadLibrary(build);
    ASSERT_NE(map_, nullptr) << build;
    entries_ = {BIND_EXPORT(map_, MapMDllInitialize),
                BIND_EXPORT(map_, MapMDllLoadMap),
                BIND_EXPORT(map_, MapMDllSetViewRect),
                BIND_EXPORT(map_, MapMDllDrawMap),
                BIND_EXPORT(map_, MapMDllDrawZoneMoveObjectAni),
                BIND_EXPORT(map_, MapMDllGetMapInfo),
                BIND_EXPORT(map_, MapMDllSCProtocol),
                BIND_EXPORT(map_, MapMDllDestroy)};
    entries_.initialize(&context_, standIn_);
    ClearLog();
    entries_.load(kMin, kBit, kMap);
    tiles_ = Uploads();
    entries_.setView(&context_.viewRect);
    ClearLog();
  }

  std::vector<Draw> DrawFrame() {
    ClearLog();
    entries_.draw();
    return Draws();
  }
  Draw Tile(int picture, int x, int y) const { return Draw{tiles_[picture], x, y}; }

  MapInfo Info() {
    MapInfo info;
    entries_.getInfo(&info.header, &info.cells, &info.states);
    return info;
  }

  HMODULE map_ = nullptr;
  MapEntries entries_{};
  std::vector<int> tiles_;
};

// Three layers: a half-size backdrop (tile 1 at cell (1, 0)), a middle layer
// (tile 2 everywhere) and the ground (tile 3 at (0, 0), tile 4 at (2, 1)).
terrain::MapData ThreeLayers() {
  terrain::MapData map = EmptyMap({{10, 10}, {20, 20}, {20, 20}}, 2);
  SetTile(map, 0, 1, 0, 1);
  map.layers[1].tiles.assign(400, 2);
  SetTile(map, 2, 0, 0, 3);
  SetTile(map, 2, 2, 1, 4);
  return map;
}

TEST_F(MapPluginTest, PrimaryDrawsTheBackdropWithParallaxAndLayerTwoAsGround) {
  Start(kPrimary, ThreeLayers());
  PlaceRobot({400, 300});  // the view's half size: scroll (0, 0)
  EXPECT_EQ(DrawFrame(), (std::vector<Draw>{Tile(1, 32, 0), Tile(3, 0, 0), Tile(4, 64, 32)}));

  // Moving 48 pixels scrolls the ground by 48 (cell (0, 0) leaves the view)
  // and the half-size backdrop by 24.
  PlaceRobot({448, 348});
  EXPECT_EQ(DrawFrame(), (std::vector<Draw>{Tile(1, 8, -24), Tile(4, 16, -16)}));
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(MapPluginTest, PrimaryGroundIsLayerTwoWhateverTheMainLayer) {
  // Layer 2 is larger than the main layer 0: its far cells have no attributes.
  terrain::MapData map = EmptyMap({{4, 4}, {4, 4}, {30, 30}}, 0);
  SetTile(map, 2, 20, 15, 5);
  map.cells[15].bytes[0] = kCellMineral;
  Start(kPrimary, map);
  PlaceRobot({400 + 320, 300 + 320});
  EXPECT_EQ(DrawFrame(), (std::vector<Draw>{Tile(5, 20 * 32 - 320, 15 * 32 - 320)}));

  // Without a layer 2 only the backdrop pass is drawn.
  terrain::MapData one = EmptyMap({{4, 4}}, 0);
  SetTile(one, 0, 1, 1, 3);
  WriteMap("T", one);
  ClearLog();
  entries_.load(kMin, kBit, kMap);
  tiles_ = Uploads();
  PlaceRobot({400, 300});
  EXPECT_EQ(DrawFrame(), (std::vector<Draw>{Tile(3, 32, 32)}));
}

TEST_F(MapPluginTest, BaseBuildDrawsAsThePrimary) {
  Start(kBase, ThreeLayers());
  EXPECT_EQ(DrawFrame(), (std::vector<Draw>{Tile(1, 32, 0), Tile(3, 0, 0), Tile(4, 64, 32)}));
}

TEST_F(MapPluginTest, OtherBuildsDrawEveryLayerUpToTheMainOne) {
  terrain::MapData mainOne = EmptyMap({{10, 10}, {20, 20}, {20, 20}}, 1);
  SetTile(mainOne, 0, 1, 0, 1);
  SetTile(mainOne, 1, 0, 0, 3);
  SetTile(mainOne, 2, 0, 0, 5);  // above the main layer: never drawn
  terrain::MapData mainZero = EmptyMap({{20, 20}, {20, 20}}, 0);
  SetTile(mainZero, 0, 2, 0, 6);
  SetTile(mainZero, 1, 0, 0, 5);
  for (const char* build : {kSolo2, kPrivateCombat, kAugust15}) {
    SCOPED_TRACE(build);
    // The August-15 build draws its two flags after the map.
    const std::size_t flags = build == kAugust15 ? 2 : 0;
    Start(build, mainOne);
    std::vector<Draw> draws = DrawFrame();
    ASSERT_EQ(draws.size(), 2 + flags);
    draws.resize(2);
    EXPECT_EQ(draws, (std::vector<Draw>{Tile(1, 32, 0), Tile(3, 0, 0)}));
    WriteMap("Z", mainZero);
    ClearLog();
    entries_.load(kMin, kBit, ".\\map\\Z.map");
    tiles_ = Uploads();
    draws = DrawFrame();
    ASSERT_EQ(draws.size(), 1 + flags);
    EXPECT_EQ(draws[0], Tile(6, 64, 0));
    entries_.destroy();
    plat::FreeLibrary(map_);
    map_ = nullptr;
  }
}

TEST_F(MapPluginTest, TileGroupsAdvanceOncePerDrawAfterMoreThan100Ms) {
  terrain::MapData map = EmptyMap({{4, 4}, {4, 4}, {4, 4}}, 2);
  SetTile(map, 2, 0, 0, 10000);
  SetTile(map, 2, 1, 0, 10007);  // no group has this id: the first group's frames
  map.groups = {{10000, {1, 2, 3}}, {10001, {7}}};
  map.groupIndex.fill(0);
  Start(kPrimary, map);
  PlaceRobot({400, 300});
  // The first draw takes the first step: frame 1 of 3.
  EXPECT_EQ(DrawFrame(), (std::vector<Draw>{Tile(2, 0, 0), Tile(2, 32, 0)}));
  plat::test::AdvanceClock(100);
  EXPECT_EQ(DrawFrame()[0], Tile(2, 0, 0));
  plat::test::AdvanceClock(1);
  EXPECT_EQ(DrawFrame()[0], Tile(3, 0, 0));
  plat::test::AdvanceClock(1000);  // a slow frame still takes one step
  EXPECT_EQ(DrawFrame()[0], Tile(1, 0, 0));
}

TEST_F(MapPluginTest, AMapLoadedAgainStartsItsAnimationClockAfresh) {
  terrain::MapData map = EmptyMap({{4, 4}, {4, 4}, {4, 4}}, 2);
  SetTile(map, 2, 0, 0, 10000);
  map.groups = {{10000, {1, 2, 3}}};
  Start(kPrimary, map);
  DrawFrame();
  plat::test::AdvanceClock(101);
  EXPECT_EQ(DrawFrame()[0], Tile(3, 0, 0));  // step 2
  entries_.destroy();
  plat::FreeLibrary(map_);
  // The library is unmapped: loaded again, its clock starts at step 0.
  Start(kPrimary, map);
  EXPECT_EQ(DrawFrame()[0], Tile(2, 0, 0));  // step 1
}

TEST_F(MapPluginTest, MineralsCycleUnderTheirTileEveryFourSteps) {
  terrain::MapData map = EmptyMap({{4, 4}, {4, 4}, {4, 4}}, 2);
  map.cells[1].bytes[0] = kCellMineral;  // cell (1, 0), no tile
  Start(kPrimary, map);
  std::vector<int> pictures;
  for (int step = 1; step <= 16; ++step) {
    const std::vector<Draw> draws = DrawFrame();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].x, 32);
    pictures.push_back(draws[0].surface);
    plat::test::AdvanceClock(101);
  }
  // Steps 1-3, 4-7, 8-11, 12-15, 16: pictures 4, 5, 6, 5, 4 of the mineral set.
  EXPECT_EQ(pictures[0], pictures[2]);
  EXPECT_NE(pictures[2], pictures[3]);
  EXPECT_EQ(pictures[3], pictures[6]);
  EXPECT_NE(pictures[6], pictures[7]);
  EXPECT_EQ(pictures[3], pictures[11]);
  EXPECT_EQ(pictures[0], pictures[15]);
}

TEST_F(MapPluginTest, TileSetLimitDependsOnTheBuild) {
  const struct {
    const char* build;
    int pictures;
    bool box;
    std::size_t loaded;
  } cases[] = {
      {kPrimary, 999, false, 999},
      {kPrimary, 1000, true, 1000},
      {kPrivateCombat, 1200, false, 1200},
      {kAugust15, 1500, true, 1500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.build) + " " + std::to_string(c.pictures));
    boxes_.clear();
    Start(c.build, EmptyMap({{4, 4}}, 0), c.pictures);
    EXPECT_EQ(tiles_.size(), c.loaded);
    EXPECT_EQ(boxes_.size(), c.box ? 1u : 0u);
    if (c.box) {
      EXPECT_EQ(boxes_[0], "Tile의 개수가 MAX_TILENUM보다 큽니다.");
    }
    entries_.destroy();
    plat::FreeLibrary(map_);
    map_ = nullptr;
  }
}

TEST_F(MapPluginTest, MapInfoHandsOutTheFileAndZeroedCellStates) {
  terrain::MapData map = EmptyMap({{6, 5}, {12, 10}, {12, 10}}, 1);
  map.reserved = 7;
  map.cells[13] = MapCell{{0xC8, 0x31, 0x40, 0, 2, 3}};
  Start(kPrimary, map);
  MapInfo info = Info();
  ASSERT_NE(info.header, nullptr);
  EXPECT_STREQ(info.header->tag, "NuroMap");
  EXPECT_EQ(info.header->reserved, 7);
  EXPECT_EQ(info.header->layerCount, 3);
  EXPECT_EQ(info.header->mainLayer, 1);
  EXPECT_EQ(info.header->MainSize().width, 12);
  EXPECT_EQ(info.header->MainSize().height, 10);
  EXPECT_EQ(std::vector<BYTE>(info.cells[13].bytes, info.cells[13].bytes + 6),
            (std::vector<BYTE>{0xC8, 0x31, 0x40, 0, 2, 3}));
  MapCellNode node{42, nullptr};
  info.states[5].first = &node;  // a component lists an object

  entries_.load(kMin, kBit, kMap);  // the same map again
  info = Info();
  for (int i = 0; i < 120; ++i) ASSERT_EQ(info.states[i].first, nullptr) << i;
}

TEST_F(MapPluginTest, UnreadableMapsAreReportedAndLeaveNoMapInfo) {
  std::string valid;
  {
    const auto bytes = terrain::WriteMapFile(ThreeLayers());
    valid.assign(bytes.begin(), bytes.end());
  }
  const struct {
    const char* name;
    std::string bytes;  // empty: no file
    const char* box;
  } cases[] = {
      {"missing", "", ".\\map\\X.map : 존재하지 않습니다."},
      {"wrong tag", "NotAMap" + std::string(40, '\0'), "Tervalune를 위한 mapfile이 아닙니다."},
      {"short", valid.substr(0, valid.size() / 2), "Tervalune를 위한 mapfile이 아닙니다."},
  };
  Start(kPrimary, ThreeLayers());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(root_ / "map/X.map");
    if (!c.bytes.empty()) Write("map/X.map", c.bytes);
    boxes_.clear();
    entries_.load(kMin, kBit, ".\\map\\X.map");
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0], c.box);
    const MapInfo info = Info();
    EXPECT_EQ(info.header, nullptr);
    EXPECT_EQ(info.cells, nullptr);
    EXPECT_EQ(info.states, nullptr);
    // The game goes on: frames draw nothing of the map.
    EXPECT_TRUE(DrawFrame().empty());
    entries_.drawEntrance(400, 300, 0);
  }
}

// Values past the build's tile records (and past the pictures the tile set
// has) load with the map and draw nothing; the rest of the map draws.
TEST_F(MapPluginTest, TilesBeyondTheTileCountAreSkipped) {
  terrain::MapData map = EmptyMap({{8, 8}, {8, 8}, {8, 8}}, 2);
  SetTile(map, 2, 0, 0, 3);
  SetTile(map, 2, 1, 0, 8);  // one past this tile set's eight pictures
  SetTile(map, 2, 2, 0, 1000);
  SetTile(map, 2, 3, 0, 9999);
  SetTile(map, 2, 4, 0, 10500);
  SetTile(map, 2, 5, 0, 10001);  // a group whose only frame names no picture
  SetTile(map, 2, 6, 0, 10000);
  map.groups = {{10000, {4}}, {10001, {1200}}};
  for (const char* build : {kPrimary, kBase, kPrivateCombat}) {
    SCOPED_TRACE(build);
    boxes_.clear();
    Start(build, map);
    EXPECT_TRUE(boxes_.empty());
    EXPECT_NE(Info().header, nullptr);
    EXPECT_EQ(DrawFrame(), (std::vector<Draw>{Tile(3, 0, 0), Tile(4, 6 * 32, 0)}));
    entries_.destroy();
    plat::FreeLibrary(map_);
    map_ = nullptr;
  }
}

TEST_F(MapPluginTest, ZoneEntranceIsDrawnAtTheFirstGateNearTheRobot) {
  terrain::MapData map = EmptyMap({{40, 40}, {40, 40}, {40, 40}}, 2);
  map.cells[12 * 40 + 15].bytes[0] = kCellRule | kCellGate;  // gate at column 15, row 12
  Start(kPrimary, map);
  PlaceRobot({400 + 320, 300 + 320});  // scroll (320, 320)
  std::vector<int> frames;
  for (int frame = 0; frame <= 14; ++frame) {
    ClearLog();
    entries_.drawEntrance(16 * 32, 10 * 32, static_cast<BYTE>(frame));  // the robot at cell (16, 10)
    const std::vector<Draw> draws = Draws();
    if (frame == 14) {
      EXPECT_TRUE(draws.empty());
      break;
    }
    ASSERT_EQ(draws.size(), 1u) << frame;
    EXPECT_EQ(draws[0].x, (15 - 2) * 32 - 320);
    EXPECT_EQ(draws[0].y, (12 - 2) * 32 - 320);
    frames.push_back(draws[0].surface);
  }
  EXPECT_EQ(std::set<int>(frames.begin(), frames.end()).size(), 14u);

  // Seven columns to the left of the robot's cell is outside the window.
  ClearLog();
  entries_.drawEntrance(22 * 32, 12 * 32, 0);
  EXPECT_TRUE(Draws().empty());
}

TEST_F(MapPluginTest, LostTilesAreUploadedAgainAtTheNextDraw) {
  Start(kPrimary, ThreeLayers());
  BIND_EXPORT(blit_, BlitDllTestLoseSurfaces)();
  ClearLog();
  entries_.draw();
  EXPECT_EQ(Calls("BlitDllReleaseSprite").size(), 8u);
  EXPECT_EQ(Uploads().size(), 8u);
  EXPECT_EQ(Draws().size(), 3u);
}

TEST_F(MapPluginTest, SecondInitialisationReleasesTheFirstManager) {
  Start(kPrimary, ThreeLayers());
  entries_.initialize(&context_, standIn_);
  // The tile set and the 21 pictures of the first manager are released.
  EXPECT_EQ(Calls("BlitDllReleaseSprite").size(), 8u + 21u);
  EXPECT_EQ(Info().header, nullptr);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(MapPluginTest, ObjectStateFramesAreCheckedBeforeUse) {
  Start(kPrimary, ThreeLayers());
  // Exactly sized frames: a short one, an unknown id, a number past 15, a valid one.
  const std::vector<std::vector<BYTE>> frames = {
      {0xF1, 0x03, 0x20},
      {0xF1, 0x06, 0x21, 0x03, 0x07, 0xF2},
      {0xF1, 0x06, 0x20, 0x10, 0x07, 0xF2},
      {0xF1, 0x06, 0x20, 0x03, 0x07, 0xF2},
  };
  for (const auto& frame : frames) entries_.protocol(frame.data());
  EXPECT_EQ(DrawFrame().size(), 3u);  // no change to the drawing
}

TEST_F(MapPluginTest, August15DrawsBothFlagsAndAdvancesThemEvery200Ms) {
  Start(kAugust15, EmptyMap({{4, 4}}, 0));
  PlaceRobot({400, 300}, {1000, 2000}, {376, 276});  // offset (624, 1724)
  const std::vector<Draw> first = DrawFrame();
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].x, 2176 - 624);
  EXPECT_EQ(first[0].y, 7520 - 1724);
  EXPECT_EQ(first[1].x, 7936 - 624);
  EXPECT_EQ(first[1].y, 2080 - 1724);
  plat::test::AdvanceClock(150);
  EXPECT_EQ(DrawFrame()[0].surface, first[0].surface);
  plat::test::AdvanceClock(60);
  EXPECT_EQ(DrawFrame()[0].surface, first[0].surface);  // the gate fired at the end of that frame
  EXPECT_NE(DrawFrame()[0].surface, first[0].surface);
}

// The sample match arena: the match hosts' seven start cells are open
// floor, and their gateway cell is the pad that leaves the match.
TEST(SampleMatchArena, StartCellsAreOpenFloorAndTheGatewayLeaves) {
  std::ifstream in(std::filesystem::path(build_paths::kGameDir) / "map" / "Match.map", std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  terrain::MapData map;
  ASSERT_EQ(terrain::ParseMapFile(bytes.data(), bytes.size(), &map), terrain::MapParse::kOk);
  const MapLayerSize size = map.layerSizes.at(map.mainLayer);
  auto flags = [&](int x, int y) {
    EXPECT_LT(x, size.width);
    EXPECT_LT(y, size.height);
    return map.cells.at(static_cast<std::size_t>(y * size.width + x)).bytes[0];
  };
  const POINT starts[] = {{79, 120}, {109, 98}, {158, 121}, {142, 176}, {120, 176}, {99, 177}};
  for (const POINT& c : starts) {
    EXPECT_EQ(flags(c.x, c.y) & (kCellSolid | kCellGate), 0) << c.x << "," << c.y;
    EXPECT_NE(flags(c.x, c.y) & kCellRule, 0) << c.x << "," << c.y;
  }
  EXPECT_EQ(flags(105, 142) & (kCellSolid | kCellGate), kCellGate);
}

}  // namespace
}  // namespace world_test
