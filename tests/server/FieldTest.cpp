// The field with several players, driven through frames as the clients send
// them (login, location 3, the entry request) over a store in memory, on a
// clock of the test's own: who hears of whom and in what order, relays,
// zone moves, items and their one owner, defeats and scores, the speed
// check, and what the store keeps.
#include "FieldFrames.h"
#include "ServerTestKit.h"
#include "economy/Rules.h"
#include "protocol/Economy.h"
#include "protocol/Field.h"

namespace servertest {
namespace {

namespace pf = protocol::field;
namespace fid = protocol::field::id;
namespace kind = protocol::field::kind;

// The client's frames.
Bytes MoveFrame(int x, int y, int direction = 0) {
  return protocol::FrameWriter(fid::kUserAction)
      .U16(static_cast<std::uint16_t>(x))
      .U16(static_cast<std::uint16_t>(y))
      .U8(static_cast<std::uint8_t>(direction))
      .U8(pf::action::kMove)
      .Finish();
}
Bytes ShotFrame(int x, int y, std::uint16_t weapon) {
  return protocol::FrameWriter(fid::kUserAction)
      .U16(static_cast<std::uint16_t>(x))
      .U16(static_cast<std::uint16_t>(y))
      .U8(0)
      .U8(pf::action::kFire)
      .U8(pf::action::kRightWeapon)
      .U16(weapon)
      .Finish();
}
Bytes ItemFrame(std::uint8_t action, int x, int y, pf::MapItem item) {
  protocol::FrameWriter w(fid::kUserAction);
  w.U16(static_cast<std::uint16_t>(x)).U16(static_cast<std::uint16_t>(y)).U8(0).U8(action);
  w.U16(item.x).U16(item.y).U8(item.kind);
  if (kind::IsAmount(item.kind)) w.U32(item.amount);
  else if (action == pf::action::kDrop) w.U16(item.itemId).U32(item.instance);
  else w.U16(item.itemId);
  return w.Finish();
}
Bytes IdFrame(std::uint8_t id, std::uint32_t value) { return protocol::FrameWriter(id).U32(value).Finish(); }
Bytes DefeatFrame(std::uint32_t attacker) {
  return protocol::FrameWriter(fid::kDefeat).U32(attacker).U32(100).U32(0).Finish();
}
Bytes ItemUsedFrame(std::uint8_t itemKind, std::int32_t energy) {
  return protocol::FrameWriter(fid::kItemUsed).U8(itemKind).U32(static_cast<std::uint32_t>(energy)).Finish();
}
Bytes Location(std::uint8_t place) { return protocol::EncodeByte(protocol::id::kLocation, place); }

// Zone (0, 0)'s first start cells, and its gate to zone (1, 0).
constexpr int kStartX = 55, kStartY = 93;
constexpr int kOtherStartX = 90, kOtherStartY = 93;

class FieldTest : public GameTest {
 protected:
  FieldTest() {
    world_.field().SetClock([this] { return now_; });
    world_.field().SeedChance(7);
  }

  // A player logged in and entered into the field as its client does it;
  // what it was sent is taken. Its user id.
  std::uint32_t Enter(Player& player, int zoneX = 0, int zoneY = 0, int cellX = kStartX,
                      int cellY = kStartY) {
    player.SendFrame(Location(protocol::location::kField));
    player.SendFrame(EnterFrame(zoneX, zoneY, cellX, cellY));
    auto sent = player.Take();
    EXPECT_FALSE(sent.empty());
    if (sent.empty() || sent[0].id != fid::kZoneEnter) return 0;
    return U32(sent[0].payload, 0);
  }
  std::uint32_t Entered(const std::string& name, int cellX = kStartX, int cellY = kStartY) {
    return Enter(LoggedIn(name), 0, 0, cellX, cellY);
  }
  Player& P(std::size_t index) { return *players_[index]; }

