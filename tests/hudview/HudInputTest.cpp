// Mouse and key dispatch: which presses the panels take, the flags they set,
// the keys the view acts on, and the slides of the two panels.
#include "HudViewFixture.h"

namespace hudview_test {
namespace {

// Panels at the bottom are given as H minus an offset: the weapon panel's top, H - 212, is 388
// here.
constexpr int W = 800, H = 600;

struct Press {
  const char* where;
  // State panel mode forced before the press: 0 collapsed, 1 expanded, 2 sliding.
  BYTE stateMode;
  POINT at;
  // The expected result of LButtonDown: 1 when a panel takes the press, 0 when it falls through to
  // the battle.
  std::int32_t taken;
};

class HudPresses : public HudViewTest, public ::testing::WithParamInterface<Press> {};

TEST_P(HudPresses, APressIsTakenOnlyWhereAPanelTakesIt) {
  const Press& press = GetParam();
  StartView(W, H);
  ASSERT_FALSE(HasFatalFailure());
  // Written directly, so no slide has to run first: the hit test is checked against the mode
  // alone.
  view_->statePanelMode_ = press.stateMode;
  Point(press.at.x, press.at.y);
  EXPECT_EQ(view_->LButtonDown(), press.taken) << press.where;
  // The button counts as down even when no panel took the press, as in the battle case.
  EXPECT_EQ(view_->leftDown_, 1);
}

// The same point can change its answer with the mode: (5, 396) is taken when collapsed but not
// when expanded, and (108, 396) when expanded but not while sliding. The weapon slots move with
// their panel, from x = 6 collapsed to x = 108 expanded. Cases are named by index because test
// names cannot hold the spaces in the labels.
INSTANTIATE_TEST_SUITE_P(
    Panels, HudPresses,
    ::testing::Values(Press{"the battle", 0, {400, 300}, 0}, Press{"the open button", 0, {5, H - 204}, 1},
                      Press{"a collapsed weapon slot", 0, {6 + 4, H - 212 + 106}, 1},
                      Press{"the collapsed panel between its slots", 0, {60, H - 100}, 0},
                      Press{"the close button", 1, {108, H - 204}, 1},
                      Press{"the help button", 1, {14, H - 20}, 1},
                      Press{"an expanded weapon slot", 1, {108 + 4, H - 212 + 70}, 1},
                      Press{"the open button's place on the expanded panel", 1, {5, H - 204}, 0},
                      Press{"the close button while the panel slides", 2, {108, H - 204}, 0},
                      Press{"the hidden chat list box's close button", 0, {168 + 352, H - 117 + 8}, 1}),
    [](const ::testing::TestParamInfo<Press>& info) { return "case" + std::to_string(info.index); });

TEST_F(HudViewTest, TheScrollAreaStartsADragThatEveryReleaseEnds) {
  StartView(W, H);
  ASSERT_FALSE(HasFatalFailure());
  // 168 and H - 117 are the chat list box's left and top, which puts the press at (518, 543).
  Point(168 + 350, H - 117 + 60);
  EXPECT_EQ(view_->LButtonDown(), 1);
  EXPECT_EQ(view_->Chat().scrollDrag, 1);
  Point(400, 300);
  // The release is over the battle and is not taken, yet it must still end the drag; otherwise the
  // scroll would stay held with no button down.
  EXPECT_EQ(view_->LButtonUp(), 0);
  EXPECT_EQ(view_->Chat().scrollDrag, 0);
  EXPECT_EQ(view_->leftDown_, 0);
}

TEST_F(HudViewTest, APressOutsideThePanelsThrowsTheHeldItemAndIsTaken) {
  StartView(W, H);
  ASSERT_FALSE(HasFatalFailure());
  view_->Items().held = std::make_unique<ItemRecord>();
  Point(400, 300);
  // The battle point gives 0 with empty hands, as in the table above; the held item alone makes it
  // 1.
  EXPECT_EQ(view_->LButtonDown(), 1);
  EXPECT_FALSE(view_->Items().held);
}

TEST_F(HudViewTest, RightButtonIsTakenOnlyOnTheOpenItemBox) {
  StartView(W, H);
  ASSERT_FALSE(HasFatalFailure());
  const RECT cell = view_->Layout().itemCells[2];
  Point(cell.left + 1, cell.top + 1);
  for (BYTE mode : {0, 2, 3}) {
    view_->rightPanelMode_ = mode;
    // The cast prints the mode as a number; a BYTE would be streamed as a character.
    EXPECT_EQ(view_->RButtonDown(), 0) << int(mode);
    EXPECT_EQ(view_->RButtonUp(), 0) << int(mode);
  }
  view_->rightPanelMode_ = 1;
  view_->Items().scroll = 10;
  EXPECT_EQ(view_->RButtonDown(), 1);
  EXPECT_EQ(view_->RButtonUp(), 1);
  // The selection is an index into the whole box, not the visible cells: scroll 10 plus cell 2
  // gives 12.
  EXPECT_EQ(view_->Items().selected, 12);
}

TEST_F(HudViewTest, KeysToggleTheMapsAndTheHelpPage) {
  StartView(W, H);
  ASSERT_FALSE(HasFatalFailure());
  view_->ChattingKeyDown(9);  // Tab
  EXPECT_EQ(view_->totalMap_, 1);
  view_->ChattingKeyDown(32);  // Space
  // The arrow flag is on at the start, so the first Space turns it off.
  EXPECT_EQ(view_->gatewayArrow_, 0);
  view_->ChattingKeyDown(112);  // F1: help on
  EXPECT_EQ(context_.dialogActive, 1);
  EXPECT_EQ(context_.dialogKind, 2);
  view_->ChattingKeyDown(112);  // F1: off
  EXPECT_EQ(context_.dialogActive, 0);
  // With a different kind of box showing, F1 closes that box and does not switch to the help page.
  context_.dialogActive = 1;  // another box shown: F1 hides it
  context_.dialogKind = 3;
  view_->ChattingKeyDown(112);
  EXPECT_EQ(context_.dialogActive, 0);
}

TEST_F(HudViewTest, KeysWaitWhileTheChatLineIsOpenButAreKeptOnceItHasOpened) {
  StartView(W, H);
  ASSERT_FALSE(HasFatalFailure());
  view_->Chat().chatOpen = 1;
  // In stage 1 the key is dropped entirely: it neither toggles the map nor reaches lastChatKey. In
  // stage 2 it is still not acted on, but it is remembered.
  view_->Chat().openingStage = 1;
  view_->ChattingKeyDown(9);
  EXPECT_EQ(view_->totalMap_, 0);
  EXPECT_EQ(view_->Chat().lastChatKey, 0);
  view_->Chat().openingStage = 2;
  view_->ChattingKeyDown(32);
  EXPECT_EQ(view_->gatewayArrow_, 1);
  EXPECT_EQ(view_->Chat().lastChatKey, 32);
}

TEST_F(HudViewTest, FunctionKeysStartTheSlidesAndWaitWhileAPanelSlides) {
  StartView(W, H);
  ASSERT_FALSE(HasFatalFailure());
  view_->ChattingKeyDown(114);  // F3
  EXPECT_EQ(view_->RightPanelMode(), hudview::kPanelOpening);
  view_->ChattingKeyDown(114);  // nothing while the item box slides
  EXPECT_EQ(view_->RightPanelMode(), hudview::kPanelOpening);
  // The item box is still sliding here, so each panel waits only for its own slide.
  view_->ChattingKeyDown(113);  // F2
  EXPECT_EQ(view_->StatePanelMode(), hudview::kPanelOpening);
  // A generous bound that lets both slides finish; the exact frame counts are checked by the two
  // slide tests below.
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(view_->RightPanelMode(), hudview::kPanelOpen);
  EXPECT_EQ(view_->StatePanelMode(), hudview::kPanelOpen);
  view_->ChattingKeyDown(114);
  view_->ChattingKeyDown(113);
  EXPECT_EQ(view_->RightPanelMode(), hudview::kPanelClosing);
  EXPECT_EQ(view_->StatePanelMode(), hudview::kPanelClosing);
}

TEST_F(HudViewTest, APressAndReleaseOnAPanelButtonStartItsSlide) {
  StartView(W, H);
  ASSERT_FALSE(HasFatalFailure());
  const RECT radar = view_->Layout().radarButtonRectRadar;
  Point(radar.left + 2, radar.top + 2);
  EXPECT_NE(view_->LButtonDown(), 0);
  EXPECT_NE(view_->LButtonUp(), 0);
  EXPECT_EQ(view_->RightPanelMode(), hudview::kPanelOpening);
  Point(5, H - 204);  // the state panel's open button
  EXPECT_NE(view_->LButtonDown(), 0);
  EXPECT_NE(view_->LButtonUp(), 0);
  EXPECT_EQ(view_->StatePanelMode(), hudview::kPanelOpening);
  // The list must match exactly, so each slide plays its sound once and nothing else sounds from
  // the start of the view.
  EXPECT_THAT(std::vector<int>(n_->sounds, n_->sounds + n_->soundCount),
              ::testing::ElementsAre(hudview::kSoundPanelOpen, hudview::kSoundPanelOpen));
}

TEST_F(HudViewTest, TheItemBoxSlidesOpenAndShutInTheStatedFrames) {
  StartView(W, H);
  ASSERT_FALSE(HasFatalFailure());
  const int h = Pictures().itemBox.height;
  // A sheet that failed to load would leave the height at 0 and make the frame counts below
  // meaningless.
  ASSERT_GT(h, 0);
  view_->rightPanelMode_ = hudview::kPanelOpening;
  // The cap of 100 frames turns a slide that never ends into a failed count instead of a hang.
  int frames = 0;
  while (view_->RightPanelMode() != hudview::kPanelOpen && frames < 100) Frame(), ++frames;
  // Opening covers h + 20 pixels at 20 a frame, rounded up. For h = 250 that is 289 / 20 = 14
  // frames.
  EXPECT_EQ(frames, (h + 20 + 19) / 20);
  view_->rightPanelMode_ = hudview::kPanelClosing;
  frames = 0;
  while (view_->RightPanelMode() != hudview::kPanelClosed && frames < 100) Frame(), ++frames;
  // Closing covers h pixels at 40 a frame, rounded up: for h = 250, 289 / 40 = 7 frames.
  EXPECT_EQ(frames, (h + 39) / 40);
}

TEST_F(HudViewTest, TheDetailPanelSlidesOutAndBackInTheStatedFrames) {
  StartView(W, H);
  ASSERT_FALSE(HasFatalFailure());
  const int dw = Pictures().detailUserState.width;
  ASSERT_GT(dw, 0);
  view_->statePanelMode_ = hudview::kPanelOpening;
  int frames = 0;
  while (view_->StatePanelMode() != hudview::kPanelOpen && frames < 100) Frame(), ++frames;
  // The width at 20 pixels a frame, rounded up: for dw = 105, 124 / 20 = 6 frames.
  EXPECT_EQ(frames, (dw + 19) / 20);
  // The weapon panel rests at 108 in the frame that ends the slide, then at 107.
  EXPECT_TRUE(Drawn(Pictures().userState, 108, H - 212));
  // Without this, draws logged by earlier frames could satisfy the next check.
  ClearLog();
  Frame();
  EXPECT_TRUE(Drawn(Pictures().userState, 107, H - 212));
  view_->statePanelMode_ = hudview::kPanelClosing;
  frames = 0;
  while (view_->StatePanelMode() != hudview::kPanelClosed && frames < 100) Frame(), ++frames;
  // The way back is 6 pixels shorter than the width, because the collapsed panel keeps a tab in
  // view, and runs at 30 a frame, rounded up. For dw = 105 that is 128 / 30 = 4 frames.
  EXPECT_EQ(frames, (dw - 6 + 29) / 30);
}

}  // namespace
}  // namespace hudview_test
