// Pictures and layout: every panel where the screen size puts it, and a
// missing sheet that leaves its panel out while the rest goes on.
#include <algorithm>

#include "HudViewFixture.h"

namespace hudview_test {
namespace {

struct ScreenSize {
  int width, height;
  int masterX;  // the operator message box's x
};

class HudLayoutSizes : public HudViewTest, public ::testing::WithParamInterface<ScreenSize> {};

TEST_P(HudLayoutSizes, EveryPanelSitsWhereTheScreenSizePutsIt) {
  const auto [W, H, masterX] = GetParam();
  StartView(W, H);
  ASSERT_FALSE(HasFatalFailure());
  Frame();
  hudview::HudPictures& p = Pictures();
  EXPECT_TRUE(Drawn(p.mainRadar, W - 117, 0));
  EXPECT_TRUE(Drawn(p.radarButton, W - 81, 87));
  EXPECT_TRUE(Drawn(p.commonUserState, 0, H - 341));
  EXPECT_TRUE(Drawn(p.userState, 6, H - 212));
  EXPECT_TRUE(Drawn(p.mineralIcon, W - 86, H - 47));
  EXPECT_TRUE(Drawn(p.moneyIcon, W - 86, H - 28));
  EXPECT_TRUE(Drawn(p.digits[0], W - 66, H - 43));  // minerals 0
  EXPECT_TRUE(Drawn(p.digits[0], W - 66, H - 24));  // money 0
  // The collapsed detail panel shows its 7-pixel tab at the left edge.
  const int dw = p.detailUserState.width, dh = p.detailUserState.height;
  EXPECT_THAT(CopiesFrom(p.detailUserState),
              ::testing::Contains(std::to_string(0) + "," + std::to_string(H - 206) + ",7," +
                                  std::to_string(H - 206 + dh) + "," + std::to_string(dw - 6) + ",0," +
                                  std::to_string(dw) + "," + std::to_string(dh) + ",0x1008000"));

  const hudview::HudLayout& l = view_->Layout();
  EXPECT_EQ(l.radarScreen.left, W - 95);
  EXPECT_EQ(l.radarScreen.top, 10);
  EXPECT_EQ(l.itemBox.x, W - 81);
  EXPECT_EQ(l.itemBox.y, 101);
  // The cells are placed from a point 10 pixels right of the strip's.
  EXPECT_EQ(l.itemCells[0].left - l.itemCellsRelative[0].left, W - 71);
  EXPECT_EQ(l.chatListBox.left, 168);
  EXPECT_EQ(l.chatListBox.top, H - 117);
  EXPECT_EQ(l.masterBox.x, masterX);
  // Hover and click rectangles differ on purpose.
  EXPECT_EQ(l.rightHover.bottom, 366);
  EXPECT_EQ(l.rightClick.left, W - 120);
  EXPECT_EQ(l.stateHover.top, H - 208);
  EXPECT_EQ(l.stateClick.top, H - 211);
}

INSTANTIATE_TEST_SUITE_P(ThreeSizes, HudLayoutSizes,
                         ::testing::Values(ScreenSize{640, 480, 166}, ScreenSize{800, 600, 252},
                                           ScreenSize{1024, 768, 358}));

TEST_F(HudViewTest, AMissingSheetShowsItsBoxAndTheRestGoesOn) {
  LinkPictures();
  fs::remove(root_ / "Picdata/GameData/GameInterface/GameInt_Radar.min");
  StartView();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(std::count_if(boxes_.begin(), boxes_.end(),
                          [](const std::string& b) { return b.find("GameInt_Radar") != std::string::npos; }),
            1);
  EXPECT_EQ(Pictures().mainRadar.surface, 0);
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_TRUE(Drawn(Pictures().userState, 6, 600 - 212));
  for (const Draw& d : Draws()) EXPECT_NE(d.surface, 0);
}

TEST_F(HudViewTest, DrawOrderPutsTheTotalMapUnderAndTheArrowOverThePanels) {
  StartView();
  ASSERT_FALSE(HasFatalFailure());
  view_->ToggleTotalMap();
  Frame();
  std::vector<int> order;
  for (const Draw& d : Draws()) order.push_back(d.surface);
  const auto at = [&order](const SpriteRecord& r) {
    return std::find(order.begin(), order.end(), r.surface) - order.begin();
  };
  hudview::HudPictures& p = Pictures();
  EXPECT_LT(at(p.wholeMap), at(p.mainRadar));
  EXPECT_LT(at(p.mainRadar), at(p.commonUserState));
  EXPECT_LT(at(p.commonUserState), at(p.mineralIcon));
  EXPECT_LT(at(p.mineralIcon), at(p.moneyIcon));
  EXPECT_LT(at(p.moneyIcon), static_cast<long>(order.size()));
  // The arrow (gateway arrow flag on at start) comes after both counters.
  const long arrow = std::find_if(order.begin(), order.end(),
                                  [&p](int s) {
                                    return std::any_of(p.gatewayArrows.begin(), p.gatewayArrows.end(),
                                                       [s](const SpriteRecord& r) { return r.surface == s; });
                                  }) -
                     order.begin();
  EXPECT_LT(at(p.moneyIcon), arrow);
  EXPECT_LT(arrow, static_cast<long>(order.size()));
}

}  // namespace
}  // namespace hudview_test