  std::vector<std::uint8_t> Ids(const std::vector<Sent>& sent) {
    std::vector<std::uint8_t> ids;
    for (const Sent& s : sent) ids.push_back(s.id);
    return ids;
  }
  std::vector<Sent> Only(std::uint8_t id, const std::vector<Sent>& sent) {
    std::vector<Sent> only;
    for (const Sent& s : sent)
      if (s.id == id) only.push_back(s);
    return only;
  }
  server::Character CharacterOf(std::uint32_t userId) {
    server::Character character;
    store_->Transact([&](server::Transaction& t) {
      character = *t.LoadCharacter({userId});
      return true;
    });
    return character;
  }
  std::vector<server::Item> ItemsOf(std::uint32_t userId, server::ItemPlace place) {
    std::vector<server::Item> items;
    store_->Transact([&](server::Transaction& t) {
      items = t.ListItems({userId}, place);
      return true;
    });
    return items;
  }

  std::int64_t now_ = 1000000;
};

TEST_F(FieldTest, ANewcomerHearsItsIdFirstThenItsRobotThenTheOthersWhoHearOfItOnce) {
  const std::uint32_t kim = Entered("kim");
  Player& lee = LoggedIn("lee");
  lee.SendFrame(Location(protocol::location::kField));
  lee.SendFrame(EnterFrame(0, 0, kOtherStartX, kOtherStartY));
  const auto sent = lee.Take();
  // Its own id; its kit, equipped (seven parts), its minerals, money and
  // record; then kim and kim's place. Never an enter of its own.
  std::vector<std::uint8_t> expected = {fid::kZoneEnter};
  expected.insert(expected.end(), 7 + 3, fid::kRobotData);
  expected.push_back(fid::kUserEnter);
  expected.push_back(fid::kUserAction);
  ASSERT_EQ(Ids(sent), expected);
  const std::uint32_t leeId = U32(sent[0].payload, 0);
  EXPECT_NE(leeId, kim);
  for (std::size_t i = 1; i <= 7; ++i)
    EXPECT_EQ(sent[i].payload[sent[i].payload.size() - 6], 1) << "equipped";
  EXPECT_EQ(sent[9].payload, (Bytes{pf::robot::kMoney, 0x88, 0x13, 0, 0}));  // the starting 5000
  EXPECT_EQ(sent[11].Text(), "kim");
  EXPECT_EQ(U32(sent[12].payload, 0), kim);
  EXPECT_EQ(U16(sent[12].payload, 4), kStartX * 32);
  // kim hears of lee once: its enter, then its place.
  const auto heard = P(0).Take();
  ASSERT_EQ(Ids(heard), (std::vector<std::uint8_t>{fid::kUserEnter, fid::kUserAction}));
  EXPECT_EQ(heard[0].Text(), "lee");
  EXPECT_EQ(U16(heard[1].payload, 4), kOtherStartX * 32);
  // A second entry request is refused and announces nothing.
  LogCapture log;
  lee.SendFrame(EnterFrame(0, 0, kOtherStartX, kOtherStartY));
  EXPECT_TRUE(P(0).Take().empty());
  EXPECT_TRUE(log.Contains("a field entry while in the field"));
}

TEST_F(FieldTest, MovesGoToTheOthersWithTheMoversOwnId) {
  const std::uint32_t kim = Entered("kim");
  Entered("lee");
  Drain();
  now_ += 200;
  P(0).SendFrame(MoveFrame(kStartX * 32 + 20, kStartY * 32, 9));
  EXPECT_TRUE(P(0).Take().empty());
  const auto seen = P(1).Take();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].payload.size(), 10u);
  EXPECT_EQ(U32(seen[0].payload, 0), kim);
  EXPECT_EQ(U16(seen[0].payload, 4), kStartX * 32 + 20);
  EXPECT_EQ(seen[0].payload[8], 9);
}

