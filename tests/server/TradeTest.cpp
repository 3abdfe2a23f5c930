// The trading screens through a player's session: the starting character,
// the storage (list, layout, repair, refill, reset), the weapon store (lists,
// buying, selling), the bank, and the mission room's plain answers; each
// answer read back as the screens read it, and each rule's refusal.
#include <algorithm>
#include <set>

#include "ServerTestKit.h"
#include "economy/Rules.h"
#include "protocol/Economy.h"

namespace servertest {
namespace {

namespace id = protocol::id;
namespace category = protocol::category;
using protocol::StoredPlace;
using server::Item;
using server::ItemPlace;
using server::Money;
using server::Transaction;

// Drives the server with encoded frames sent through a player's session, and reads the answers
// back with the protocol's decoders or by byte offset. Where a test needs worn parts, ore or a
// full storage, Change edits the store directly and the session is asked again afterwards. Account
// and Answer count the frames they get, so whatever earlier steps left waiting has to be taken
// first. LayoutTest adds two purchases and a snapshot of the storage, which its tests alter and
// send back as a layout. Amounts run on from step to step within a test, so changing an early one
// shifts those expected later.
class TradeTest : public GameTest {
 protected:
  // Expects exactly two frames, the account first and the store's money last. A stray frame left
  // from an earlier request, or an answer to one that should be silent, therefore fails here.
  protocol::AccountStatus Account(Player& player) {
    player.SendFrame(protocol::EncodeEmpty(id::kAccountStatus));
    auto sent = player.Take();
    EXPECT_EQ(sent.size(), 2u);
    // The weapon store reads the money from its own frame, sent with the account.
    EXPECT_EQ(sent.back().id, id::kStoreMoney);
    return *protocol::DecodeAccountStatus(View(sent.at(0)));
  }
  // One request brings one frame for each item, so the number of parts returned is the number of
  // items the player has.
  std::vector<protocol::StoredPart> Storage(Player& player) {
    player.SendFrame(protocol::EncodeEmpty(id::kStoredPart));
    std::vector<protocol::StoredPart> parts;
    for (const Sent& s : player.Take()) {
      auto part = protocol::DecodeStoredPart(View(s));
      EXPECT_TRUE(part) << "a part the storage could not read";
      if (part) parts.push_back(*part);
    }
    return parts;
  }
  // `list` picks the shop's goods or the player's own items, `c` the category. Entries keep the
  // order of the answers, which lets a test index them.
  std::vector<protocol::StoreEntry> List(Player& player, std::uint8_t list, std::uint8_t c) {
    player.SendFrame(protocol::EncodeListRequest({list, c}));
    std::vector<protocol::StoreEntry> entries;
    for (const Sent& s : player.Take()) entries.push_back(*protocol::DecodeStoreEntry(View(s)));
    return entries;
  }
  // The one answer of `id` to a request.
  Sent Answer(Player& player, const Bytes& request) {
    player.SendFrame(request);
    auto sent = player.Take();
    EXPECT_EQ(sent.size(), 1u);
    return sent.empty() ? Sent{} : sent[0];
  }
  // Puts the header and end back around a taken payload, because the decoders want a whole frame.
  // The frame is built in frame_, which outlives the call but is overwritten by the next one:
  // decode one view before making another.
  static protocol::FrameView View(const Sent& s) {
    frame_ = protocol::FrameWriter(s.id).Raw(s.payload).Finish();
    protocol::FrameView view;
    protocol::ViewFrame(frame_, &view);
    return view;
  }
  // Four bytes from offset `at`, lowest first: 0x88 0x13 0 0 gives 5000. The payload must reach at
  // least to `at` + 3.
  static std::int32_t I32(const Sent& s, std::size_t at) {
    return static_cast<std::int32_t>(s.payload[at] | s.payload[at + 1] << 8 | s.payload[at + 2] << 16 |
                                     s.payload[at + 3] << 24);
  }
  // The account has to exist already, so log the player in first. The id is carried out of the
  // transaction through the captured variable.
  server::AccountId AccountOf(const std::string& name) {
    server::AccountId account;
    store_->Transact([&](Transaction& t) {
      account = t.FindAccount(name)->id;
      return true;
    });
    return account;
  }
  // Changes the store without a frame, past the player's session. `f` returns false as soon as one
  // of its steps fails. A failed ASSERT_TRUE leaves only this helper, not the calling test, whose
  // next lines still run.
  template <class F>
  void Change(F f) {
    ASSERT_TRUE(store_->Transact([&](Transaction& t) { return f(t); }));
  }
  // Null when there is no such item, and the first match when there are several. The pointer goes
  // into `parts`: on a temporary, as in Find(Storage(p), ...)->place, it is good only to the end
  // of that expression, so keep the vector in a variable to use the pointer longer.
  const protocol::StoredPart* Find(const std::vector<protocol::StoredPart>& parts, std::uint8_t c,
                                   std::uint16_t itemId) {
    auto at = std::find_if(parts.begin(), parts.end(),
                           [&](auto& p) { return p.values.category == c && p.values.itemId == itemId; });
    return at == parts.end() ? nullptr : &*at;
  }

