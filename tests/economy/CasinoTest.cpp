// The casino hall: leaving for the mini-games and the menu, the coin and
// the neon animation.
#include "ScreenClient.h"
#include "ScreenKit/ScreenIds.h"

namespace economy_test {
namespace {

class CasinoTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    casino_ = std::make_unique<ScreenClient>(ScreenLibrary("CasinoScreenDll"), "casino");
    ASSERT_TRUE(casino_->Loaded());
    casino_->Start();
  }
  void TearDown() override {
    casino_.reset();
    ScreenTest::TearDown();
  }
  std::unique_ptr<ScreenClient> casino_;
};

TEST_F(CasinoTest, AButtonReleaseLeavesForItsScreen) {
  struct Case {
    POINT at;
    ScreenId next;
  };
  // Edges count as inside; the slot button lies between the other two.
  const Case cases[] = {{{236, 105}, ScreenPampam},
                        {{596, 361}, ScreenRoulette},
                        {{400, 200}, ScreenSlot},
                        {{788, 590}, ScreenMenu}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.next);
    casino_ = std::make_unique<ScreenClient>(ScreenLibrary("CasinoScreenDll"), "casino");
    casino_->Start();
    // A release without a press in the hall still leaves.
    casino_->Move(c.at.x, c.at.y);
    casino_->Message(WM_LBUTTONUP, c.at.x, c.at.y);
    ASSERT_EQ(casino_->leaves_.size(), 1u);
    EXPECT_EQ(casino_->leaves_[0].nextScreenId, c.next);
    EXPECT_EQ(casino_->leaves_[0].wParam, 0u);
    EXPECT_FALSE(casino_->Alive());
  }
}

TEST_F(CasinoTest, EmptySpaceDoesNothingAndTheHallSendsNoFrames) {
  casino_->Click(100, 450);
  casino_->Receive(MakeFrame(21, {1, 2, 3, 4}));
  EXPECT_TRUE(casino_->leaves_.empty());
  EXPECT_TRUE(casino_->sent_.empty());
  EXPECT_EQ(casino_->Frame(), 1);
}

TEST_F(CasinoTest, TheCoinStandsBesideTheHoveredGameButtonOnly) {
  auto coinAt = [&](int x, int y) {
    ClearLog();
    casino_->Frame();
    return CountOf(Log(), "," + std::to_string(x) + "," + std::to_string(y) + ")");
  };
  casino_->Move(300, 300);  // roulette
  EXPECT_EQ(coinAt(248, 292), 1);
  casino_->Move(300, 120);  // pampam
  EXPECT_EQ(coinAt(248, 115), 1);
  casino_->Move(700, 570);  // exit: no coin
  EXPECT_EQ(coinAt(248, 115) + coinAt(248, 292) + coinAt(248, 204), 0);
}

TEST_F(CasinoTest, TheWelcomeSignShowsSixFramesInThirty) {
  int shown = 0;
  for (int i = 0; i < 30; ++i) {
    ClearLog();
    casino_->Frame();
    shown += CountOf(Log(), ",190,13)");
  }
  EXPECT_EQ(shown, 6);
}

}  // namespace
}  // namespace economy_test