TEST_F(FieldTest, AShotComesBackToEveryoneWithItsDamageSpeedAndRange) {
  const std::uint32_t kim = Entered("kim");
  Entered("lee");
  Drain();
  // The kit's gun: right weapon 5, a burst gun of three shots per 400 ms.
  const auto gun = world_.catalogue().Part(kind::kRightWeapon, 5)->values;
  P(0).SendFrame(ShotFrame(kStartX * 32, kStartY * 32, 5));
  for (std::size_t p = 0; p < 2; ++p) {
    const auto seen = P(p).Take();
    ASSERT_EQ(seen.size(), 1u) << p;
    const Bytes& relay = seen[0].payload;
    ASSERT_EQ(relay.size(), 25u);
    EXPECT_EQ(U32(relay, 0), kim);
    EXPECT_EQ(relay[9], 1);
    EXPECT_EQ(relay[10], 5);
    // Seven parts of attack 10, the gun's 35: what its own client reckons.
    EXPECT_EQ(U32(relay, 17), 6u * 10 + gun.attack);
    EXPECT_EQ(relay[22], gun.bulletSpeed);
    EXPECT_EQ(relay[23], gun.duration);
  }
  // A weapon it has not on, and shots past its burst, go nowhere.
  LogCapture log;
  P(0).SendFrame(ShotFrame(kStartX * 32, kStartY * 32, 1));
  EXPECT_TRUE(P(1).Take().empty());
  int relayed = 0;
  for (int i = 0; i < 8; ++i) {
    P(0).SendFrame(ShotFrame(kStartX * 32, kStartY * 32, 5));
    relayed += static_cast<int>(P(1).Take().size());
  }
  EXPECT_EQ(relayed, 5);  // two bursts' worth in all, one spent above
  EXPECT_TRUE(log.Contains("a shot faster than its weapon fires"));
  // The gauge fills again with time.
  now_ += 400;
  P(0).SendFrame(ShotFrame(kStartX * 32, kStartY * 32, 5));
  EXPECT_EQ(P(1).Take().size(), 1u);
}

TEST_F(FieldTest, ChatStaysInTheZoneAndShoutsReachTheWholeField) {
  Entered("kim");
  Entered("lee");
  Player& park = LoggedIn("park");
  Enter(park, 1, 0, 65, 110);
  Drain();
  P(0).SendFrame(protocol::EncodeText(fid::kChat, "hello"));
  for (std::size_t p : {0, 1}) EXPECT_EQ(P(p).Take()[0].Texts(), (std::vector<std::string>{"kim", "hello"}));
  EXPECT_TRUE(park.Take().empty());
  P(1).SendFrame(protocol::FrameWriter(fid::kShout).Text("1").Text("all").Finish());
  for (Player* p : {&P(0), &P(1), &park}) {
    const auto seen = p->Take();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].id, fid::kShout);
    EXPECT_EQ(seen[0].Texts(), (std::vector<std::string>{"lee", "all"}));
  }
}

TEST_F(FieldTest, AZoneMoveThroughAGateTellsBothZonesAndResendsTheNewOne) {
  Entered("kim");
  const std::uint32_t lee = Entered("lee");
  Player& park = LoggedIn("park");
  Enter(park, 1, 0, 65, 110);
  // park drops money in zone (1, 0): lee is told of it when it arrives.
  const pf::MapItem money{65 * 32 + 60, 110 * 32 + 60, kind::kMoney, 0, 50, 0};
  park.SendFrame(ItemFrame(pf::action::kDrop, 65 * 32, 110 * 32, money));
  Drain();
  LogCapture log;
  // Away from the gate: refused.
  P(1).SendFrame(protocol::FrameWriter(fid::kZoneChange).U16(1).U16(0).Finish());
  EXPECT_EQ(P(1).Take()[0].payload, Bytes{2});
  // A move the server takes brings lee onto the gate's pad (378, 200).
  now_ += 60000;
  P(1).SendFrame(MoveFrame(378 * 32, 200 * 32));
  P(1).SendFrame(protocol::FrameWriter(fid::kZoneChange).U16(1).U16(0).Finish());
  EXPECT_EQ(P(1).Take()[0].payload, Bytes{1});
  // The move names the gate's target cell; another cell is refused.
  P(1).SendFrame(protocol::FrameWriter(fid::kZoneMove).U16(1).U16(0).U16(10).U16(10).Finish());
  EXPECT_TRUE(log.Contains("a zone move to 1,0 that was not granted"));
  P(0).Take();
  P(1).SendFrame(protocol::FrameWriter(fid::kZoneMove).U16(1).U16(0).U16(64).U16(110).Finish());
  const auto moved = P(1).Take();
  ASSERT_EQ(moved.size(), 4u);
  EXPECT_EQ(moved[0].id, fid::kZoneMove);
  EXPECT_EQ(std::string(moved[0].payload.begin() + 8, moved[0].payload.end() - 1), "A0100");
  EXPECT_EQ(Ids(moved), (std::vector<std::uint8_t>{fid::kZoneMove, fid::kUserEnter, fid::kUserAction,
                                                   fid::kItemDropped}));
  EXPECT_EQ(moved[1].Text(), "park");
  EXPECT_EQ(U32(moved[3].payload, 5), 50u);
  // The old zone hears lee leave; the new one hears it come, at its target cell.
  const auto left = P(0).Take();
  ASSERT_EQ(Ids(left), std::vector<std::uint8_t>{fid::kUserLeave});
  EXPECT_EQ(U32(left[0].payload, 0), lee);
  const auto came = park.Take();
  ASSERT_EQ(Ids(came), (std::vector<std::uint8_t>{fid::kUserEnter, fid::kUserAction}));
  EXPECT_EQ(U16(came[1].payload, 4), 64 * 32);
  // A granted change is spent by its move.
  P(1).SendFrame(protocol::FrameWriter(fid::kZoneMove).U16(1).U16(0).U16(64).U16(110).Finish());
  EXPECT_TRUE(P(1).Take().empty());
}

