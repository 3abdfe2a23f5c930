// The weapon store: the two lists from the server's entries, paging, the buy
// and sell flows with their boxes, and entries that do not fit their fields.
#include "BuildPaths.h"
#include "ScreenClient.h"
#include "ScreenKit/ScreenIds.h"

namespace economy_test {
namespace {

constexpr POINT kBuy{300, 365}, kSell{420, 365}, kBoxButton{400, 334};
constexpr POINT kShopUp{100, 110}, kShopDown{100, 360};

struct Entry {
  BYTE category = 1;
  WORD itemId = 0;
  std::uint32_t price = 0;
  std::string name = "part";
  bool own = false;
  std::uint32_t serial = 0;
  BYTE fireInterval = 5;  // weapons
};

Bytes EntryPayload(const Entry& e) {
  Bytes p{e.category};
  PutU16(p, e.itemId);
  PutU32(p, 10);       // weight
  PutU32(p, e.price);  // price
  PutU32(p, 20);       // output use
  PutU32(p, 30);       // durability
  PutU16(p, 7);        // attack
  PutU16(p, 8);        // defence
  switch (e.category) {
    case 1: p.insert(p.end(), {3, 4}); break;
    case 4:
    case 6:
    case 9: p.push_back(2); break;
    case 5:
    case 7:
      p.insert(p.end(), {e.fireInterval, 9, 25, 2});
      PutU32(p, 40);
      p.push_back(1);
      break;
    case 10: PutU32(p, 50); break;
    default: break;
  }
  PutText(p, e.name);
  if (e.own) {
    p.insert(p.end(), {0, 0});
    PutU32(p, e.serial);
  }
  return p;
}

class ArmoryTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    store_ = std::make_unique<ScreenClient>(ScreenLibrary("ArmoryScreenDll"), "store");
    ASSERT_TRUE(store_->Loaded());
    store_->Start();
  }
  void TearDown() override {
    store_.reset();
    ScreenTest::TearDown();
  }
  void Add(const Entry& e) { store_->Receive(MakeFrame(3, EntryPayload(e))); }
  void AddShop(int count, std::uint32_t firstPrice) {
    for (int i = 0; i < count; ++i) {
      Entry e;
      e.price = firstPrice + static_cast<std::uint32_t>(i);
      Add(e);
    }
  }
  std::string DrawFrame() {
    ClearLog();
    store_->Frame();
    return Log();
  }
  // The price drawn in row `row` of the shop (or own) list.
  static std::string RowPrice(bool own, int row, std::uint32_t price) {
    const int left = own ? 672 : 122, top = 131 + 31 * row;
    return "BlitDllDrawTextEx(" + std::to_string(left) + "," + std::to_string(top) + "," +
           std::to_string(left + 48) + "," + std::to_string(top + 31) + "," + std::to_string(price) + ",";
  }
  void ClickAt(POINT p) { store_->Click(p.x, p.y); }
  // Lets the box open, then clicks its button.
  void CloseBox() {
    store_->Frame();
    store_->Frame();
    ClickAt(kBoxButton);
  }
  std::unique_ptr<ScreenClient> store_;
};

TEST_F(ArmoryTest, AsksForTheAccountAndBothListsCategoryByCategory) {
  const auto& sent = store_->sent_;
  ASSERT_EQ(sent.size(), 21u);
  EXPECT_EQ(sent[0][2], 21);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(sent[1 + i], MakeFrame(3, {static_cast<BYTE>(i < 10 ? 1 : 2), static_cast<BYTE>(i % 10 + 1)}));
  }
  // Until an entry arrives only the background and the money are drawn,
  // and the buy button does nothing.
  const std::string log = DrawFrame();
  EXPECT_EQ(CountOf(log, "BlitDllDrawText("), 0);
  store_->ClearSent();
  ClickAt(kBuy);
  EXPECT_TRUE(store_->sent_.empty());
  // Empty lists do not keep the player in the store.
  store_->Click(700, 550);
  ASSERT_EQ(store_->leaves_.size(), 1u);
  EXPECT_EQ(store_->leaves_[0].nextScreenId, ScreenMenu);
}

TEST_F(ArmoryTest, EntriesSplitIntoShopAndOwnAndTheFirstIsSelected) {
  Add({.category = 2, .itemId = 1, .price = 300, .name = "shop body"});
  Add({.category = 1, .itemId = 0, .price = 120, .name = "my head", .own = true, .serial = 77});
  const std::string log = DrawFrame();
  EXPECT_EQ(CountOf(log, RowPrice(false, 0, 300)), 1);
  EXPECT_EQ(CountOf(log, RowPrice(true, 0, 120)), 1);
  // The first entry (the shop's) stays the selection.
  EXPECT_EQ(CountOf(log, "[shop body]"), 1);
  // Selecting the own item moves the panel and the marker to it.
  store_->Click(650, 140);
  const std::string after = DrawFrame();
  EXPECT_EQ(CountOf(after, "[my head]"), 1);
  EXPECT_EQ(CountOf(after, ",622,130)"), 1);
}

