// The frames of the field: entering and leaving it, zone moves, the robot's
// record and equipment, each player's actions as the others see them (moves,
// shots, special weapons, drops and pick-ups), items on the map, chat and
// shouts, defeats, part changes and alliances. The same ids mean other
// things in the screens (Messages.h): a frame is read by where its player is.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/Economy.h"
#include "protocol/Frame.h"

namespace protocol::field {

namespace id {
// To the server the entry request; to the client its own user id.
inline constexpr std::uint8_t kZoneEnter = 0x01;
// To the client: an equipped or carried item, the minerals, the money, the record.
inline constexpr std::uint8_t kRobotData = 0x02;
// To the client: another robot came into the zone.
inline constexpr std::uint8_t kUserEnter = 0x03;
// A player's action: to the server without the player's id, to the client with it.
inline constexpr std::uint8_t kUserAction = 0x04;
// To the server without payload: the first frame of leaving; to the client
// the answer to a drop.
inline constexpr std::uint8_t kLeave = 0x05;
inline constexpr std::uint8_t kDropAck = 0x05;
inline constexpr std::uint8_t kPickupResult = 0x06;
inline constexpr std::uint8_t kChat = 0x07;
inline constexpr std::uint8_t kShout = 0x08;
inline constexpr std::uint8_t kItemRemoved = 0x09;
// To the server an equipment change; to the client a robot left the zone.
inline constexpr std::uint8_t kEquipChange = 0x0A;
inline constexpr std::uint8_t kUserLeave = 0x0A;
// To the server the defeat report; to the client the defeat.
inline constexpr std::uint8_t kDefeat = 0x0B;
inline constexpr std::uint8_t kItemDropped = 0x0C;
inline constexpr std::uint8_t kPartChange = 0x0D;
// To the server the killer's report of a defeat; to the client a map object's state.
inline constexpr std::uint8_t kKillReport = 0x20;
inline constexpr std::uint8_t kMapObjectState = 0x20;
inline constexpr std::uint8_t kBlockDestroy = 0x21;
// The zone move (target cell and map) and the zone change (the permission).
inline constexpr std::uint8_t kZoneMove = 0x22;
inline constexpr std::uint8_t kZoneChange = 0x23;
inline constexpr std::uint8_t kItemUsed = 0x24;
inline constexpr std::uint8_t kAllySet = 0x25;
inline constexpr std::uint8_t kAllyUnset = 0x26;
inline constexpr std::uint8_t kRepair = 0x27;
}  // namespace id

// Kinds of items (and of the robot data's items): the parts 1-10, and the
// minerals and money that lie on the map.
namespace kind {
inline constexpr std::uint8_t kHead = 1, kBody = 2, kArms = 3, kLegs = 4, kRightWeapon = 5, kShield = 6,
                              kShoulderWeapon = 7, kSpecialWeapon = 8, kBooster = 9, kBag = 10,
                              kMinerals = 11, kMoney = 12;
inline constexpr bool IsPart(std::uint8_t k) { return k >= kHead && k <= kBag; }
inline constexpr bool IsAmount(std::uint8_t k) { return k == kMinerals || k == kMoney; }
}  // namespace kind

// A player action's action byte and a fire action's weapon byte.
namespace action {
inline constexpr std::uint8_t kMove = 0, kFire = 1, kDrop = 2, kPickUp = 3;
inline constexpr std::uint8_t kRightWeapon = 5, kShoulderWeapon = 7, kSpecialWeapon = 8;
}  // namespace action

// Robot data sub-ids besides the item kinds.
namespace robot {
inline constexpr std::uint8_t kMinerals = 11, kMoney = 12, kRecord = 13;
}

// Text limits, in bytes without the zero byte: a chat line is at most 60
// characters (two bytes each in Korean); a map name fits the client's paths.
inline constexpr std::size_t kMaxChatText = 120;
inline constexpr std::size_t kMaxMapName = 87;
inline constexpr std::size_t kMaxName = 19;
// Ids from here on are not players (map items, monsters).
inline constexpr std::uint32_t kFirstNonPlayerId = 0xFF000000;

// The entry request of the normal field (and of the beginner zone and the
// multi mission, which send the same shape): the zone and the start cell.
struct ZoneEnter {
  std::uint16_t zoneX = 0, zoneY = 0, cellX = 0, cellY = 0;
};
std::optional<ZoneEnter> DecodeZoneEnter(const FrameView& frame);
// The request as a client sends it.
Bytes EncodeZoneEnter(const ZoneEnter& enter);
// The answer: the player's own user id.
Bytes EncodeOwnId(std::uint32_t userId);

// An item's values as the robot data and a pick-up result carry them: a
// part's values as the screens carry them too (its energy, or a weapon's
// uses left, in `durability`; a weapon's rounds in `magazine`), or a special
// weapon's record with its name; and the item's own id.
struct ItemBlock {
  PartValues part;  // a special weapon: only category (8) and item id (its type)
  GadgetValues gadget;
  std::string name;  // the frames carry a special weapon's only
  std::uint32_t instance = 0;

