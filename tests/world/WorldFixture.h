// A working folder of the test's own with the graphics library recording its
// calls, the sample pictures of the game folder, the test clock, a sink that
// collects message boxes, and a stand-in host and robot; the world components
// are loaded from the game folder through their real exports.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "BlitDll/BlitDll.h"
#include "BuildPaths.h"
#include "MapFile.h"
#include "SpriteSetWriter.h"
#include "TempFolderTest.h"
#include "WorldStandIn.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "tervalune/SharedGameContext.h"

namespace world_test {

namespace fs = std::filesystem;

// One drawing call of the log: the record's surface and its place.
struct Draw {
  int surface, x, y;
  bool operator==(const Draw&) const = default;
};

class WorldTest : public TempFolderTest {
 protected:
  static constexpr DWORD kClockStart = 100000;

  void SetUp() override {
    TempFolderTest::SetUp();
    const fs::path game = build_paths::kGameDir;
    fs::create_directory_symlink(game / "Dlls", root_ / "Dlls");
    fs::create_directory_symlink(game / "Picdata", root_ / "Picdata");
    fs::create_symlink(build_paths::kWorldStandIn, root_ / "WorldStandIn.so");
    plat::test::UseManualClock(kClockStart);
    plat::test::SetMessageBoxSink([this](const plat::test::MessageBoxRecord& box) {
      boxes_.push_back(box.text);
      return IDOK;
    });
    blit_ = plat::LoadLibrary(".\\Dlls\\BlitDll.dll");
    ASSERT_NE(blit_, nullptr);
    standIn_ = plat::LoadLibrary(".\\WorldStandIn.dll");
    ASSERT_NE(standIn_, nullptr);
    StartScreen(800, 600);
    PlaceRobot({400, 300});
  }

  // Subclasses destroy and free their component first.
  void TearDown() override {
    if (standIn_) plat::FreeLibrary(standIn_);
    if (blit_) plat::FreeLibrary(blit_);
    plat::test::SetMessageBoxSink(nullptr);
    plat::test::UseRealClock();
    TempFolderTest::TearDown();
  }

  void StartScreen(int width, int height) {
    context_.hBlitDll = blit_;
    context_.screenWidth = width;
    context_.screenHeight = height;
    context_.viewRect = RECT{0, 0, width, height};
    BIND_EXPORT(blit_, BlitDllInitDirectDraw)(nullptr, 1, nullptr);
    BIND_EXPORT(blit_, BlitDllInitBaseDirect3D)(width, height, context_.viewRect);
    BIND_EXPORT(blit_, BlitDllTestSetRecording)(1);
    ClearLog();
  }

  void PlaceRobot(POINT centre, POINT location = {0, 0}, POINT anchor = {0, 0}) {
    BIND_EXPORT(standIn_, WorldStandInSetup)(standIn_, centre, location, anchor);
  }

  std::string Log() const {
    auto log = BIND_EXPORT(blit_, BlitDllTestCallLog);
    std::string text(static_cast<std::size_t>(log(nullptr, 0)) + 1, '\0');
    log(text.data(), static_cast<int>(text.size()));
    text.resize(text.size() - 1);
    return text;
  }
  void ClearLog() { BIND_EXPORT(blit_, BlitDllTestClearCallLog)(); }

  // The logged calls of `name`, one argument list each.
  std::vector<std::string> Calls(const std::string& name) const {
    std::vector<std::string> calls;
    std::istringstream lines(Log());
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind(name + "(", 0) == 0)
        calls.push_back(line.substr(name.size() + 1, line.size() - name.size() - 2));
    }
    return calls;
  }
  // The records drawn with `name` (default: the plain keyed print), in order.
  std::vector<Draw> Draws(const std::string& name = "BlitDllPreviousPrintSprite") const {
    std::vector<Draw> draws;
    for (const std::string& args : Calls(name)) {
      Draw d{};
      if (std::sscanf(args.c_str(), "%d,%d,%d", &d.surface, &d.x, &d.y) == 3) draws.push_back(d);
    }
    return draws;
  }
  // The surfaces made by the uploads of the log, in order.
  std::vector<int> Uploads() const {
    std::vector<int> surfaces;
    for (const std::string& args : Calls("BlitDllBitToSurfaceGxBmp")) surfaces.push_back(std::stoi(args));
    return surfaces;
  }

  // A tile set of `count` 32 x 32 pictures at .\map\<name>.min/.bit.
  static void WriteTileSet(const std::string& name, int count) {
    std::vector<datamaker::Picture> pictures;
    for (int i = 0; i < count; ++i) {
      datamaker::Picture p(32, 32);
      p.Fill(0, 0, 32, 32, datamaker::Rgb565(8 * (i % 32), 4 * (i % 64), 255 - i % 256));
      pictures.push_back(p);
    }
    datamaker::SpriteSetWriter set;
    set.Add({"", "", 0, std::move(pictures)});
    ASSERT_TRUE(set.Write(".\\map\\" + name));
  }
  void WriteMap(const std::string& name, const terrain::MapData& map) {
    const std::vector<std::uint8_t> bytes = terrain::WriteMapFile(map);
    Write("map/" + name + ".map", std::string(bytes.begin(), bytes.end()));
  }

  HMODULE blit_ = nullptr;
  HMODULE standIn_ = nullptr;
  SharedGameContext context_;
  std::vector<std::string> boxes_;
};

// A map of `sizes` layers (all tiles empty) whose main layer is `mainLayer`.
inline terrain::MapData EmptyMap(std::vector<MapLayerSize> sizes, int mainLayer) {
  terrain::MapData map;
  map.mainLayer = static_cast<BYTE>(mainLayer);
  map.layerSizes = sizes;
  for (const MapLayerSize& size : sizes) {
    terrain::MapLayer layer;
    layer.tiles.assign(static_cast<std::size_t>(size.width) * size.height, 0);
    map.layers.push_back(layer);
  }
  map.cells.assign(map.layers[map.mainLayer].tiles.size(), MapCell{});
  return map;
}

inline void SetTile(terrain::MapData& map, int layer, int x, int y, std::uint16_t value) {
  map.layers[layer].tiles[static_cast<std::size_t>(y) * map.layerSizes[layer].width + x] = value;
}

}  // namespace world_test
