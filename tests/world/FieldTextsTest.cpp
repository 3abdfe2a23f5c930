// What the field writes straight onto the map, over the sample beginner
// zone: the beginner notice in its box and the coordinates line, each in
// the colours the hosts draw them with, and the help page of the in-game
// message box. Golden pictures hold that they read over the ground.
#include "BuildPaths.h"
#include "GoldenImage.h"
#include "PromptDll/PromptEntries.h"
#include "TerrainDll/TerrainEntries.h"
#include "WorldFixture.h"

namespace world_test {
namespace {

class FieldTextsTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    fs::create_directory_symlink(fs::path(build_paths::kGameDir) / "map", root_ / "map");
    // The beginner zone's start cell, (104, 143), in the middle of the screen.
    PlaceRobot({400, 300}, {104 * 32, 143 * 32});
    map_ = plat::LoadLibrary(".\\Dlls\\MissionPlugins_Solo2\\MissionSolo2_TerrainDll.dll");
    ASSERT_NE(map_, nullptr);
    BIND_EXPORT(map_, MapMDllInitialize)(&context_, standIn_);
    BIND_EXPORT(map_, MapMDllLoadMap)(".\\map\\A0000.min", ".\\map\\A0000.bit", ".\\map\\beginner.map");
    BIND_EXPORT(map_, MapMDllSetViewRect)(&context_.viewRect);
    ASSERT_TRUE(boxes_.empty());
  }
  void TearDown() override {
    if (prompt_) {
      BIND_EXPORT(prompt_, PromptDllDestroy)();
      plat::FreeLibrary(prompt_);
    }
    if (map_) {
      BIND_EXPORT(map_, MapMDllDestroy)();
      plat::FreeLibrary(map_);
    }
    WorldTest::TearDown();
  }
  // The part `part` of the frame presented after `draw` ran over the map.
  template <class Draw>
  golden::RgbImage Shown(RECT part, Draw draw) {
    BIND_EXPORT(blit_, BlitDllClearPreviousAll)();
    BIND_EXPORT(map_, MapMDllDrawMap)();
    draw();
    BIND_EXPORT(blit_, BlitDllCurrentPrintAll)();
    auto last = BIND_EXPORT(blit_, BlitDllTestLastFrame);
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(last(nullptr, 0, &width, &height)));
    last(pixels.data(), static_cast<int>(pixels.size()), &width, &height);
    return golden::Crop(pixels, width, part.left, part.top, part.right, part.bottom);
  }

  HMODULE map_ = nullptr;
  HMODULE prompt_ = nullptr;
};

// The beginner notice at 800 x 600 (its box (260, 30, 540, 200), the text 20
// pixels inside) and the coordinates at (width - 165, 0).
TEST_F(FieldTextsTest, TheNoticeAndTheCoordinatesReadOverTheField) {
  const golden::RgbImage shown = Shown(RECT{250, 0, 800, 210}, [&] {
    BIND_EXPORT(blit_, BlitDllDrawRect)(RECT{260, 30, 540, 200}, 0xC0C0C0, 0);
    BIND_EXPORT(blit_, BlitDllDrawTextEx)
    (RECT{280, 50, 520, 180},
     "이존은 초보자가 테르발루네를 \n익히기 위한 존입니다. \n\n따라서 사용자 간에 공격을 금지하고 "
     "\n있습니다. "
     "\n\n몹을 사냥하고 미네랄을 채취하면서 \n테르발루네의 기능을 익히시기바랍니다.",
     0xC0DCC0, 2, 0, 0);
    BIND_EXPORT(blit_, BlitDllDrawText)(800 - 165, 0, "[104,143]", 0xFA00, 1, 0);
  });
  golden::ExpectMatchesGolden(shown, build_paths::kGoldenDir, "field_notice.png");
}

// The help page (F1) as the in-game message box draws it, with the palette
// effect over the battle.
TEST_F(FieldTextsTest, TheHelpPageReadsOverTheField) {
  prompt_ = plat::LoadLibrary(".\\Dlls\\GamePlugins\\PromptDll.dll");
  ASSERT_NE(prompt_, nullptr);
  BIND_EXPORT(prompt_, PromptDllInitiailize)(&context_, nullptr, standIn_);
  context_.dialogKind = kPromptHelp;
  context_.dialogActive = 1;
  const golden::RgbImage shown = Shown(RECT{100, 100, 700, 500}, [&] {
    BIND_EXPORT(prompt_, PromptDllDraw)
    (0);
  });
  golden::ExpectMatchesGolden(shown, build_paths::kGoldenDir, "field_help.png");
}

}  // namespace
}  // namespace world_test