TEST_F(FieldTest, TwoPickUpsOfOneItemInOneInstantGiveItToOne) {
  const std::uint32_t kim = Entered("kim");
  const std::uint32_t lee = Entered("lee", kStartX + 1, kStartY);
  const std::uint32_t park = Entered("park", kStartX + 2, kStartY);
  Drain();
  // kim drops 100 money in front of them all: answered, then laid for everyone.
  const pf::MapItem money{static_cast<std::uint16_t>(kStartX * 32 + 100),
                          static_cast<std::uint16_t>(kStartY * 32 + 48),
                          kind::kMoney,
                          0,
                          100,
                          0};
  P(0).SendFrame(ItemFrame(pf::action::kDrop, kStartX * 32, kStartY * 32, money));
  EXPECT_EQ(Ids(P(0).Take()), (std::vector<std::uint8_t>{fid::kDropAck, fid::kItemDropped}));
  EXPECT_EQ(Ids(P(1).Take()), std::vector<std::uint8_t>{fid::kItemDropped});
  Drain();
  // lee and park ask for it one after the other; lee asks twice.
  P(1).SendFrame(ItemFrame(pf::action::kPickUp, (kStartX + 1) * 32, kStartY * 32, money));
  P(2).SendFrame(ItemFrame(pf::action::kPickUp, (kStartX + 2) * 32, kStartY * 32, money));
  P(1).SendFrame(ItemFrame(pf::action::kPickUp, (kStartX + 1) * 32, kStartY * 32, money));
  const auto leeSaw = P(1).Take();
  ASSERT_EQ(Ids(leeSaw),
            (std::vector<std::uint8_t>{fid::kPickupResult, fid::kItemRemoved, fid::kPickupResult}));
  EXPECT_EQ(leeSaw[0].payload, (Bytes{1, kind::kMoney, 100, 0, 0, 0}));
  EXPECT_EQ(leeSaw[2].payload[0], 2);
  const auto parkSaw = P(2).Take();
  ASSERT_EQ(Ids(parkSaw), (std::vector<std::uint8_t>{fid::kItemRemoved, fid::kPickupResult}));
  EXPECT_EQ(parkSaw[1].payload[0], 2);
  EXPECT_EQ(Ids(P(0).Take()), std::vector<std::uint8_t>{fid::kItemRemoved});
  // What the store keeps: kim 100 less, lee 100 more, park as it was.
  EXPECT_EQ(CharacterOf(kim).money, server::economy::kStartingMoney - 100);
  EXPECT_EQ(CharacterOf(lee).money, server::economy::kStartingMoney + 100);
  EXPECT_EQ(CharacterOf(park).money, server::economy::kStartingMoney);
}