// The store with both lists, the cursor on no button: every button says
// what it does (the screen draws a button itself only under the cursor),
// and the lists and the money have their titles.
TEST_F(ArmoryTest, TheStoreSaysWhatItsButtonsDo) {
  Add({.category = 2, .itemId = 1, .price = 300, .name = "shop body"});
  Add({.category = 1, .itemId = 0, .price = 120, .name = "my head", .own = true, .serial = 77});
  store_->Receive(MakeFrame(27, [] {
    Bytes money;
    PutU32(money, 4500);
    return money;
  }()));
  store_->Move(500, 480);
  golden::ExpectMatchesGolden(Shown(*store_), build_paths::kGoldenDir, "armory.png");
}

TEST_F(ArmoryTest, HoverSoundsFollowWhatCanBeUsed) {
  StartSounds();
  Add({.category = 1, .price = 5, .own = true, .serial = 1});  // an own item: selected
  store_->Move(300, 365);                                      // buy, without a shop selection
  store_->Move(650, 140);                                      // own list
  store_->Move(100, 140);                                      // shop list
  EXPECT_TRUE(TakeSounds().empty());
  store_->Move(420, 365);  // sell, with an own selection
  store_->Move(100, 110);  // shop page up
  store_->Move(100, 112);  // within it
  EXPECT_EQ(TakeSounds(), (std::vector<int>{118, 118}));
}

TEST_F(ArmoryTest, PagingStopsAtTheEnds) {
  AddShop(7, 100);
  ClickAt(kShopDown);  // seven items: one page only
  EXPECT_EQ(CountOf(DrawFrame(), RowPrice(false, 0, 100)), 1);
  AddShop(1, 107);
  ClickAt(kShopDown);
  std::string log = DrawFrame();
  EXPECT_EQ(CountOf(log, RowPrice(false, 0, 107)), 1);
  EXPECT_EQ(CountOf(log, RowPrice(false, 1, 108)), 0);
  // Paging keeps the selection; its marker shows only on its page.
  EXPECT_EQ(CountOf(log, ",72,130)"), 0);
  ClickAt(kShopUp);
  ClickAt(kShopUp);
  log = DrawFrame();
  EXPECT_EQ(CountOf(log, RowPrice(false, 0, 100)), 1);
  EXPECT_EQ(CountOf(log, ",72,130)"), 1);
}