  std::uint8_t kind() const { return part.category; }
};
// One item for the robot: equipped, or else into the bag.
Bytes EncodeRobotItem(const ItemBlock& item, bool equip);
// The minerals or the money the robot carries (the count is set, not added).
Bytes EncodeRobotAmount(std::uint8_t sub, std::uint32_t amount);
struct RobotRecord {
  std::int32_t score = 0, kills = 0, deaths = 0, points = 0;
  bool beginner = false;
};
Bytes EncodeRobotRecord(const RobotRecord& record);

// Another robot as the others see it.
struct UserEnter {
  std::string name;
  std::uint32_t userId = 0;
  std::uint16_t head = 0, body = 0, rightWeapon = 0xFFFF, leftWeapon = 0xFFFF;
  std::int32_t score = 0, kills = 0, deaths = 0, points = 0, attack = 0, defence = 0;
  bool beginner = false;
};
Bytes EncodeUserEnter(const UserEnter& user);

// An item lying on the map, as drops, pick-ups and the item frames name it.
struct MapItem {
  std::uint16_t x = 0, y = 0;
  std::uint8_t kind = 0;
  std::uint16_t itemId = 0;    // parts
  std::uint32_t amount = 0;    // minerals and money
  std::uint32_t instance = 0;  // a dropped part's own id (drops only)
};

// A player's action as its client sends it.
struct UserAction {
  std::uint16_t x = 0, y = 0;  // the robot's place; a special weapon's aimed point
  std::uint8_t direction = 0;
  std::uint8_t action = 0;
  std::uint8_t weapon = 0;   // fire
  std::uint16_t partId = 0;  // fire: the weapon's item id (special weapon: its type)
  std::uint32_t target = 0;  // fire: the robot under the cursor (0 none)
  MapItem item;              // drop, pick up
};
std::optional<UserAction> DecodeUserAction(const FrameView& frame);
// The action as its client sends it (the bot client speaks it).
Bytes EncodeUserAction(const UserAction& action);

// The relays of a player's actions, with its user id.
Bytes EncodeMoveRelay(std::uint32_t userId, std::uint16_t x, std::uint16_t y, std::uint8_t direction);
struct ShotRelay {
  std::uint32_t userId = 0;
  std::uint16_t x = 0, y = 0;
  std::uint8_t direction = 0;
  std::uint8_t weapon = 0;
  std::uint16_t partId = 0;
  std::uint32_t target = 0;
  std::int32_t damage = 0;
  std::uint8_t speedIndex = 0, range = 0;
};
Bytes EncodeShotRelay(const ShotRelay& shot);
Bytes EncodeSpecialRelay(std::uint32_t userId, const UserAction& use);
// What every relay of an action begins with, as a client reads it: the
// actor, its place and direction, the action; a shot's weapon, its part and
// target, and (but a special weapon's) the damage the server gave it.
struct ActionRelay {
  std::uint32_t userId = 0;
  std::uint16_t x = 0, y = 0;
  std::uint8_t direction = 0, action = 0, weapon = 0;
  std::uint16_t partId = 0;
  std::uint32_t target = 0;
  std::int32_t damage = 0;
};
std::optional<ActionRelay> DecodeActionRelay(const FrameView& frame);

Bytes EncodeDropAck(bool accepted);
Bytes EncodePickupRefused(std::uint8_t itemKind);
Bytes EncodePickupAmount(std::uint8_t itemKind, std::uint32_t amount);
Bytes EncodePickupItem(const ItemBlock& item);
Bytes EncodeItemDropped(const MapItem& item);
Bytes EncodeItemRemoved(const MapItem& item);

// A chat line's text; a shout's text (after its "1").
std::optional<std::string> DecodeChat(const FrameView& frame);
Bytes EncodeChat(std::string_view text);
std::optional<std::string> DecodeShout(const FrameView& frame);

struct EquipChange {
  std::uint8_t kind = 0;
  std::uint16_t itemId = 0;  // 0xFFFF: taken off
  std::uint32_t instance = 0;
};
std::optional<EquipChange> DecodeEquipChange(const FrameView& frame);
inline constexpr std::uint16_t kTakenOff = 0xFFFF;
Bytes EncodeUserLeave(std::uint32_t userId);

// The victim's report: whom it names as its last attacker, and what its
// client computed (the server computes its own).
struct DefeatReport {
  std::uint32_t attacker = 0;
  std::int32_t attack = 0, points = 0;
};
std::optional<DefeatReport> DecodeDefeatReport(const FrameView& frame);
// The report as a client sends it (the bot client speaks it).
Bytes EncodeDefeatReport(const DefeatReport& report);
struct Defeat {
  std::uint32_t victim = 0, killer = 0;
  std::int32_t value = 0;   // the kill's score value
  std::int32_t points = 0;  // points to the killer
};
Bytes EncodeDefeat(const Defeat& defeat);
bool DecodeKillReport(const FrameView& frame);

struct PartChange {
  std::uint32_t userId = 0;
  std::uint8_t kind = 0;
  std::uint16_t partId = 0;
  std::int32_t attack = 0, defence = 0;
};
Bytes EncodePartChange(const PartChange& change);

struct BlockDestroy {
  std::uint8_t block = 0;
  std::uint16_t x = 0, y = 0;
};
std::optional<BlockDestroy> DecodeBlockDestroy(const FrameView& frame);
Bytes EncodeMapObjectState(std::uint8_t object, std::uint8_t state);

// The zone move request (after a granted change): the zone and the gate's target cell.
std::optional<ZoneEnter> DecodeZoneMove(const FrameView& frame);
Bytes EncodeZoneMove(std::uint16_t zoneX, std::uint16_t zoneY, std::uint16_t cellX, std::uint16_t cellY,
                     std::string_view map);
struct ZoneChange {
  std::uint16_t zoneX = 0, zoneY = 0;
};
std::optional<ZoneChange> DecodeZoneChange(const FrameView& frame);
Bytes EncodeZoneChange(bool granted);

struct ItemUsed {
  std::uint8_t kind = 0;
  std::int32_t energy = 0;
};
std::optional<ItemUsed> DecodeItemUsed(const FrameView& frame);

// An alliance request names the other robot; the relay names both.
std::optional<std::uint32_t> DecodeAllyRequest(const FrameView& frame);
Bytes EncodeAlly(std::uint8_t id, std::uint32_t ally, std::uint32_t allied);

struct Repair {
  std::uint8_t part = 0;  // 1 head, 2 body, 3 arms, 4 legs
  std::uint32_t points = 0;
};
std::optional<Repair> DecodeRepair(const FrameView& frame);

}  // namespace protocol::field