TEST_F(FieldTest, APartHasOneOwnerFromBagToMapToBag) {
  const std::uint32_t kim = Entered("kim");
  const std::uint32_t lee = Entered("lee");
  Drain();
  // kim takes its gun off (into its bag), then drops it; lee cannot drop it.
  const auto gun = ItemsOf(kim, server::ItemPlace::kEquipped);
  auto gunItem = std::find_if(gun.begin(), gun.end(),
                              [](const server::Item& i) { return i.kind == kind::kRightWeapon; });
  ASSERT_NE(gunItem, gun.end());
  const auto instance = static_cast<std::uint32_t>(gunItem->id);
  P(0).SendFrame(protocol::FrameWriter(fid::kEquipChange)
                     .U8(kind::kRightWeapon)
                     .U16(pf::kTakenOff)
                     .U32(instance)
                     .Finish());
  const auto change = Only(fid::kPartChange, P(1).Take());
  ASSERT_EQ(change.size(), 1u);
  EXPECT_EQ(U16(change[0].payload, 5), pf::kTakenOff);
  const pf::MapItem part{static_cast<std::uint16_t>(kStartX * 32 + 60),
                         static_cast<std::uint16_t>(kStartY * 32 + 60),
                         kind::kRightWeapon,
                         5,
                         0,
                         instance};
  P(1).SendFrame(ItemFrame(pf::action::kDrop, kStartX * 32, kStartY * 32, part));
  EXPECT_EQ(P(1).Take()[0].payload, Bytes{2});
  P(0).SendFrame(ItemFrame(pf::action::kDrop, kStartX * 32, kStartY * 32, part));
  EXPECT_EQ(P(0).Take()[0].payload, Bytes{1});
  EXPECT_TRUE(ItemsOf(kim, server::ItemPlace::kBag).empty());
  // lee picks it up: the item's values, and a new instance of lee's own.
  P(1).Take();
  P(1).SendFrame(ItemFrame(pf::action::kPickUp, kStartX * 32, kStartY * 32, part));
  const auto picked = P(1).Take();
  ASSERT_EQ(picked[0].id, fid::kPickupResult);
  ASSERT_EQ(picked[0].payload.size(), 39u);
  EXPECT_EQ(picked[0].payload[0], 1);
  const auto bag = ItemsOf(lee, server::ItemPlace::kBag);
  ASSERT_EQ(bag.size(), 1u);
  EXPECT_EQ(bag[0].itemId, 5u);
  EXPECT_EQ(U32(picked[0].payload, 35), static_cast<std::uint32_t>(bag[0].id));
}