  // Shared by all calls of View, and static because View is.
  static inline Bytes frame_;
};

TEST_F(TradeTest, ANewPlayerStartsWithTheKitMountedAndItsMoneyOnce) {
  Player& pilot = LoggedIn("pilot");
  EXPECT_EQ(Account(pilot).money, 5000);
  EXPECT_EQ(Account(pilot).balance, 0);
  auto parts = Storage(pilot);
  ASSERT_EQ(parts.size(), 7u);
  for (const auto& kit : server::economy::kStartingKit) {
    const protocol::StoredPart* part = Find(parts, kit.category, kit.itemId);
    ASSERT_TRUE(part) << int(kit.category);
    EXPECT_EQ(part->place, StoredPlace::kMounted);
    // The most durability grows with the item id: item 0 has 500, the gun with id 5 has 500 + 100
    // x 5 = 1000.
    EXPECT_EQ(part->values.durability, 500 + 100 * kit.itemId) << "whole";
  }
  const protocol::StoredPart* gun = Find(parts, category::kRightWeapon, 5);
  EXPECT_EQ(gun->values.magazine, 160);
  EXPECT_EQ(gun->name, "RW-5");
  // Every item has a serial of its own.
  std::set<std::uint32_t> serials;
  // A set drops duplicates, so a serial given twice would leave fewer than 7.
  for (const auto& p : parts) serials.insert(p.serial);
  EXPECT_EQ(serials.size(), 7u);

  // Logging in again gives nothing more.
  Player& again = Connect();
  again.Login("pilot", "pw-pilot");
  // Takes the login's own frames away; Storage would otherwise try to decode them as parts.
  again.Take();
  EXPECT_EQ(Storage(again).size(), 7u);
  EXPECT_EQ(Account(again).money, 5000);
}

TEST_F(TradeTest, TheShopSellsEveryItemOfTheDataAndBuysIntoTheStorage) {
  Player& pilot = LoggedIn("pilot");
  auto shop = List(pilot, protocol::kShopList, category::kShoulderWeapon);
  ASSERT_EQ(shop.size(), 8u);
  EXPECT_EQ(shop[2].values.price, 3000);
  // A shop entry stands for a kind of item and has no serial; an entry of the player's own list is
  // one particular item and has one.
  EXPECT_FALSE(shop[2].serial);
  EXPECT_EQ(List(pilot, protocol::kShopList, category::kSpecialWeapon).size(), 8u);
  // The mounted gun is not the shop's to buy back.
  EXPECT_TRUE(List(pilot, protocol::kOwnList, category::kRightWeapon).empty());

  Sent bought = Answer(pilot, protocol::EncodeItemKind(id::kStoreBuy, {category::kShoulderWeapon, 2}));
  ASSERT_EQ(bought.id, id::kStoreBuy);
  // The answer holds a 16-bit result, low byte first, and then the money left at offset 2: 5000 -
  // 3000 = 2000.
  EXPECT_EQ(bought.payload[0] | bought.payload[1] << 8, protocol::kBought);
  EXPECT_EQ(I32(bought, 2), 2000);
  auto own = List(pilot, protocol::kOwnList, category::kShoulderWeapon);
  ASSERT_EQ(own.size(), 1u);
  EXPECT_TRUE(own[0].serial);
  // Half the price for an unworn item: 3000 / 2 = 1500.
  EXPECT_EQ(own[0].values.price, 1500) << "what the shop pays for it";
  const std::vector<protocol::StoredPart> parts = Storage(pilot);
  const protocol::StoredPart* stored = Find(parts, category::kShoulderWeapon, 2);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->place, StoredPlace::kStorage);
  // The serial in the store's list and the one in the storage must agree, since a sale names the
  // item by it.
  EXPECT_EQ(stored->serial, *own[0].serial);
  EXPECT_EQ(stored->values.magazine, 100);
}

TEST_F(TradeTest, APurchaseIsRefusedWithoutTheMoneyPastTheItemLimitAndForWhatIsNotSold) {
  Player& pilot = LoggedIn("pilot");
  // The shop's lists hold eight items, ids 0 to 7, so id 8 is the first one past the end.
  // Categories 11 and 12 are refused with the same reason as a missing item.
  struct Case {
    const char* what;
    std::uint8_t category;
    std::uint16_t itemId;
    std::uint32_t reason;
  } cases[] = {{"no money", category::kSpecialWeapon, 2, protocol::kBuyNoMoney},
               {"an item the data lacks", category::kHead, 8, 2},
               {"no such category", 11, 0, 2},
               {"the money and the ore", 12, 0, 2}};
  for (const Case& c : cases) {
    Sent refused = Answer(pilot, protocol::EncodeItemKind(id::kStoreBuy, {c.category, c.itemId}));
    // Narrowed to a signed 16-bit number before comparing; the two bytes joined as plain ints
    // could never give a negative one.
    EXPECT_EQ(static_cast<std::int16_t>(refused.payload[0] | refused.payload[1] << 8), protocol::kBuyRefused)
        << c.what;
    // In a refusal the four bytes at offset 2 carry the reason, where a purchase that went through
    // has the money left.
    EXPECT_EQ(static_cast<std::uint32_t>(I32(refused, 2)), c.reason) << c.what;
  }
  // 200 items at most.
  const server::AccountId account = AccountOf("pilot");
  Change([&](Transaction& t) {
    // The kit's 7 items and these 193 make 200, so the purchase below would be the 201st.
    for (int i = 0; i < 193; ++i)
      if (!t.AddItem(account, Item{0, ItemPlace::kStorage, 100 + i, 1, 0, 500, 1, 0})) return false;
    return true;
  });
  Sent full = Answer(pilot, protocol::EncodeItemKind(id::kStoreBuy, {category::kHead, 0}));
  EXPECT_EQ(static_cast<std::uint32_t>(I32(full, 2)), protocol::kBuyOverCapacity);
  // None of the refusals above took any money.
  EXPECT_EQ(Account(pilot).money, 5000);
}

TEST_F(TradeTest, TheShopBuysWhatThePlayerOwnsAndHasNotMountedForLessAsItWears) {
  Player& pilot = LoggedIn("pilot");
  Player& other = LoggedIn("other");
  Drain();
  Answer(pilot, protocol::EncodeItemKind(id::kStoreBuy, {category::kHead, 1}));  // 2000: 3000 left
  auto parts = Storage(pilot);
  // The serials are copied out as numbers, so they stay usable after the storage has changed.
  const std::uint32_t head = Find(parts, category::kHead, 1)->serial;
  const std::uint32_t mounted = Find(parts, category::kHead, 0)->serial;
  const std::uint32_t theirs = Find(Storage(other), category::kBody, 0)->serial;
  // Each request has one thing wrong with it: the part is mounted, it belongs to someone else, its
  // item id does not fit the serial, or the serial does not exist.
  struct Case {
    const char* what;
    protocol::SellRequest request;
  } refused[] = {{"a mounted part", {category::kHead, 0, mounted}},
                 {"another player's part", {category::kBody, 0, theirs}},
                 {"a part named as another", {category::kHead, 2, head}},
                 {"no such serial", {category::kHead, 1, 999999}}};
  for (const Case& c : refused) {
    Sent answer = Answer(pilot, protocol::EncodeSellRequest(c.request));
    EXPECT_EQ(answer.payload[0] | answer.payload[1] << 8, protocol::kNotSold) << c.what;
    // A refused sale still reports the money, unchanged at 5000 - 2000 = 3000.
    EXPECT_EQ(I32(answer, 2), 3000) << c.what;
  }
  EXPECT_EQ(Storage(other).size(), 7u);

  // Worn to half its durability (max 600), it fetches half of half its price.
  const server::AccountId account = AccountOf("pilot");
  Change([&](Transaction& t) { return t.SetItemEnergy(account, head, 300); });
  Sent sold = Answer(pilot, protocol::EncodeSellRequest({category::kHead, 1, head}));
  EXPECT_EQ(sold.payload[0] | sold.payload[1] << 8, 1);
  // Half of the price 2000 is 1000, and 300 of 600 durability leaves half of that, 500: 3000 + 500
  // = 3500.
  EXPECT_EQ(I32(sold, 2), 3500);
  EXPECT_FALSE(Find(Storage(pilot), category::kHead, 1));
}

TEST_F(TradeTest, TheLastItemStaysSoThatTheStorageCanBeLeft) {
  Player& pilot = LoggedIn("pilot");
  const server::AccountId account = AccountOf("pilot");
  auto parts = Storage(pilot);
  // The bag is also moved from its mounted place to the storage. A mounted part is refused anyway,
  // so without the move the test would pass without reaching the rule about the last item.
  Change([&](Transaction& t) {
    for (const auto& p : parts)
      if (p.values.category != category::kBag && !t.RemoveItem(account, p.serial)) return false;
    return t.MoveItem(account, Find(parts, category::kBag, 0)->serial, ItemPlace::kStorage, 0);
  });
  Sent answer =
      Answer(pilot, protocol::EncodeSellRequest({category::kBag, 0, Find(parts, category::kBag, 0)->serial}));
  EXPECT_EQ(answer.payload[0] | answer.payload[1] << 8, protocol::kNotSold);
  EXPECT_EQ(Storage(pilot).size(), 1u);
}

TEST_F(TradeTest, TheBankMovesMoneyBothWaysAndPaysForOreWithinWhatThereIs) {
  Player& pilot = LoggedIn("pilot");
  Sent deposit = Answer(pilot, protocol::EncodeAmount(id::kBankDeposit, 1200));
  EXPECT_EQ(deposit.id, id::kBankDeposit);
  // The bank answers with the money in hand, not the balance: 5000 - 1200 = 3800, and 4000 after
  // 200 come back.
  EXPECT_EQ(I32(deposit, 0), 3800);
  EXPECT_EQ(I32(Answer(pilot, protocol::EncodeAmount(id::kBankWithdrawal, 200)), 0), 4000);
  protocol::AccountStatus account = Account(pilot);
  EXPECT_EQ(account.balance, 1000);
  EXPECT_EQ(account.money, 4000);

  // What there is not, and negative amounts, move nothing; 0 is answered too.
  struct Case {
    std::uint8_t id;
    std::int32_t amount;
  } refused[] = {{id::kBankDeposit, 4001},
                 {id::kBankDeposit, -1},
                 {id::kBankWithdrawal, 1001},
                 {id::kBankWithdrawal, -500},
                 {id::kBankDeposit, 0}};
  for (const Case& c : refused)
    EXPECT_EQ(I32(Answer(pilot, protocol::EncodeAmount(c.id, c.amount)), 0), 4000);
  EXPECT_EQ(Account(pilot).balance, 1000);

  // 25 ore bring 2 coren into the bank, and the sale is not answered.
  const server::AccountId pilotAccount = AccountOf("pilot");
  Change([&](Transaction& t) { return t.AddMoney(pilotAccount, Money::kMinerals, 30); });
  // All 25 ore leave the account for the 2 coren: 30 - 25 = 5 remain.
  pilot.SendFrame(protocol::EncodeAmount(id::kBankOreSale, 25));
  EXPECT_TRUE(pilot.Take().empty());
  // No Take follows, yet an answer would not go unnoticed: Account below expects exactly two
  // frames.
  pilot.SendFrame(protocol::EncodeAmount(id::kBankOreSale, 6));  // only 5 left
  account = Account(pilot);
  EXPECT_EQ(account.balance, 1002);
  EXPECT_EQ(account.ore, 5);

  // Nothing passes the most a screen can show.
  Change([&](Transaction& t) {
    // The balance is 1002, so this brings it to exactly 100 below the limit. A deposit of 101 is
    // then refused and one of 100 just fits.
    return t.AddMoney(pilotAccount, Money::kBank, server::economy::kMaxMoney - 1002 - 100);
  });
  EXPECT_EQ(I32(Answer(pilot, protocol::EncodeAmount(id::kBankDeposit, 101)), 0), 4000);
  EXPECT_EQ(I32(Answer(pilot, protocol::EncodeAmount(id::kBankDeposit, 100)), 0), 3900);
}

TEST_F(TradeTest, RepairAndRefillCostWhatTheServerCountsNotWhatTheClientSays) {
  Player& pilot = LoggedIn("pilot");
  const server::AccountId account = AccountOf("pilot");
  auto parts = Storage(pilot);
  const std::uint32_t head = Find(parts, category::kHead, 0)->serial;
  const std::uint32_t gun = Find(parts, category::kRightWeapon, 5)->serial;
  // The head, whole at 500, is worn to 300, and the gun is left with 100 of its 160 rounds.
  Change([&](Transaction& t) {
    return t.SetItemEnergy(account, head, 300) && t.SetItemMagazine(account, gun, 100);
  });

  Sent price = Answer(pilot, protocol::EncodeRepairPriceRequest(category::kHead));
  // The category, then two 32-bit numbers with the low byte first, 10 and 1: ten points of
  // durability for 1 coren.
  EXPECT_EQ(price.payload, (Bytes{category::kHead, 10, 0, 0, 0, 1, 0, 0, 0}));
  // (500 - 300) x 1 / 10 = 20, whatever the client names.
  Sent repaired = Answer(pilot, protocol::EncodeRepairRequest({category::kHead, 0, head, 9999, 0}));
  // Byte 7 tells whether the repair was done, and the money follows at offset 8: 5000 - 20 = 4980.
  EXPECT_EQ(repaired.payload[7], 1);
  EXPECT_EQ(I32(repaired, 8), 4980);
  EXPECT_EQ(Find(Storage(pilot), category::kHead, 0)->values.durability, 500);

  // A round of the gun (6000, 160 rounds): 6000 / 1600 = 3; 60 rounds missing.
  Sent unit = Answer(pilot, protocol::EncodeItemKind(id::kRefillPrice, {category::kRightWeapon, 5}));
  // The division drops the fraction: 6000 / 1600 is 3.75, and a round costs 3.
  EXPECT_EQ(I32(unit, 3), 3);
  Sent refilled = Answer(pilot, protocol::EncodeRefillRequest({category::kRightWeapon, 5, gun, 1}));
  EXPECT_EQ(static_cast<std::uint32_t>(I32(refilled, 3)), gun);
  // All 60 missing rounds are filled and paid for, although the request ends in 1: 60 x 3 = 180,
  // and 4980 - 180 = 4800.
  EXPECT_EQ(I32(refilled, 7), 4800);
  EXPECT_EQ(Find(Storage(pilot), category::kRightWeapon, 5)->values.magazine, 160);

  // Refused: a part of another kind than named, a head to refill, no money.
  Sent wrong = Answer(pilot, protocol::EncodeRepairRequest({category::kBody, 0, head, 0, 0}));
  EXPECT_EQ(wrong.payload[7], 0);
  EXPECT_EQ(I32(wrong, 8), 4800);
  Sent noWeapon = Answer(pilot, protocol::EncodeRefillRequest({category::kHead, 0, head, 10}));
  EXPECT_EQ(I32(noWeapon, 3), 0) << "names no item, so no magazine fills on the screen";
  // Leaves 4800 - 4790 = 10 coren, while a head worn to 0 costs 500 / 10 = 50 to repair.
  Change([&](Transaction& t) {
    return t.SetItemEnergy(account, head, 0) && t.AddMoney(account, Money::kMoney, -4790);
  });
  Sent poor = Answer(pilot, protocol::EncodeRepairRequest({category::kHead, 0, head, 500, 50}));
  EXPECT_EQ(poor.payload[7], 0);
  EXPECT_EQ(I32(poor, 8), 10);
  EXPECT_EQ(Find(Storage(pilot), category::kHead, 0)->values.durability, 0);
}

// The entry of the layout for the item of that category and item id.
protocol::LayoutEntry& Entry(std::vector<protocol::LayoutEntry>& entries, std::uint8_t c,
                             std::uint16_t itemId) {
  // A reference into `entries`, so that a test can change the entry in place. The item has to be
  // in the layout, as there is no result for a missing one.
  return *std::find_if(entries.begin(), entries.end(),
                       [&](auto& e) { return e.category == c && e.itemId == itemId; });
}

// The kit with a bought head and repair kit, its layout as the storage lists it.
class LayoutTest : public TradeTest {
 protected:
  // Seven items of the kit and the two bought make nine. The ASSERT also stops the test when a
  // purchase was refused, before it looks for an entry that is not there.
  void SetUp() override {
    TradeTest::SetUp();
    pilot_ = &LoggedIn("pilot");
    Answer(*pilot_, protocol::EncodeItemKind(id::kStoreBuy, {category::kHead, 1}));
    Answer(*pilot_, protocol::EncodeItemKind(id::kStoreBuy, {category::kSpecialWeapon, 6}));
    parts_ = Storage(*pilot_);
    ASSERT_EQ(parts_.size(), 9u);
  }
  // A new copy on each call, made from the snapshot in parts_. An item lying in the storage has
  // both flags at 0.
  std::vector<protocol::LayoutEntry> AsListed() const {
    std::vector<protocol::LayoutEntry> entries;
    for (const auto& p : parts_)
      entries.push_back({p.values.category, p.values.itemId,
                         p.place == StoredPlace::kMounted ? std::uint8_t{1} : std::uint8_t{0},
                         p.place == StoredPlace::kBag ? std::uint8_t{1} : std::uint8_t{0}, p.serial});
    return entries;
  }
  // A layout travels as one frame for each item. This sends the frames and does not wait for or
  // check an answer.
  void Send(const std::vector<protocol::LayoutEntry>& entries) {
    for (const auto& e : entries) pilot_->SendFrame(protocol::EncodeLayoutEntry(e));
  }
  // Asks the server again and does not look at parts_. The storage request is itself a frame of
  // another kind, so it also ends a layout that is only partly sent.
  StoredPlace PlaceOf(std::uint8_t c, std::uint16_t itemId) {
    return Find(Storage(*pilot_), c, itemId)->place;
  }

