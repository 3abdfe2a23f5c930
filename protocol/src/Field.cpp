/*
 * Translates between frame payloads and plain values for play in a zone, from entering and moving
 * to firing, items, chat and defeat. Decoders read their fields in wire order without testing each
 * one: a PayloadReader that runs short gives zeros from then on, and one check at the end turns
 * that into nullopt. Encoders chain fields onto a FrameWriter, so the order of the chain is the
 * layout. The unnamed helpers hold layouts that several messages share, and a change there reaches
 * all of those messages. The frame's id is not looked at, so the caller has to pick the decoder.
 */
#include "protocol/Field.h"

namespace protocol::field {
namespace {

// Signed numbers travel as their 32-bit pattern: -1 is sent as 0xFFFFFFFF, and I32 turns it back
// into -1.
std::uint32_t U32(std::int32_t value) { return static_cast<std::uint32_t>(value); }
std::int32_t I32(std::uint32_t value) { return static_cast<std::int32_t>(value); }

// The item's block from its kind byte on, as the storage's list carries it.
// The robot data places the item with its equip and bag bytes (a special
// weapon's in-bag byte stays 0) and names a special weapon; a pick-up result
// leaves them unread, and has no shield byte.
void WriteItemBlock(FrameWriter& w, const ItemBlock& item, std::uint8_t equip, std::uint8_t bag,
                    ShieldByte shield) {
  const bool gadget = item.kind() == kind::kSpecialWeapon;
  WriteOwnedItem(w, item.part, item.gadget, equip, gadget ? 0 : bag, item.instance, shield);
  if (gadget) w.Text(item.name);
}

// The head of every relayed action: whose, where, which way, and what.
FrameWriter RelayHead(std::uint32_t userId, std::uint16_t x, std::uint16_t y, std::uint8_t direction,
                      std::uint8_t what) {
  // Ten bytes: 4 for the user, 2 for each coordinate, 1 each for direction and action. The writer
  // is returned unfinished so that the caller can add the action's own fields.
  FrameWriter w(id::kUserAction);
  w.U32(userId).U16(x).U16(y).U8(direction).U8(what);
  return w;
}

// The kind byte comes before the value because it tells the reader the width: an amount takes four
// bytes and an item id two, which makes 9 bytes or 7 in all.
void WriteMapItem(FrameWriter& w, const MapItem& item) {
  w.U16(item.x).U16(item.y).U8(item.kind);
  if (kind::IsAmount(item.kind)) w.U32(item.amount);
  else w.U16(item.itemId);
}

// Reads an item's fields as drops and pick-ups send them, from its x on.
void ReadMapItem(PayloadReader& r, bool drop, MapItem* item) {
  item->x = r.U16();
  item->y = r.U16();
  item->kind = r.U8();
  if (kind::IsAmount(item->kind)) {
    item->amount = r.U32();
  } else {
    item->itemId = r.U16();
    // A drop has four more bytes for the instance. A pick-up lacks them, and reading them there
    // would run past its payload and fail the decode.
    if (drop) item->instance = r.U32();
  }
}

std::optional<ZoneEnter> DecodeZoneShape(const FrameView& frame) {
  PayloadReader r(frame.payload);
  // Braces run the reads from left to right, so each field gets its own two bytes; as arguments in
  // parentheses their order would be open.
  ZoneEnter zone{r.U16(), r.U16(), r.U16(), r.U16()};
  if (!r.Done()) return std::nullopt;
  return zone;
}

}  // namespace

std::optional<ZoneEnter> DecodeZoneEnter(const FrameView& frame) { return DecodeZoneShape(frame); }

Bytes EncodeZoneEnter(const ZoneEnter& enter) {
  return FrameWriter(id::kZoneEnter)
      .U16(enter.zoneX)
      .U16(enter.zoneY)
      .U16(enter.cellX)
      .U16(enter.cellY)
      .Finish();
}

// Shares its id with EncodeZoneEnter, but has a payload of 4 bytes where that one has 8.
Bytes EncodeOwnId(std::uint32_t userId) { return FrameWriter(id::kZoneEnter).U32(userId).Finish(); }

// The equip and bag bytes are opposites: 1 and 0 when equip is set, otherwise 0 and 1. For a
// special weapon WriteItemBlock turns the bag byte into 0 either way.
Bytes EncodeRobotItem(const ItemBlock& item, bool equip) {
  FrameWriter w(id::kRobotData);
  WriteItemBlock(w, item, equip ? 1 : 0, equip ? 0 : 1, ShieldByte::kWritten);
  return w.Finish();
}

Bytes EncodeRobotAmount(std::uint8_t sub, std::uint32_t amount) {
  return FrameWriter(id::kRobotData).U8(sub).U32(amount).Finish();
}

Bytes EncodeRobotRecord(const RobotRecord& record) {
  return FrameWriter(id::kRobotData)
      .U8(robot::kRecord)
      .U32(U32(record.score))
      .U32(U32(record.kills))
      .U32(U32(record.deaths))
      .U32(U32(record.points))
      .U8(record.beginner ? 1 : 0)
      .Finish();
}

Bytes EncodeUserEnter(const UserEnter& user) {
  FrameWriter w(id::kUserEnter);
  w.Text(user.name).U32(user.userId).U16(user.head).U16(user.body).U16(user.rightWeapon).U16(user.leftWeapon);
  for (std::int32_t value : {user.score, user.kills, user.deaths, user.points, user.attack, user.defence})
    w.U32(U32(value));
  return w.U8(0).U8(user.beginner ? 1 : 0).Finish();
}

// Refuses an unknown action or weapon, and a payload that does not fit its action. A move takes 6
// bytes, a right-weapon shot 9, and a shoulder or special weapon 13, because it adds a target.
std::optional<UserAction> DecodeUserAction(const FrameView& frame) {
  PayloadReader r(frame.payload);
  UserAction a;
  a.x = r.U16();
  a.y = r.U16();
  a.direction = r.U8();
  a.action = r.U8();
  switch (a.action) {
    case action::kMove: break;
    case action::kFire:
      a.weapon = r.U8();
      a.partId = r.U16();
      if (a.weapon == action::kShoulderWeapon || a.weapon == action::kSpecialWeapon) a.target = r.U32();
      else if (a.weapon != action::kRightWeapon) return std::nullopt;
      break;
    case action::kDrop: ReadMapItem(r, true, &a.item); break;
    case action::kPickUp: ReadMapItem(r, false, &a.item); break;
    default: return std::nullopt;
  }
  if (!r.Done()) return std::nullopt;
  return a;
}

Bytes EncodeUserAction(const UserAction& a) {
  FrameWriter w(id::kUserAction);
  w.U16(a.x).U16(a.y).U8(a.direction).U8(a.action);
  switch (a.action) {
    case action::kFire:
      w.U8(a.weapon).U16(a.partId);
      if (a.weapon != action::kRightWeapon) w.U32(a.target);
      break;
    case action::kDrop:
    case action::kPickUp:
      WriteMapItem(w, a.item);
      // WriteMapItem leaves the instance out, as the dropped and removed notices that share it do
      // not carry one, so a drop request adds it here.
      if (a.action == action::kDrop && !kind::IsAmount(a.item.kind)) w.U32(a.item.instance);
      break;
    default: break;
  }
  return w.Finish();
}

Bytes EncodeMoveRelay(std::uint32_t userId, std::uint16_t x, std::uint16_t y, std::uint8_t direction) {
  return RelayHead(userId, x, y, direction, action::kMove).Finish();
}

// Unlike the request, this carries a target for the right weapon too, then the damage. The fixed
// zeros keep the speed and range bytes in their places.
Bytes EncodeShotRelay(const ShotRelay& shot) {
  return RelayHead(shot.userId, shot.x, shot.y, shot.direction, action::kFire)
      .U8(shot.weapon)
      .U16(shot.partId)
      .U32(shot.target)
      .U32(U32(shot.damage))
      .U8(0)
      .U8(shot.speedIndex)
      .U8(shot.range)
      .U8(0)
      .Finish();
}

Bytes EncodeSpecialRelay(std::uint32_t userId, const UserAction& use) {
  return RelayHead(userId, use.x, use.y, use.direction, action::kFire)
      .U8(action::kSpecialWeapon)
      .U16(use.partId)
      .U32(use.target)
      .Finish();
}

std::optional<ActionRelay> DecodeActionRelay(const FrameView& frame) {
  PayloadReader r(frame.payload);
  ActionRelay relay{r.U32(), r.U16(), r.U16(), r.U8(), r.U8()};
  if (relay.action == action::kFire) {
    relay.weapon = r.U8();
    relay.partId = r.U16();
    relay.target = r.U32();
    // A special weapon's relay ends after the target, at 17 bytes, so reading a damage there would
    // fail the decode.
    if (relay.weapon != action::kSpecialWeapon) relay.damage = I32(r.U32());
  }
  // Failed is asked, not Done, because a shot relay has four more bytes after the damage that are
  // left unread.
  if (r.Failed()) return std::nullopt;
  return relay;
}

// A refusal is 2, not 0; the pick-up results and the zone change use the same pair.
Bytes EncodeDropAck(bool accepted) { return FrameWriter(id::kDropAck).U8(accepted ? 1 : 2).Finish(); }

Bytes EncodePickupRefused(std::uint8_t itemKind) {
  return FrameWriter(id::kPickupResult).U8(2).U8(itemKind).Finish();
}

Bytes EncodePickupAmount(std::uint8_t itemKind, std::uint32_t amount) {
  return FrameWriter(id::kPickupResult).U8(1).U8(itemKind).U32(amount).Finish();
}

Bytes EncodePickupItem(const ItemBlock& item) {
  FrameWriter w(id::kPickupResult);
  w.U8(1);
  WriteItemBlock(w, item, 0, 0, ShieldByte::kLeftOut);
  return w.Finish();
}

Bytes EncodeItemDropped(const MapItem& item) {
  FrameWriter w(id::kItemDropped);
  WriteMapItem(w, item);
  return w.Finish();
}

Bytes EncodeItemRemoved(const MapItem& item) {
  FrameWriter w(id::kItemRemoved);
  WriteMapItem(w, item);
  return w.Finish();
}

std::optional<std::string> DecodeChat(const FrameView& frame) {
  PayloadReader r(frame.payload);
  std::string text = r.Text(kMaxChatText);
  if (!r.Done()) return std::nullopt;
  return text;
}

Bytes EncodeChat(std::string_view text) { return FrameWriter(id::kChat).Text(text).Finish(); }

std::optional<std::string> DecodeShout(const FrameView& frame) {
  PayloadReader r(frame.payload);
  // The first text is a mark that must be exactly "1". Its limit of one byte makes a longer mark
  // fail the reader, and the text after it then comes back empty.
  const std::string mark = r.Text(1);
  std::string text = r.Text(kMaxChatText);
  if (!r.Done() || mark != "1") return std::nullopt;
  return text;
}

std::optional<EquipChange> DecodeEquipChange(const FrameView& frame) {
  PayloadReader r(frame.payload);
  EquipChange change{r.U8(), r.U16(), r.U32()};
  if (!r.Done()) return std::nullopt;
  return change;
}

Bytes EncodeUserLeave(std::uint32_t userId) { return FrameWriter(id::kUserLeave).U32(userId).Finish(); }

std::optional<DefeatReport> DecodeDefeatReport(const FrameView& frame) {
  PayloadReader r(frame.payload);
  DefeatReport report;
  report.attacker = r.U32();
  report.attack = I32(r.U32());
  report.points = I32(r.U32());
  if (!r.Done()) return std::nullopt;
  return report;
}

Bytes EncodeDefeatReport(const DefeatReport& report) {
  return FrameWriter(id::kDefeat)
      .U32(report.attacker)
      .U32(U32(report.attack))
      .U32(U32(report.points))
      .Finish();
}

// Shares kDefeat with EncodeDefeatReport, but has 16 bytes to its 12 and starts with the victim,
// where the report starts with the attacker.
Bytes EncodeDefeat(const Defeat& defeat) {
  return FrameWriter(id::kDefeat)
      .U32(defeat.victim)
      .U32(defeat.killer)
      .U32(U32(defeat.value))
      .U32(U32(defeat.points))
      .Finish();
}

// Checks the shape alone, 1 + 4 + 4 bytes. The values are dropped, but the reads are needed to
// bring the reader to the end.
bool DecodeKillReport(const FrameView& frame) {
  PayloadReader r(frame.payload);
  r.U8();
  r.U32();
  r.U32();
  return r.Done();
}

Bytes EncodePartChange(const PartChange& change) {
  return FrameWriter(id::kPartChange)
      .U32(change.userId)
      .U8(change.kind)
      .U16(change.partId)
      .U32(U32(change.attack))
      .U32(U32(change.defence))
      .Finish();
}

std::optional<BlockDestroy> DecodeBlockDestroy(const FrameView& frame) {
  PayloadReader r(frame.payload);
  BlockDestroy block{r.U8(), r.U16(), r.U16()};
  if (!r.Done()) return std::nullopt;
  return block;
}

Bytes EncodeMapObjectState(std::uint8_t object, std::uint8_t state) {
  return FrameWriter(id::kMapObjectState).U8(object).U8(state).Finish();
}

std::optional<ZoneEnter> DecodeZoneMove(const FrameView& frame) { return DecodeZoneShape(frame); }

Bytes EncodeZoneMove(std::uint16_t zoneX, std::uint16_t zoneY, std::uint16_t cellX, std::uint16_t cellY,
                     std::string_view map) {
  // A map name over the limit gives empty Bytes and not a shortened name, so the caller must be
  // ready for an empty result.
  if (map.size() > kMaxMapName) return {};
  return FrameWriter(id::kZoneMove).U16(zoneX).U16(zoneY).U16(cellX).U16(cellY).Text(map).Finish();
}

std::optional<ZoneChange> DecodeZoneChange(const FrameView& frame) {
  PayloadReader r(frame.payload);
  ZoneChange change{r.U16(), r.U16()};
  if (!r.Done()) return std::nullopt;
  return change;
}

Bytes EncodeZoneChange(bool granted) { return FrameWriter(id::kZoneChange).U8(granted ? 1 : 2).Finish(); }

std::optional<ItemUsed> DecodeItemUsed(const FrameView& frame) {
  PayloadReader r(frame.payload);
  ItemUsed used;
  used.kind = r.U8();
  used.energy = I32(r.U32());
  if (!r.Done()) return std::nullopt;
  return used;
}

std::optional<std::uint32_t> DecodeAllyRequest(const FrameView& frame) {
  PayloadReader r(frame.payload);
  const std::uint32_t other = r.U32();
  if (!r.Done()) return std::nullopt;
  return other;
}

Bytes EncodeAlly(std::uint8_t id, std::uint32_t ally, std::uint32_t allied) {
  return FrameWriter(id).U32(ally).U32(allied).Finish();
}

std::optional<Repair> DecodeRepair(const FrameView& frame) {
  PayloadReader r(frame.payload);
  Repair repair;
  repair.part = r.U8();
  repair.points = r.U32();
  if (!r.Done()) return std::nullopt;
  return repair;
}

}  // namespace protocol::field