TEST_F(ArmoryTest, BuyingShowsTheResultAndAsksForTheOwnListAgain) {
  Add({.category = 4, .itemId = 1, .price = 90});
  store_->ClearSent();
  ClickAt(kBuy);
  ASSERT_EQ(store_->sent_.size(), 1u);
  EXPECT_EQ(store_->sent_[0], MakeFrame(4, {4, 1, 0}));
  EXPECT_EQ(CountOf(DrawFrame(), "잠시만 기다려 주십시오."), 1);

  struct Case {
    std::int16_t result;
    std::uint32_t value;
    const char* text;
  };
  const Case cases[] = {{-1, 0, "돈이 부족합니다."},
                        {-1, 1, "수용할수 있는 양을 초과했습니다."},
                        {-1, 9, "장비를 살 수 없습니다."},
                        {1, 4321, "선택하신 장비을 구입했습니다."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    store_->ClearSent();
    Bytes p;
    PutU16(p, static_cast<std::uint16_t>(c.result));
    PutU32(p, c.value);
    store_->Receive(MakeFrame(4, p));
    store_->Frame();
    const std::string log = DrawFrame();
    EXPECT_GE(CountOf(log, c.text), 1);
    // The own list is asked for again, the shop's is not.
    ASSERT_EQ(store_->sent_.size(), 10u);
    EXPECT_EQ(store_->sent_[0], MakeFrame(3, {2, 1}));
    CloseBox();
  }
  EXPECT_EQ(CountOf(DrawFrame(), "648,410,730,424,4321,"), 1);
}

TEST_F(ArmoryTest, APurchaseWithoutAnAnswerEndsInABoxThatCloses) {
  Add({.category = 4, .itemId = 1, .price = 90});
  ClickAt(kBuy);
  store_->Frame();
  ClickAt(kBoxButton);  // the waiting box has no button
  store_->Click(700, 550);
  EXPECT_TRUE(store_->leaves_.empty());

  store_->Frame(20001);
  EXPECT_EQ(CountOf(DrawFrame(), "서버의 응답이 없습니다."), 1);
  ClickAt(kBoxButton);
  store_->Click(700, 550);
  ASSERT_EQ(store_->leaves_.size(), 1u);
  EXPECT_EQ(store_->leaves_[0].nextScreenId, ScreenMenu);
}

TEST_F(ArmoryTest, TwoSalesInFlightAreBothAnswered) {
  Add({.category = 9, .itemId = 1, .price = 60, .name = "booster", .own = true, .serial = 0x01020304});
  store_->ClearSent();
  ClickAt(kSell);
  ASSERT_EQ(store_->sent_.size(), 1u);
  EXPECT_EQ(store_->sent_[0], MakeFrame(5, {9, 1, 0, 4, 3, 2, 1}));
  // The wait box of a sale can be cancelled, and a second sale sent.
  CloseBox();
  ClickAt(kSell);
  EXPECT_EQ(store_->SentIds(), (std::vector<BYTE>{5, 5}));

  Bytes sold;
  PutU16(sold, 1);
  PutU32(sold, 500);
  store_->Receive(MakeFrame(5, sold));
  EXPECT_GE(CountOf(DrawFrame(), "선택하신 장비를 팔았습니다."), 1);
  // The own list was emptied: the second answer has no selection to compare.
  store_->Receive(MakeFrame(5, sold));
  std::string log = DrawFrame();
  EXPECT_GE(CountOf(log, "선택하신 장비를 팔았습니다."), 1);
  EXPECT_EQ(CountOf(log, "648,410,730,424,500,"), 1);
  // An answer for no sale in flight is a refusal.
  store_->Receive(MakeFrame(5, sold));
  EXPECT_GE(CountOf(DrawFrame(), "장비를 팔 수 없습니다."), 1);
}

TEST_F(ArmoryTest, MoneyComesFromTheAccountReplyAndTheMoneyFrame) {
  Bytes account(4, 0);
  PutU32(account, 2500);
  PutU32(account, 0);
  store_->Receive(MakeFrame(21, account));
  EXPECT_EQ(CountOf(DrawFrame(), "648,410,730,424,2500,"), 1);
  Bytes money;
  PutU32(money, 99);
  store_->Receive(MakeFrame(27, money));
  EXPECT_EQ(CountOf(DrawFrame(), "648,410,730,424,99,"), 1);
}

TEST_F(ArmoryTest, EntriesThatDoNotFitAreBoundedOrDropped) {
  store_->Receive(MakeFrame(3, {1, 0, 0, 10, 0}));                // too short for its fields
  store_->Receive(MakeFrame(3, EntryPayload({.category = 11})));  // no such category
  EXPECT_EQ(CountOf(DrawFrame(), "BlitDllDrawText("), 0);
  // A name of 200 bytes keeps 139 of them.
  Add({.category = 3, .price = 1, .name = std::string(200, 'n')});
  EXPECT_EQ(CountOf(DrawFrame(), "[" + std::string(139, 'n') + "]"), 1);
}

TEST_F(ArmoryTest, WeaponLinesSurviveAFireIntervalOfZero) {
  Add({.category = 5, .itemId = 0, .price = 10, .name = "blade", .fireInterval = 0});
  Add({.category = 7, .itemId = 0, .price = 20, .name = "rocket", .fireInterval = 4});
  std::string log = DrawFrame();
  EXPECT_EQ(CountOf(log, "연사속도 : 0/min"), 1);
  EXPECT_EQ(CountOf(log, "지속시간 : 3sec"), 1);  // 2.5 s, a half rounded up
  store_->Click(100, 172);
  EXPECT_EQ(CountOf(DrawFrame(), "연사속도 : 150/min"), 1);
}

TEST_F(ArmoryTest, ASpecialWeaponShowsTheCataloguePrice) {
  Bytes p{8};
  PutU16(p, 2);     // type
  PutU32(p, 15);    // weight
  PutU32(p, 4444);  // price
  p.insert(p.end(), {5, 1, 0, 2, 0, 3, 0, 0, 0, 0, 0});
  PutText(p, "nuke");
  store_->Receive(MakeFrame(3, p));
  const std::string log = DrawFrame();
  EXPECT_EQ(CountOf(log, RowPrice(false, 0, 4444)), 1);
  EXPECT_EQ(CountOf(log, "BlitDllDrawText(402,113,"), 1);
}

}  // namespace
}  // namespace economy_test
