// The bank: the trades and their frames, the slider at its ends and with
// large maxima, the arrows, and the ore sale in tenths.
#include "BuildPaths.h"
#include "GoldenImage.h"
#include "ScreenClient.h"
#include "ScreenKit/ScreenIds.h"

namespace economy_test {
namespace {

constexpr int kDepositMenuX = 50, kDepositMenuY = 150;
constexpr int kWithdrawMenuX = 50, kWithdrawMenuY = 200;
constexpr int kOreMenuX = 50, kOreMenuY = 100;
constexpr POINT kOk{390, 327}, kCancel{570, 327};
// The sub screen of the trades down to the money viewer below it.
constexpr RECT kTradePanel{188, 86, 780, 396};

class BankTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    bank_ = std::make_unique<ScreenClient>(ScreenLibrary("BankScreenDll"), "bank");
    ASSERT_TRUE(bank_->Loaded());
    bank_->Start();
  }
  void TearDown() override {
    bank_.reset();
    ScreenTest::TearDown();
  }
  void Account(std::int32_t balance, std::int32_t money, std::int32_t ore) {
    Bytes p;
    PutU32(p, static_cast<std::uint32_t>(balance));
    PutU32(p, static_cast<std::uint32_t>(money));
    PutU32(p, static_cast<std::uint32_t>(ore));
    bank_->Receive(MakeFrame(21, p));
  }
  // The text last drawn with DrawTextEx in the rectangle that starts "l,t,r,b,".
  std::string DrawnIn(const std::string& rect) {
    ClearLog();
    bank_->Frame();
    const std::string log = Log();
    const std::string key = "BlitDllDrawTextEx(" + rect + ",";
    const std::size_t at = log.rfind(key);
    if (at == std::string::npos) return "(none)";
    const std::size_t start = at + key.size();
    return log.substr(start, log.find(',', start) - start);
  }
  std::string TradeAmount() { return DrawnIn("533,211,615,225"); }
  // Presses on the knob (at the slider's left end while the amount is 0)
  // and drags to x.
  // Holds the button down on (x, y) for `frames` frames.
  void Hold(int x, int y, int frames) {
    bank_->Move(x, y);
    bank_->Message(WM_LBUTTONDOWN, x, y);
    for (int i = 0; i < frames; ++i) bank_->Frame();
    bank_->Message(WM_LBUTTONUP, x, y);
  }
  void DragKnobTo(int x, int knobY = 249) {
    bank_->Frame();  // the knob where the amount puts it
    bank_->Move(337, knobY);
    bank_->Message(WM_LBUTTONDOWN, 337, knobY);
    bank_->Move(x, 400);  // the drag goes on off the knob
    bank_->Frame();
    bank_->Message(WM_LBUTTONUP, x, 400);
  }
  std::int32_t SentAmount(std::size_t index) const {
    return static_cast<std::int32_t>(common::LoadU32(bank_->sent_[index].data() + 3));
  }
  std::unique_ptr<ScreenClient> bank_;
};

TEST_F(BankTest, OpeningAsksForTheAccountAndPlaysNinePresents) {
  ASSERT_FALSE(bank_->sent_.empty());
  EXPECT_EQ(bank_->SentIds()[0], 21);
  // The opening ran inside the initialisation, before the first frame.
  bank_ = std::make_unique<ScreenClient>(ScreenLibrary("BankScreenDll"), "bank");
  ClearLog();
  bank_->Start();
  EXPECT_EQ(CountOf(Log(), "BlitDllCurrentPrintExceptRect("), 9);
}

TEST_F(BankTest, DepositSendsTheAmountThenAsksForTheAccount) {
  Account(500, 1000, 0);
  bank_->Click(kDepositMenuX, kDepositMenuY);
  DragKnobTo(800);
  EXPECT_EQ(TradeAmount(), "1000");
  bank_->Click(700, 550);  // the exit works only in the menu
  EXPECT_TRUE(bank_->leaves_.empty());
  bank_->ClearSent();
  bank_->Click(kOk.x, kOk.y);
  ASSERT_EQ(bank_->SentIds(), (std::vector<BYTE>{22, 21}));
  EXPECT_EQ(bank_->sent_[0].size(), 8u);
  EXPECT_EQ(SentAmount(0), 1000);
  // Back in the menu: the exit works again.
  bank_->Click(700, 550);
  ASSERT_EQ(bank_->leaves_.size(), 1u);
  EXPECT_EQ(bank_->leaves_[0].nextScreenId, ScreenMenu);
}