TEST_F(FieldTest, ADefeatCountsForTheAttackerThatFiredAndEndsTheVictimsPresence) {
  const std::uint32_t kim = Entered("kim");
  const std::uint32_t lee = Entered("lee");
  const std::uint32_t park = Entered("park");
  Drain();
  // park named as its attacker never fired: lee blew itself up.
  P(1).SendFrame(DefeatFrame(park));
  for (std::size_t p = 0; p < 3; ++p) {
    const auto seen = P(p).Take();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].payload, (Bytes{static_cast<std::uint8_t>(lee), 0, 0, 0, static_cast<std::uint8_t>(lee),
                                      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  }
  EXPECT_EQ(CharacterOf(lee).deaths, 1);
  // Defeated, lee moves for nobody and its leave is no news.
  now_ += 1000;
  P(1).SendFrame(MoveFrame(kStartX * 32 + 10, kStartY * 32));
  P(1).SendFrame(protocol::EncodeEmpty(fid::kLeave));
  EXPECT_TRUE(P(0).Take().empty());

  // kim fires, then park falls naming kim: kim scores.
  store_->Transact([&](server::Transaction& t) { return t.ChangeRecord({park}, {250, 0, 0, 0}); });
  Player& parkPlayer = P(2);
  parkPlayer.SendFrame(protocol::EncodeEmpty(fid::kLeave));
  parkPlayer.SendFrame(Location(protocol::location::kLeaving));
  Enter(parkPlayer);
  P(0).SendFrame(ShotFrame(kStartX * 32, kStartY * 32, 5));
  Drain();
  parkPlayer.SendFrame(DefeatFrame(kim));
  const auto seen = P(0).Take();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(U32(seen[0].payload, 0), park);
  EXPECT_EQ(U32(seen[0].payload, 4), kim);
  EXPECT_EQ(U32(seen[0].payload, 8), 50u);  // a fifth of park's 250 points
  EXPECT_EQ(U32(seen[0].payload, 12), 50u);
  EXPECT_EQ(CharacterOf(kim).kills, 1);
  EXPECT_EQ(CharacterOf(kim).score, 50);
  EXPECT_EQ(CharacterOf(kim).points, 50);
  EXPECT_EQ(CharacterOf(park).points, 200);
  EXPECT_EQ(CharacterOf(park).deaths, 1);
  // The killer's report of it changes nothing more.
  P(0).SendFrame(protocol::FrameWriter(fid::kKillReport).U8(0).U32(50).U32(50).Finish());
  EXPECT_EQ(CharacterOf(kim).score, 50);
}

TEST_F(FieldTest, MovesFasterThanTheRobotGoesAreRefusedAndItIsPutBack) {
  const std::uint32_t kim = Entered("kim");
  Entered("lee");
  Drain();
  LogCapture log;
  const int x = kStartX * 32, y = kStartY * 32;
  // The kit's robot goes at most some 2 pixels a millisecond along an axis
  // (legs 0.1, a booster of capacity 915 and factor 1); with the network's
  // 500 ms and 64 pixels of slack, 200 ms allow about 1500 pixels.
  now_ += 200;
  P(0).SendFrame(MoveFrame(x + 1000, y));
  EXPECT_EQ(P(1).Take().size(), 1u);
  now_ += 200;
  P(0).SendFrame(MoveFrame(x + 1000, y + 2000));
  EXPECT_TRUE(P(1).Take().empty());
  // Two reports sent 200 ms apart that arrive together both pass.
  P(0).SendFrame(MoveFrame(x + 1200, y));
  P(0).SendFrame(MoveFrame(x + 1400, y));
  EXPECT_EQ(P(1).Take().size(), 2u);
  // Three refusals in a row: the robot is put back where it last stood, with
  // its zone told again (its client forgets it with the map).
  for (int i = 0; i < 3; ++i) P(0).SendFrame(MoveFrame(x + 9000, y));
  const auto back = P(0).Take();
  ASSERT_EQ(Ids(back), (std::vector<std::uint8_t>{fid::kZoneMove, fid::kUserEnter, fid::kUserAction}));
  EXPECT_EQ(U16(back[0].payload, 4), (x + 1400) / 32);
  EXPECT_EQ(std::string(back[0].payload.begin() + 8, back[0].payload.end() - 1), "A0000");
  const auto seen = P(1).Take();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(U32(seen[0].payload, 0), kim);
  EXPECT_EQ(U16(seen[0].payload, 4), (x + 1400) / 32 * 32);
  EXPECT_EQ(log.lines.size(), 4u);
}

TEST_F(FieldTest, AlliancesAreToldOnceKeptAndShownToALateJoiner) {
  const std::uint32_t kim = Entered("kim");
  const std::uint32_t lee = Entered("lee");
  Drain();
  P(0).SendFrame(IdFrame(fid::kAllySet, lee));
  P(0).SendFrame(IdFrame(fid::kAllySet, lee));  // its client announces a stored ally again
  for (std::size_t p : {0, 1}) {
    const auto seen = P(p).Take();
    ASSERT_EQ(seen.size(), 1u) << p;
    EXPECT_EQ(seen[0].payload,
              (Bytes{static_cast<std::uint8_t>(kim), 0, 0, 0, static_cast<std::uint8_t>(lee), 0, 0, 0}));
  }
  std::vector<std::string> allies;
  store_->Transact([&](server::Transaction& t) {
    allies = t.ListAllies({kim});
    return true;
  });
  EXPECT_EQ(allies, std::vector<std::string>{"lee"});
  LogCapture log;
  P(0).SendFrame(IdFrame(fid::kAllySet, 9999));
  EXPECT_TRUE(log.Contains("an alliance with 9999, who is not in its zone"));
  Player& park = LoggedIn("park");
  park.SendFrame(Location(protocol::location::kField));
  park.SendFrame(EnterFrame(0, 0, kOtherStartX, kOtherStartY));
  EXPECT_EQ(Only(fid::kAllySet, park.Take()).size(), 1u);
}

TEST_F(FieldTest, TheClientsDamageReportsKeepEnergiesThatOnlyGoDown) {
  const std::uint32_t kim = Entered("kim");
  Drain();
  LogCapture log;
  P(0).SendFrame(ItemUsedFrame(kind::kBody, 450));
  P(0).SendFrame(ItemUsedFrame(kind::kBody, 480));
  auto bodyEnergy = [&] {
    for (const auto& item : ItemsOf(kim, server::ItemPlace::kEquipped))
      if (item.kind == kind::kBody) return item.energy;
    return -1;
  };
  EXPECT_EQ(bodyEnergy(), 450);
  EXPECT_TRUE(log.Contains("a use report that gives a part energy back"));
  // A defeated body comes back with a tenth of its energy at the next entry.
  P(0).SendFrame(ItemUsedFrame(kind::kBody, 0));
  P(0).SendFrame(protocol::EncodeEmpty(fid::kLeave));
  P(0).SendFrame(Location(protocol::location::kLeaving));
  Enter(P(0));
  EXPECT_EQ(bodyEnergy(), 50);
  // The gun used up is gone.
  P(0).SendFrame(ItemUsedFrame(kind::kRightWeapon, 0));
  EXPECT_EQ(ItemsOf(kim, server::ItemPlace::kEquipped).size(), 6u);
}

// One item model from the store to the field and back: the field sends a
// part's durability (a weapon's uses) and a weapon's rounds as the store
// keeps them, and keeps what shots and hits spent where the storage reads
// and refills them.
TEST_F(FieldTest, UsesRoundsAndDamageAreTheStoresFromTheFieldToTheStorageAndBack) {
  // The robot data's values of a kind, read as the screens read a part.
  auto robotPart = [](const std::vector<Sent>& sent, std::uint8_t itemKind) {
    protocol::PartValues values;
    for (const Sent& s : sent) {
      if (s.id != fid::kRobotData || s.payload.empty() || s.payload[0] != itemKind) continue;
      protocol::PayloadReader reader(s.payload);
      EXPECT_TRUE(protocol::ReadPartValues(reader, &values));
    }
    return values;
  };
  auto storedPart = [&](std::uint8_t itemKind) {
    P(0).SendFrame(protocol::EncodeEmpty(protocol::id::kStoredPart));
    for (const Sent& s : P(0).Take()) {
      const Bytes frame = protocol::FrameWriter(s.id).Raw(s.payload).Finish();
      protocol::FrameView view;
      protocol::ViewFrame(frame, &view);
      auto part = protocol::DecodeStoredPart(view);
      if (part && part->values.category == itemKind) return *part;
    }
    ADD_FAILURE() << "no part of kind " << int(itemKind);
    return protocol::StoredPart{};
  };
  const auto& gun = world_.catalogue().Part(kind::kRightWeapon, 5)->values;
  Player& kim = LoggedIn("kim");
  kim.SendFrame(Location(protocol::location::kField));
  kim.SendFrame(EnterFrame(0, 0, kStartX, kStartY));
  auto entry = robotPart(kim.Take(), kind::kRightWeapon);
  EXPECT_EQ(entry.durability, gun.durability);
  EXPECT_EQ(entry.magazine, gun.magazine);
  // Two shots spend two uses and two rounds; a hit lowers the body.
  kim.SendFrame(ShotFrame(kStartX * 32, kStartY * 32, 5));
  kim.SendFrame(ShotFrame(kStartX * 32, kStartY * 32, 5));
  kim.SendFrame(ItemUsedFrame(kind::kBody, 450));
  kim.SendFrame(protocol::EncodeEmpty(fid::kLeave));
  kim.SendFrame(Location(protocol::location::kLobby));
  kim.Take();
  const protocol::StoredPart stored = storedPart(kind::kRightWeapon);
  EXPECT_EQ(stored.values.durability, gun.durability - 2);
  EXPECT_EQ(stored.values.magazine, gun.magazine - 2);
  EXPECT_EQ(storedPart(kind::kBody).values.durability, 450);
  // The field sends them as they are kept.
  kim.SendFrame(Location(protocol::location::kField));
  kim.SendFrame(EnterFrame(0, 0, kStartX, kStartY));
  entry = robotPart(kim.Take(), kind::kRightWeapon);
  EXPECT_EQ(entry.durability, gun.durability - 2);
  EXPECT_EQ(entry.magazine, gun.magazine - 2);
  kim.SendFrame(protocol::EncodeEmpty(fid::kLeave));
  kim.SendFrame(Location(protocol::location::kLobby));
  kim.Take();
  // The storage refills the two rounds; the field sends the full magazine
  // with the uses and the damage as they were.
  kim.SendFrame(protocol::EncodeRefillRequest({kind::kRightWeapon, 5, stored.serial, 2}));
  kim.Take();
  EXPECT_EQ(storedPart(kind::kRightWeapon).values.magazine, gun.magazine);
  kim.SendFrame(Location(protocol::location::kField));
  kim.SendFrame(EnterFrame(0, 0, kStartX, kStartY));
  const auto again = kim.Take();
  entry = robotPart(again, kind::kRightWeapon);
  EXPECT_EQ(entry.durability, gun.durability - 2);
  EXPECT_EQ(entry.magazine, gun.magazine);
  EXPECT_EQ(robotPart(again, kind::kBody).durability, 450);
}

TEST_F(FieldTest, LeavingOrClosingTellsTheZoneOnce) {
  const std::uint32_t kim = Entered("kim");
  const std::uint32_t lee = Entered("lee");
  Drain();
  // The field's unload: 5, location 5, the user list, location 2.
  P(0).SendFrame(protocol::EncodeEmpty(fid::kLeave));
  P(0).SendFrame(Location(protocol::location::kLeaving));
  P(0).SendFrame(protocol::EncodeEmpty(protocol::id::kUserList));
  P(0).SendFrame(Location(protocol::location::kScreens));
  auto seen = P(1).Take();
  ASSERT_EQ(Ids(seen), std::vector<std::uint8_t>{fid::kUserLeave});
  EXPECT_EQ(U32(seen[0].payload, 0), kim);
  Enter(P(0));
  P(1).Take();
  P(1).session.OnClosed();
  seen = P(0).Take();
  ASSERT_EQ(Ids(seen), std::vector<std::uint8_t>{fid::kUserLeave});
  EXPECT_EQ(U32(seen[0].payload, 0), lee);
}

TEST_F(FieldTest, EntriesTheServerDoesNotTakeAsTheyComeAreMovedWhereItSays) {
  // A zone it does not serve, and a cell none of the zone's: a zone move to a start cell.
  Player& kim = LoggedIn("kim");
  kim.SendFrame(Location(protocol::location::kField));
  kim.SendFrame(EnterFrame(9, 9, 1, 1));
  auto move = Only(fid::kZoneMove, kim.Take());
  ASSERT_EQ(move.size(), 1u);
  EXPECT_EQ(U16(move[0].payload, 4), kStartX);
  EXPECT_EQ(U16(move[0].payload, 6), kStartY);
}

TEST_F(FieldTest, MineralsAppearInZonesWithRobotsAndAreTheFirstPickersToKeep) {
  const std::uint32_t kim = Entered("kim");
  Drain();
  world_.field().Tick();
  now_ += server::field::Field::kMineralEveryMs;
  world_.field().Tick();
  const auto laid = P(0).Take();
  ASSERT_EQ(Ids(laid), std::vector<std::uint8_t>{fid::kItemDropped});
  pf::MapItem heap{
      U16(laid[0].payload, 0), U16(laid[0].payload, 2), kind::kMinerals, 0, U32(laid[0].payload, 5), 0};
  EXPECT_GE(heap.amount, 10u);
  EXPECT_LE(heap.amount, 50u);
  now_ += 60000;
  P(0).SendFrame(ItemFrame(pf::action::kPickUp, heap.x - 40, heap.y - 40, heap));
  EXPECT_EQ(Ids(P(0).Take()), (std::vector<std::uint8_t>{fid::kPickupResult, fid::kItemRemoved}));
  EXPECT_EQ(CharacterOf(kim).minerals, heap.amount);
}

}  // namespace
}  // namespace servertest
