// The cursor plug-in through its real entries: its two looks, the caller's
// picture in its place and the hot spot that picture leaves behind.
#include "PointerDll/PointerEntries.h"
#include "WorldFixture.h"

namespace world_test {
namespace {

class CursorTest : public WorldTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    cursor_ = plat::LoadLibrary(GetParam());
    ASSERT_NE(cursor_, nullptr);
    ClearLog();
    BIND_EXPORT(cursor_, PointerDllInitiailize)(&context_, nullptr, standIn_);
    // Target cross first, then the four button frames.
    const std::vector<int> surfaces = Uploads();
    ASSERT_EQ(surfaces.size(), 5u);
    target_ = surfaces[0];
    button_.assign(surfaces.begin() + 1, surfaces.end());
    draw_ = BIND_EXPORT(cursor_, PointerDllDraw);
    setKind_ = BIND_EXPORT(cursor_, PointerDllSetCursorKind);
    plat::test::InjectMouseMove(200, 150);
  }
  void TearDown() override {
    BIND_EXPORT(cursor_, PointerDllDestroy)();
    plat::FreeLibrary(cursor_);
    WorldTest::TearDown();
  }
  Draw DrawOnce() {
    ClearLog();
    draw_();
    const std::vector<Draw> draws = Draws();
    EXPECT_EQ(draws.size(), 1u);
    return draws.empty() ? Draw{} : draws[0];
  }

  HMODULE cursor_ = nullptr;
  PointerDllDrawFn draw_ = nullptr;
  PointerDllSetCursorKindFn setKind_ = nullptr;
  int target_ = 0;
  std::vector<int> button_;
};

// The sample cross is 31 x 31 (hot spot 15, 15), the button frames 24 x 24 (12, 12).
TEST_P(CursorTest, TargetCrossIsCentredOnTheMouse) {
  EXPECT_EQ(DrawOnce(), (Draw{target_, 185, 135}));
  setKind_(3);
  EXPECT_EQ(DrawOnce(), (Draw{target_, 185, 135}));
  setKind_(7);  // an unknown kind keeps the look
  EXPECT_EQ(DrawOnce(), (Draw{target_, 185, 135}));
}

TEST_P(CursorTest, ButtonCursorShowsItsFourFramesInTurn) {
  setKind_(2);
  std::vector<int> shown;
  for (int i = 0; i < 5; ++i) {
    const Draw d = DrawOnce();
    EXPECT_EQ(d.x, 188);
    shown.push_back(d.surface);
    plat::test::AdvanceClock(101);
  }
  const int first = static_cast<int>(std::find(button_.begin(), button_.end(), shown[0]) - button_.begin());
  ASSERT_LT(first, 4);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(shown[i], button_[(first + i) % 4]) << i;
}

TEST_P(CursorTest, CustomPictureIsDrawnOnceAndLeavesItsHotSpot) {
  SpriteRecord dragged;
  const DWORD header[10] = {40, 40, 20, 1u | (16u << 16)};
  dragged.Init("", header, nullptr);
  dragged.SetSurface(target_);  // any live surface
  BIND_EXPORT(cursor_, PointerDllSetCurstomCursor)(&dragged, 1);
  EXPECT_EQ(DrawOnce(), (Draw{target_, 200, 150}));
  // The next frame is the cross again, with the corner hot spot.
  EXPECT_EQ(DrawOnce(), (Draw{target_, 200, 150}));
  BIND_EXPORT(cursor_, PointerDllSetCurstomCursor)(&dragged, 2);
  EXPECT_EQ(DrawOnce(), (Draw{target_, 180, 140}));
  // Switching the kind away and back restores the cross's own hot spot.
  setKind_(2);
  setKind_(1);
  EXPECT_EQ(DrawOnce(), (Draw{target_, 185, 135}));
}

TEST_P(CursorTest, SecondInitialisationIsReportedAndAMapThatFailedIsAccepted) {
  BIND_EXPORT(cursor_, PointerDllSetMapInfo)(nullptr, nullptr, nullptr);
  BIND_EXPORT(cursor_, PointerDllInitiailize)(&context_, nullptr, standIn_);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], "PointerDll이 Release되지 않았습니다");
  EXPECT_EQ(DrawOnce().x, 185);
}

INSTANTIATE_TEST_SUITE_P(Builds, CursorTest,
                         ::testing::Values(".\\Dlls\\GamePlugins\\PointerDll.dll",
                                           ".\\Dlls\\MissionPlugins_Solo1\\MissionSolo1_PointerDll.dll"));

}  // namespace
}  // namespace world_test