TEST_F(BankTest, SliderEndsArrowsAndZeroMaximum) {
  Account(0, 300, 0);
  bank_->Click(kDepositMenuX, kDepositMenuY);
  DragKnobTo(0);
  EXPECT_EQ(TradeAmount(), "0");
  // The increase arrow held: one per frame.
  bank_->Move(640, 248);
  bank_->Message(WM_LBUTTONDOWN, 640, 248);
  for (int i = 0; i < 3; ++i) bank_->Frame();
  EXPECT_EQ(TradeAmount(), "4");
  bank_->Message(WM_LBUTTONUP, 640, 248);
  // The decrease arrow stops at 0.
  bank_->Move(325, 248);
  bank_->Message(WM_LBUTTONDOWN, 325, 248);
  for (int i = 0; i < 10; ++i) bank_->Frame();
  EXPECT_EQ(TradeAmount(), "0");
  bank_->Message(WM_LBUTTONUP, 325, 248);

  // Withdrawal from an empty account: the amount stays 0 and OK still sends.
  bank_->Click(kCancel.x, kCancel.y);
  bank_->Click(kWithdrawMenuX, kWithdrawMenuY);
  DragKnobTo(800);
  bank_->Move(640, 248);
  bank_->Message(WM_LBUTTONDOWN, 640, 248);
  bank_->Frame();
  bank_->Message(WM_LBUTTONUP, 640, 248);
  EXPECT_EQ(TradeAmount(), "0");
  bank_->ClearSent();
  bank_->Click(kOk.x, kOk.y);
  ASSERT_EQ(bank_->SentIds(), (std::vector<BYTE>{24, 21}));
  EXPECT_EQ(SentAmount(0), 0);
}

TEST_F(BankTest, LargeMaximaDoNotOverflow) {
  Account(0, 2000000000, 0);
  bank_->Click(kDepositMenuX, kDepositMenuY);
  DragKnobTo(800);
  EXPECT_EQ(TradeAmount(), "2000000000");
  bank_->Click(kCancel.x, kCancel.y);
  bank_->Click(kDepositMenuX, kDepositMenuY);
  // Half way: the knob's centre at the slider's middle.
  const int knobHalf = 5;
  DragKnobTo(335 + 233 / 2 + knobHalf);
  EXPECT_EQ(TradeAmount(), std::to_string(2000000000LL * (233 / 2) / 233));
}

TEST_F(BankTest, OreIsSoldInTenthsAndAnAccountReplyClearsTheAmount) {
  Account(0, 0, 25);
  bank_->Click(kOreMenuX, kOreMenuY);
  struct Step {
    int ore;
    const char* money;
  };
  int ore = 0;
  // The increase arrow held: one ore per frame, up to the ore count.
  for (const Step& s : {Step{9, "0"}, Step{10, "1"}, Step{25, "2"}, Step{25, "2"}}) {
    Hold(485, 220, s.ore - ore + (s.ore == 25 ? 3 : 0));
    ore = s.ore;
    EXPECT_EQ(DrawnIn("414,240,564,256"), s.money) << s.ore;
  }
  EXPECT_EQ(DrawnIn("495,216,558,227"), "0");  // all 25 on offer
  // The upper arrows light up and change nothing.
  Hold(363, 195, 2);
  EXPECT_EQ(DrawnIn("414,240,564,256"), "2");

  Account(0, 0, 25);
  EXPECT_EQ(DrawnIn("414,240,564,256"), "0");
  bank_->ClearSent();
  bank_->Click(kOk.x, kOk.y);
  EXPECT_EQ(bank_->SentIds(), (std::vector<BYTE>{23, 21}));
}

// The figures of the trades whole in their boxes: the amounts of the
// deposit (size 3 in 14-pixel boxes), the ore figures (size 0 in 11 and 16),
// the note, the exchange rate in its box and the money on hand; the words
// of the trades and of OK and Cancel, which the screen draws only under the
// cursor.
TEST_F(BankTest, TradesShowTheirFiguresWhole) {
  Account(1234567, 987654, 4321);
  bank_->Click(kDepositMenuX, kDepositMenuY);
  Hold(640, 248, 25);
  bank_->Move(100, 500);  // the cursor off the panel
  golden::ExpectMatchesGolden(Shown(*bank_, kTradePanel), build_paths::kGoldenDir, "bank_deposit.png");

  bank_->Click(kCancel.x, kCancel.y);
  bank_->Click(kOreMenuX, kOreMenuY);
  Hold(485, 220, 37);
  bank_->Move(100, 500);
  golden::ExpectMatchesGolden(Shown(*bank_, kTradePanel), build_paths::kGoldenDir, "bank_ore.png");
}

// The menu as it opens, the cursor on no button: every button says what it
// does (the screen draws the exit and the menu's pictures only under the
// cursor or in their plain looks); then the explanation of a menu button
// under the cursor.
TEST_F(BankTest, TheMenuSaysWhatItsButtonsDo) {
  Account(1234567, 3000, 25);
  bank_->Move(400, 500);
  golden::ExpectMatchesGolden(Shown(*bank_), build_paths::kGoldenDir, "bank_menu.png");
  bank_->Move(kWithdrawMenuX, kWithdrawMenuY);
  golden::ExpectMatchesGolden(Shown(*bank_, RECT{0, 80, 600, 320}), build_paths::kGoldenDir,
                              "bank_explained.png");
}

TEST_F(BankTest, RepliesUpdateTheMoneyAndShortFramesAreDropped) {
  Bytes money;
  PutU32(money, 777);
  bank_->Receive(MakeFrame(22, money));
  EXPECT_EQ(DrawnIn("648,363,723,388"), "777");
  bank_->Receive(MakeFrame(24, {1, 2}));  // too short for the money
  bank_->Receive(MakeFrame(21, {1, 2, 3, 4, 5}));
  EXPECT_EQ(DrawnIn("648,363,723,388"), "777");
}

}  // namespace
}  // namespace economy_test
