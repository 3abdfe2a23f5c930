// The field's frames: the lengths and offsets the client reads, and the
// client's own frames read back (or refused when their length lies).
#include <tuple>

#include <gtest/gtest.h>

#include "protocol/Field.h"
#include "protocol/Missions.h"

namespace {

using protocol::Bytes;
namespace field = protocol::field;
namespace kind = protocol::field::kind;

protocol::FrameView View(const Bytes& frame) {
  protocol::FrameView view;
  EXPECT_TRUE(protocol::ViewFrame(frame, &view));
  return view;
}

std::uint32_t U32At(const Bytes& frame, std::size_t at) {
  return frame[at] | (frame[at + 1] << 8) | (frame[at + 2] << 16) |
         (static_cast<std::uint32_t>(frame[at + 3]) << 24);
}

field::ItemBlock Item(std::uint8_t itemKind) {
  field::ItemBlock item;
  item.part.category = itemKind;
  item.part.itemId = 3;
  item.gadget.type = 3;
  item.part.durability = 700;
  item.instance = 0xA1B2C3D4;
  item.name = "abcd";
  return item;
}

TEST(FieldItemTest, EveryKindHasTheLengthAndPlacesTheClientReads) {
  // The robot data: its length, the equip byte and the instance; the pick-up
  // result: its length and the instance (the same block one byte later,
  // without the shield byte).
  struct Case {
    std::uint8_t kind;
    std::size_t robotLength, equipAt, instanceAt, pickupLength, pickupInstanceAt;
  } cases[] = {
      {kind::kHead, 35, 28, 30, 36, 31},
      {kind::kBody, 33, 26, 28, 34, 29},
      {kind::kArms, 33, 26, 28, 34, 29},
      {kind::kLegs, 34, 27, 29, 35, 30},
      {kind::kRightWeapon, 42, 35, 37, 43, 38},
      {kind::kShield, 34, 27, 29, 34, 29},
      {kind::kShoulderWeapon, 42, 35, 37, 43, 38},
      {kind::kBooster, 34, 27, 29, 35, 30},
      {kind::kBag, 37, 30, 32, 38, 33},
      {kind::kSpecialWeapon, 33 + 4, 0, 27, 34 + 4, 28},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    const Bytes equipped = field::EncodeRobotItem(Item(c.kind), true);
    ASSERT_EQ(equipped.size(), c.robotLength);
    EXPECT_EQ(equipped[3], c.kind);
    EXPECT_EQ(U32At(equipped, c.instanceAt), 0xA1B2C3D4u);
    if (c.kind != kind::kSpecialWeapon) {
      EXPECT_EQ(equipped[c.equipAt], 1);
      EXPECT_EQ(field::EncodeRobotItem(Item(c.kind), false)[c.equipAt + 1], 1);  // into the bag
      EXPECT_EQ(U32At(equipped, 18), 700u);
    }
    const Bytes picked = field::EncodePickupItem(Item(c.kind));
    ASSERT_EQ(picked.size(), c.pickupLength);
    EXPECT_EQ(picked[3], 1);
    EXPECT_EQ(picked[4], c.kind);
    EXPECT_EQ(U32At(picked, c.pickupInstanceAt), 0xA1B2C3D4u);
  }
  // A special weapon's name follows its instance.
  const Bytes special = field::EncodeRobotItem(Item(kind::kSpecialWeapon), false);
  EXPECT_EQ(std::string(special.begin() + 31, special.begin() + 35), "abcd");
}

TEST(FieldItemTest, AWeaponsBytesSitWhereTheRobotAndTheItemsReadThem) {
  field::ItemBlock gun = Item(kind::kRightWeapon);
  gun.part.fireInterval = 4;
  gun.part.bulletSpeed = 9;
  gun.part.duration = 10;
  gun.part.fireKind = 5;
  gun.part.magazine = 160;
  gun.part.burst = 3;
  const Bytes robot = field::EncodeRobotItem(gun, true);
  EXPECT_EQ(Bytes(robot.begin() + 26, robot.begin() + 30), (Bytes{4, 9, 10, 5}));
  EXPECT_EQ(U32At(robot, 30), 160u);
  EXPECT_EQ(robot[34], 3);
  const Bytes picked = field::EncodePickupItem(gun);
  EXPECT_EQ(Bytes(picked.begin() + 27, picked.begin() + 31), (Bytes{4, 9, 10, 5}));
  EXPECT_EQ(U32At(picked, 31), 160u);
  EXPECT_EQ(picked[35], 3);
}

// The field's item is the screens' part: what the robot data and the
// pick-up result carry reads back, with the screens' reader, as the values
// the storage and the store send; a special weapon's record likewise.
TEST(FieldItemTest, TheItemReadsBackAsTheScreensPartValues) {
  field::ItemBlock item;
  item.part = {kind::kHead, 6, 220, 7000, 40, 1100, 40, 28, 11, 2, 0, 0, 0, 0, 0, 0, 0};
  item.instance = 9;
  field::ItemBlock shield = item;
  shield.part = {kind::kShield, 2, 140, 3000, 20, 700, 20, 16, 2, 0, 0, 0, 0, 0, 0, 0, 0};
  field::ItemBlock bag = item;
  bag.part = {kind::kBag, 4, 180, 5000, 30, 900, 30, 22, 0, 0, 4000, 0, 0, 0, 0, 0, 0};
  for (const field::ItemBlock& block : {item, shield, bag}) {
    SCOPED_TRACE(static_cast<int>(block.kind()));
    for (bool pickup : {false, true}) {
      const Bytes frame = pickup ? field::EncodePickupItem(block) : field::EncodeRobotItem(block, true);
      protocol::PayloadReader reader(View(frame).payload);
      if (pickup) reader.U8();  // the result byte
      protocol::PartValues read;
      ASSERT_TRUE(protocol::ReadPartValues(
          reader, &read, pickup ? protocol::ShieldByte::kLeftOut : protocol::ShieldByte::kWritten));
      protocol::PartValues expected = block.part;
      if (pickup && block.kind() == kind::kShield) expected.first = 0;  // not carried
      EXPECT_EQ(read, expected);
    }
  }
  field::ItemBlock special;
  special.part.category = kind::kSpecialWeapon;
  special.gadget = {6, 20, 1500, 0, 0, 0, 200};
  const Bytes frame = field::EncodeRobotItem(special, false);
  protocol::PayloadReader reader(View(frame).payload);
  ASSERT_EQ(reader.U8(), kind::kSpecialWeapon);
  protocol::GadgetValues read;
  protocol::ReadGadgetValues(reader, &read);
  EXPECT_EQ(read, special.gadget);
}

// After a special weapon's record the robot data has six bytes the client
// skips, zeros even for one in the bag, then the item's id and its name.
TEST(FieldItemTest, ASpecialWeaponsRecordIsFollowedBySixZerosItsIdAndName) {
  field::ItemBlock special;
  special.part.category = kind::kSpecialWeapon;
  special.gadget = {6, 20, 1500, 0, 0, 0, 200};
  special.instance = 0x0A0B0C0D;
  special.name = "EMP";
  const Bytes frame = field::EncodeRobotItem(special, false);
  EXPECT_EQ(Bytes(frame.begin() + 21, frame.end()),
            (Bytes{0, 0, 0, 0, 0, 0, 0x0D, 0x0C, 0x0B, 0x0A, 'E', 'M', 'P', 0, 0xF2}));
}

TEST(FieldRelayTest, RelaysCarryTheActorsIdAndTheFieldsTheClientsRead) {
  const Bytes move = field::EncodeMoveRelay(7, 1600, 2300, 18);
  EXPECT_EQ(move, (Bytes{0xF1, 14, 4, 7, 0, 0, 0, 0x40, 0x06, 0xFC, 0x08, 18, 0, 0xF2}));
  field::ShotRelay shot{7, 1600, 2300, 0, field::action::kRightWeapon, 5, 0, 95, 9, 10};
  const Bytes fired = field::EncodeShotRelay(shot);
  ASSERT_EQ(fired.size(), 29u);
  EXPECT_EQ(fired[12], 1);
  EXPECT_EQ(fired[13], 5);
  EXPECT_EQ(U32At(fired, 20), 95u);
  EXPECT_EQ(fired[25], 9);
  EXPECT_EQ(fired[26], 10);
  field::UserAction use;
  use.x = 100;
  use.y = 200;
  use.partId = 6;
  use.target = 42;
  const Bytes special = field::EncodeSpecialRelay(7, use);
  ASSERT_EQ(special.size(), 21u);
  EXPECT_EQ(special[13], 8);
  EXPECT_EQ(special[14], 6);
  EXPECT_EQ(U32At(special, 16), 42u);
  // As a client reads them back: who, where, what.
  auto moved = field::DecodeActionRelay(View(move));
  ASSERT_TRUE(moved);
  EXPECT_EQ(std::tuple(moved->userId, moved->x, moved->y, moved->direction, moved->action),
            std::tuple(7u, 1600, 2300, 18, 0));
  auto shotRead = field::DecodeActionRelay(View(fired));
  ASSERT_TRUE(shotRead);
  EXPECT_EQ(std::tuple(shotRead->action, shotRead->weapon, shotRead->partId, shotRead->damage),
            std::tuple(1, 5, 5, 95));
  // A shot cut before its damage is not one.
  Bytes cut(fired.begin(), fired.begin() + 22);
  cut[1] = 23;
  cut.push_back(0xF2);
  EXPECT_FALSE(field::DecodeActionRelay(View(cut)));
  EXPECT_EQ(U32At(special, 16), field::DecodeActionRelay(View(special))->target);
  // The victim's report, as its client sends it and the server reads it.
  const Bytes report = field::EncodeDefeatReport({1003, 40, -12});
  EXPECT_EQ(report.size(), 16u);
  auto reportRead = field::DecodeDefeatReport(View(report));
  ASSERT_TRUE(reportRead);
  EXPECT_EQ(std::tuple(reportRead->attacker, reportRead->attack, reportRead->points),
            std::tuple(1003u, 40, -12));
  EXPECT_FALSE(field::DecodeActionRelay(View(Bytes{0xF1, 12, 4, 7, 0, 0, 0, 0x40, 0x06, 0xFC, 0x08, 0xF2})));

  field::UserEnter user;
  user.name = "alpha";
  user.userId = 1001;
  user.beginner = true;
  const Bytes enter = field::EncodeUserEnter(user);
  ASSERT_EQ(enter.size(), 43u + 5);
  EXPECT_EQ(U32At(enter, 4 + 5), 1001u);
  EXPECT_EQ(enter[4 + 5 + 37], 1);
  EXPECT_EQ(field::EncodeZoneMove(0, 0, 55, 93, "A0000"),
            (Bytes{0xF1, 18, 0x22, 0, 0, 0, 0, 55, 0, 93, 0, 'A', '0', '0', '0', '0', 0, 0xF2}));
  EXPECT_TRUE(field::EncodeZoneMove(0, 0, 0, 0, std::string(88, 'a')).empty());
}

TEST(FieldActionTest, TheClientsActionFramesReadBackAndLyingLengthsAreRefused) {
  // Frames as the robot and the map items build them.
  const Bytes move{0xF1, 10, 4, 0x40, 0x06, 0xFC, 0x08, 9, 0, 0xF2};
  const Bytes shot{0xF1, 13, 4, 1, 0, 2, 0, 0, 1, 5, 5, 0, 0xF2};
  const Bytes bomb{0xF1, 17, 4, 1, 0, 2, 0, 0, 1, 7, 3, 0, 0xE9, 3, 0, 0, 0xF2};
  const Bytes dropMoney{0xF1, 19, 4, 1, 0, 2, 0, 0, 2, 0x10, 0, 0x20, 0, 12, 100, 0, 0, 0, 0xF2};
  const Bytes dropPart{0xF1, 21, 4, 1, 0, 2, 0, 0, 2, 0x10, 0, 0x20, 0, 5, 3, 0, 9, 0, 0, 0, 0xF2};
  const Bytes pickPart{0xF1, 17, 4, 1, 0, 2, 0, 0, 3, 0x10, 0, 0x20, 0, 5, 3, 0, 0xF2};
  auto a = field::DecodeUserAction(View(move));
  ASSERT_TRUE(a);
  EXPECT_EQ(a->x, 1600);
  EXPECT_EQ(a->direction, 9);
  a = field::DecodeUserAction(View(shot));
  ASSERT_TRUE(a);
  EXPECT_EQ(a->weapon, 5);
  EXPECT_EQ(a->partId, 5);
  a = field::DecodeUserAction(View(bomb));
  ASSERT_TRUE(a);
  EXPECT_EQ(a->target, 1001u);
  a = field::DecodeUserAction(View(dropMoney));
  ASSERT_TRUE(a);
  EXPECT_EQ(a->item.kind, 12);
  EXPECT_EQ(a->item.amount, 100u);
  a = field::DecodeUserAction(View(dropPart));
  ASSERT_TRUE(a);
  EXPECT_EQ(a->item.itemId, 3);
  EXPECT_EQ(a->item.instance, 9u);
  EXPECT_EQ(a->item.x, 0x10);
  a = field::DecodeUserAction(View(pickPart));
  ASSERT_TRUE(a);
  EXPECT_EQ(a->item.y, 0x20);
  // A client's frames (the bot's) are these bytes again.
  for (const Bytes& frame : {move, shot, bomb, dropMoney, dropPart, pickPart})
    EXPECT_EQ(field::EncodeUserAction(*field::DecodeUserAction(View(frame))), frame) << frame.size();
  EXPECT_EQ(field::EncodeZoneEnter({0, 0, 72, 93}), (Bytes{0xF1, 12, 1, 0, 0, 0, 0, 72, 0, 93, 0, 0xF2}));

  // One byte short or long, a shot of another weapon's length, an unknown action.
  const Bytes refused[] = {
      {0xF1, 9, 4, 0x40, 0x06, 0xFC, 0x08, 9, 0xF2},
      {0xF1, 11, 4, 0x40, 0x06, 0xFC, 0x08, 9, 0, 0, 0xF2},
      {0xF1, 17, 4, 1, 0, 2, 0, 0, 1, 5, 3, 0, 0xE9, 3, 0, 0, 0xF2},
      {0xF1, 13, 4, 1, 0, 2, 0, 0, 1, 6, 5, 0, 0xF2},
      {0xF1, 10, 4, 0x40, 0x06, 0xFC, 0x08, 9, 4, 0xF2},
      {0xF1, 19, 4, 1, 0, 2, 0, 0, 3, 0x10, 0, 0x20, 0, 5, 3, 0, 0, 0, 0xF2},
  };
  for (const Bytes& frame : refused) EXPECT_FALSE(field::DecodeUserAction(View(frame))) << frame.size();
}

TEST(FieldActionTest, AShoutNeedsItsMarkAndAChatLineItsZeroByte) {
  EXPECT_EQ(field::DecodeShout(View(Bytes{0xF1, 9, 8, '1', 0, 'h', 'i', 0, 0xF2})), "hi");
  EXPECT_FALSE(field::DecodeShout(View(Bytes{0xF1, 9, 8, '2', 0, 'h', 'i', 0, 0xF2})));
  EXPECT_FALSE(field::DecodeShout(View(Bytes{0xF1, 7, 8, 'h', 'i', 0, 0xF2})));
  EXPECT_EQ(field::DecodeChat(View(Bytes{0xF1, 7, 7, 'h', 'i', 0, 0xF2})), "hi");
  EXPECT_EQ(field::EncodeChat("hi"), (Bytes{0xF1, 7, 7, 'h', 'i', 0, 0xF2}));
  EXPECT_FALSE(field::DecodeChat(View(Bytes{0xF1, 6, 7, 'h', 'i', 0xF2})));
  EXPECT_FALSE(field::DecodeChat(View(protocol::FrameWriter(7).Text(std::string(121, 'a')).Finish())));
}

TEST(MissionFramesTest, TheMonstersFramesHaveTheLengthsTheClientReads) {
  namespace monster = protocol::monster;
  // The scripted test server's bytes of a Slime's spawn, and the lengths of
  // the others; the attack's power at [11..12], the update's at [11..12].
  EXPECT_EQ(monster::EncodeSpawn({0xFF2A0001, monster::kind::kSlime, 1658, 3110, 1}),
            (Bytes{0xF1, 0x0E, 0x50, 0x01, 0x00, 0x2A, 0xFF, 0x01, 0x7A, 0x06, 0x26, 0x0C, 0x01, 0xF2}));
  EXPECT_EQ(monster::EncodeRemove(7).size(), 8u);
  EXPECT_EQ(monster::EncodeTarget(7, 1, 2, 9).size(), 14u);
  const Bytes attack = monster::EncodeAttack(7, 1, 2, 0x7FFF);
  ASSERT_EQ(attack.size(), 19u);
  EXPECT_EQ(attack[11] | attack[12] << 8, 0x7FFF);
  const Bytes update = monster::EncodeUpdate(7, 1, 20, 300);
  ASSERT_EQ(update.size(), 34u);
  EXPECT_EQ(update[7], 1);
  EXPECT_EQ(update[8], 20);
  EXPECT_EQ(update[11] | update[12] << 8, 300);
  // A hit report: 12 bytes, no more, no less.
  const Bytes hit{0xF1, 0x0C, 0x50, 0x01, 0x00, 0x2A, 0xFF, 0x64, 0x00, 0x00, 0x00, 0xF2};
  auto read = monster::DecodeHit(View(hit));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->monster, 0xFF2A0001u);
  EXPECT_EQ(read->damage, 100u);
  EXPECT_FALSE(monster::DecodeHit(View({0xF1, 0x08, 0x50, 0x01, 0x00, 0x2A, 0xFF, 0xF2})));
  // The solo mission's reward: F1 08 34 2C 01 00 00 F2 is 300.
  EXPECT_EQ(protocol::mission::DecodeSoloReward(View({0xF1, 0x08, 0x34, 0x2C, 0x01, 0x00, 0x00, 0xF2})),
            300u);
}

}  // namespace