  Player* pilot_ = nullptr;
  // The storage as SetUp found it. It is not refreshed, so tests can use it as the state before
  // their layout.
  std::vector<protocol::StoredPart> parts_;
};

TEST_F(LayoutTest, TheLayoutIsKeptOnceEveryPartIsNamed) {
  auto layout = AsListed();
  Entry(layout, category::kHead, 0).mounted = 0;  // the old head to the storage
  Entry(layout, category::kHead, 1).mounted = 1;  // the new one mounted
  Entry(layout, category::kSpecialWeapon, 6).inBag = 1;
  // Replaces the whole entry: the gun goes from mounted (1, 0) to the bag (0, 1) and keeps its
  // serial.
  Entry(layout, category::kRightWeapon, 5) = {category::kRightWeapon, 5, 0, 1,
                                              Entry(layout, category::kRightWeapon, 5).serial};
  Send(layout);
  EXPECT_TRUE(pilot_->Take().empty()) << "the layout is not answered";
  EXPECT_EQ(PlaceOf(category::kHead, 1), StoredPlace::kMounted);
  EXPECT_EQ(PlaceOf(category::kHead, 0), StoredPlace::kStorage);
  EXPECT_EQ(PlaceOf(category::kSpecialWeapon, 6), StoredPlace::kBag);
  EXPECT_EQ(PlaceOf(category::kRightWeapon, 5), StoredPlace::kBag);
}

TEST_F(LayoutTest, APartOfTheLayoutIsKeptWhenTheNextFrameComesOrThePlayerGoes) {
  auto layout = AsListed();
  Entry(layout, category::kSpecialWeapon, 6).inBag = 1;
  // One entry of nine, so the layout is incomplete; the storage request inside PlaceOf is the next
  // frame that makes the server keep it.
  pilot_->SendFrame(protocol::EncodeLayoutEntry(Entry(layout, category::kSpecialWeapon, 6)));
  EXPECT_EQ(PlaceOf(category::kSpecialWeapon, 6), StoredPlace::kBag);

  pilot_->SendFrame(protocol::EncodeLayoutEntry(
      {category::kSpecialWeapon, 6, 0, 0, Entry(layout, category::kSpecialWeapon, 6).serial}));
  // Nothing was sent after the entry, so here it is the closing that keeps it. The place is then
  // read through a second session.
  pilot_->session.OnClosed();
  Player& again = Connect();
  again.Login("pilot", "pw-pilot");
  again.Take();
  EXPECT_EQ(Find(Storage(again), category::kSpecialWeapon, 6)->place, StoredPlace::kStorage);
}

TEST_F(LayoutTest, ALayoutThatBreaksARuleChangesNothing) {
  // Each change breaks a valid layout in one way, and `refusal` is the text expected in the log.
  // An inBag of 2 on an unmounted head counts as both mounted and in the bag. Copying the first
  // entry over the last keeps nine frames, but names one item twice and another not at all.
  struct Case {
    const char* refusal;
    void (*change)(std::vector<protocol::LayoutEntry>&);
  } cases[] = {
      {"two parts of one kind mounted", [](auto& l) { Entry(l, category::kHead, 1).mounted = 1; }},
      {"a special weapon mounted", [](auto& l) { Entry(l, category::kSpecialWeapon, 6).mounted = 1; }},
      {"an item both mounted and in the bag", [](auto& l) { Entry(l, category::kHead, 0).inBag = 1; }},
      {"an item both mounted and in the bag", [](auto& l) { Entry(l, category::kHead, 1).inBag = 2; }},
      {"an item in the bag without a bag mounted",
       [](auto& l) {
         // The bag itself goes to the storage, so the head below has no mounted bag to go into.
         Entry(l, category::kBag, 0).mounted = 0;
         Entry(l, category::kHead, 1).inBag = 1;
       }},
      {"an item the player does not own", [](auto& l) { Entry(l, category::kHead, 1).serial = 999999; }},
      {"an item named as another", [](auto& l) { Entry(l, category::kHead, 1).itemId = 3; }},
      {"an item named twice", [](auto& l) { l.back() = l.front(); }},
  };
  for (const Case& c : cases) {
    auto layout = AsListed();
    c.change(layout);
    // A capture for each case, so that a line logged by an earlier one cannot satisfy this check.
    LogCapture log;
    Send(layout);
    // A frame of another kind ends a layout that is still waiting for a part, as when one item was
    // named twice and another left out.
    pilot_->SendFrame(protocol::EncodeByte(id::kLocation, protocol::location::kScreens));
    EXPECT_TRUE(log.Contains(std::string("refused a storage layout: ") + c.refusal)) << c.refusal;
    auto now = Storage(*pilot_);
    // The whole storage is compared, not just the changed item: a refused layout must not be
    // applied in part.
    for (const auto& before : parts_)
      EXPECT_EQ(Find(now, before.values.category, before.values.itemId)->place, before.place) << c.refusal;
  }
  // Past the bag's capacity (2000): every part in the kit's bag (the legs alone weigh 3000).
  auto layout = AsListed();
  // The bag is left mounted, so the refusal is about the weight and not about a missing bag. All
  // nine parts are named, and no further frame is needed to end the layout.
  for (auto& e : layout)
    if (e.category != category::kBag) e = {e.category, e.itemId, 0, 1, e.serial};
  LogCapture log;
  Send(layout);
  EXPECT_TRUE(log.Contains("a bag loaded past its capacity"));
}

TEST_F(TradeTest, AResetGivesTheKitAgainAndKeepsTheBank) {
  Player& pilot = LoggedIn("pilot");
  Answer(pilot, protocol::EncodeItemKind(id::kStoreBuy, {category::kHead, 1}));
  Answer(pilot, protocol::EncodeAmount(id::kBankDeposit, 1000));
  const server::AccountId pilotAccount = AccountOf("pilot");
  Change([&](Transaction& t) { return t.AddMoney(pilotAccount, Money::kMinerals, 40); });
  // Before this the player has 5000 - 2000 - 1000 = 2000 coren in hand, 1000 in the bank, 40 ore
  // and 8 items, so each value checked below except the balance has to change.
  Sent reset = Answer(pilot, protocol::EncodeEmpty(id::kResetUserData));
  EXPECT_EQ(reset.payload, Bytes{1});
  EXPECT_EQ(Storage(pilot).size(), 7u);
  protocol::AccountStatus account = Account(pilot);
  EXPECT_EQ(account.money, 5000);
  EXPECT_EQ(account.balance, 1000);
  EXPECT_EQ(account.ore, 0);
}

TEST_F(TradeTest, TheMissionRoomListsNoMatchRoomsAndRefusesToMakeOrJoinOne) {
  Player& pilot = LoggedIn("pilot");
  // These requests are accepted without any answer; an empty room list is shown by silence, not by
  // a frame.
  for (std::uint8_t quiet : {id::kMissionRoomEnter, id::kMatchRoomList, id::kMatchStart, id::kMatchLeave}) {
    pilot.SendFrame(protocol::EncodeEmpty(quiet));
    EXPECT_TRUE(pilot.Take().empty()) << int(quiet);
  }
  // The single byte 0 is the refusal, for making a room as for joining one.
  EXPECT_EQ(
      Answer(pilot, protocol::FrameWriter(id::kMatchCreate).U8(1).U32(100).Text("room").Finish()).payload,
      Bytes{0});
  EXPECT_EQ(Answer(pilot, protocol::FrameWriter(id::kMatchJoin).U32(0).U8(1).Finish()).payload, Bytes{0});
}

TEST_F(TradeTest, TradingFramesFromAGameAreRefused) {
  Player& pilot = LoggedIn("pilot");
  pilot.SendFrame(protocol::EncodeByte(id::kLocation, protocol::location::kField));
  // Takes whatever the change of place brought, so that the check for silence below sees only the
  // trading frames.
  pilot.Take();
  LogCapture log;
  pilot.SendFrame(protocol::EncodeItemKind(id::kStoreBuy, {category::kHead, 0}));
  pilot.SendFrame(protocol::EncodeAmount(id::kBankDeposit, 100));
  EXPECT_TRUE(pilot.Take().empty());
  // 0x04 is the field's own action there; the deposit is no frame of the field's.
  EXPECT_TRUE(log.Contains("refused frame id 0x16 where the player is not"));
  // Back to the screens, where the account can be asked for again. The full 5000 shows that
  // neither the purchase nor the deposit was carried out.
  pilot.SendFrame(protocol::EncodeByte(id::kLocation, protocol::location::kScreens));
  pilot.Take();
  EXPECT_EQ(Account(pilot).money, 5000);
}

}  // namespace
}  // namespace servertest
