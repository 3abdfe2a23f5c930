// Entering and leaving the field, zone moves, putting a robot back, chat,
// alliances and the minerals the field lays. The robot's other actions are
// in FieldCombat.cpp and FieldItems.cpp.
#include "game/field/Field.h"

#include <time.h>

#include <algorithm>
#include <cstdlib>

#include "Log.h"
#include "game/Session.h"
#include "protocol/Messages.h"

namespace server::field {

namespace pf = protocol::field;
namespace kind = protocol::field::kind;

namespace {

// Milliseconds of the monotonic clock (<chrono> does not build with the
// CP949 execution character set).
std::int64_t SteadyMs() {
  // Monotonic, so setting the system's time does not stretch or shrink the intervals measured with
  // it.
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

bool IsStartCell(const ZonePlan& plan, Cell cell) {
  return std::find(plan.startCells.begin(), plan.startCells.end(), cell) != plan.startCells.end();
}

}  // namespace

Field::Field(Storage& storage, const economy::Catalogue& catalogue, FieldSettings settings)
    : storage_(storage),
      catalogue_(catalogue),
      settings_(std::move(settings)),
      now_(&SteadyMs),
      chance_(std::random_device{}()) {
  for (ZoneId id : settings_.zones) {
    auto own = std::find_if(settings_.plans.begin(), settings_.plans.end(),
                            [&](const ZonePlan& p) { return p.id == id; });
    // Plans in the settings replace FindZonePlan altogether: once there is any, a zone without its
    // own among them is not served, even if FindZonePlan knows it.
    const ZonePlan* plan = settings_.plans.empty()        ? FindZonePlan(id)
                           : own != settings_.plans.end() ? &*own
                                                          : nullptr;
    if (!plan) {
      Log("field: zone %d,%d has no map: not served", id.x, id.y);
      continue;
    }
    // A zone listed twice in the settings is made once.
    if (!FindZone(id)) zones_.push_back(std::make_unique<Zone>(*plan));
  }
}

Field::~Field() = default;

// Null for a session that is not in the field; Enter and Leave rely on this to tell the two cases
// apart.
Robot* Field::Find(const Session& session) {
  auto found = robots_.find(&session);
  return found == robots_.end() ? nullptr : found->second.get();
}

Zone* Field::FindZone(ZoneId id) {
  for (auto& zone : zones_)
    if (zone->plan().id == id) return zone.get();
  return nullptr;
}

Zone* Field::ZoneOf(const Robot& robot) { return FindZone(robot.zone); }

bool Field::Serves(ZoneId id) const {
  return std::any_of(zones_.begin(), zones_.end(), [&](const auto& zone) { return zone->plan().id == id; });
}

// ---- Entering and leaving -----------------------------------------------------------

bool Field::Load(Robot& robot) {
  // Reads and repairs the robot in one transaction. When it gives false, Enter drops the robot
  // before it is in robots_ or in a zone.
  const AccountId account = robot.session.account();
  bool loaded = storage_.Transact([&](Transaction& t) {
    auto character = t.LoadCharacter(account);
    if (!character) return false;
    std::vector<Item> equipped = t.ListItems(account, ItemPlace::kEquipped);
    std::vector<Item> bag = t.ListItems(account, ItemPlace::kBag);
    robot.character = *t.LoadCharacter(account);
    robot.equipped = {};
    robot.bag = bag;
    for (Item& item : equipped) {
      // The kind is the index into robot.equipped, so one outside the range is skipped. Of two
      // items of the same kind the first listed is kept.
      if (item.kind < kind::kHead || item.kind > kind::kBag || robot.equipped[item.kind]) continue;
      // A special weapon goes into the bag at entry (the client takes it
      // nowhere else); the player equips it again there.
      if (item.kind == kind::kSpecialWeapon) {
        const auto slot = robot.FreeBagSlot();
        // With a full bag the whole load fails, and the player does not enter.
        if (!slot || !t.MoveItem(account, item.id, ItemPlace::kBag, *slot)) return false;
        item.place = ItemPlace::kBag;
        item.slot = *slot;
        // The robot's own bag must match the store, since SendRobotData tells the client of it
        // from here.
        robot.bag.push_back(item);
        continue;
      }
      // A robot defeated last time comes back with a little of its body.
      if (item.kind == kind::kBody && item.energy <= 0) {
        const auto* body = catalogue_.Part(kind::kBody, static_cast<std::uint16_t>(item.itemId));
        // At least 1, so the body does not come back defeated: a part the catalogue does not know
        // counts as durability 0, and the whole-number division can give 0 for a weak one.
        item.energy = std::max(1, (body ? body->values.durability : 0) * kRevivePercent / 100);
        if (!t.SetItemEnergy(account, item.id, item.energy)) return false;
      }
      robot.equipped[item.kind] = item;
    }
    return true;
  });
  if (!loaded) return false;
  // Done after the transaction, when the slots they work from are filled.
  robot.SelectWeapon();
  robot.ConfigureGauges();
  return true;
}

// Tells the client its equipment, bag, amounts and record. The special weapon is missing from the
// order because Load has moved it into the bag. An item for which BlockOf gives nothing is left
// out.
void Field::SendRobotData(const Robot& robot) {
  Session& s = robot.session;
  // The right weapon last: the weapon the client equips last is the one it selects.
  static constexpr std::uint8_t kOrder[] = {kind::kHead,   kind::kBody,           kind::kArms,
                                            kind::kLegs,   kind::kBooster,        kind::kBag,
                                            kind::kShield, kind::kShoulderWeapon, kind::kRightWeapon};
  for (std::uint8_t k : kOrder)
    if (const auto& item = robot.Slot(k))
      if (auto block = BlockOf(robot.catalogue, *item)) s.Send(pf::EncodeRobotItem(*block, true));
  for (const Item& item : robot.bag)
    if (auto block = BlockOf(robot.catalogue, item)) s.Send(pf::EncodeRobotItem(*block, false));
  s.Send(pf::EncodeRobotAmount(pf::robot::kMinerals, static_cast<std::uint32_t>(robot.character.minerals)));
  s.Send(pf::EncodeRobotAmount(pf::robot::kMoney, static_cast<std::uint32_t>(robot.character.money)));
  s.Send(pf::EncodeRobotRecord(robot.Record()));
}

void Field::Enter(Session& session, const pf::ZoneEnter& request) {
  if (Find(session)) return session.Refuse("a field entry while in the field");
  const std::int64_t account = session.account().value;
  // The account id doubles as the robot's user id in the frames, so it must lie between 1 and
  // kFirstNonPlayerId - 1; from there on the ids belong to others than players.
  if (account <= 0 || account >= pf::kFirstNonPlayerId)
    return session.Refuse("a field entry of an account past the user ids");
  if (zones_.empty()) return session.Refuse("a field entry: no zone is served");

  auto owned = std::make_unique<Robot>(session, static_cast<std::uint32_t>(account), catalogue_);
  Robot& robot = *owned;
  if (!Load(robot)) {
    Log("%s: cannot load its character: not entered", session.Describe().c_str());
    return;
  }
  // Only a loaded robot gets here. The map takes over the pointer and the object itself does not
  // move, so the reference stays good.
  robots_[&session] = std::move(owned);

  // Its zone and start cell as its client chose them, unless this server
  // does not serve that zone, the cell is none of the zone's, or the zone
  // has a meeting point: then a zone move puts it where the server says.
  Zone* zone = FindZone({request.zoneX, request.zoneY});
  Cell cell{request.cellX, request.cellY};
  bool placed = zone && IsStartCell(zone->plan(), cell);
  if (!zone) zone = zones_.front().get();
  // A zone not served becomes the first served one; a wrong cell in a served zone keeps that zone.
  // Either way the robot starts at the zone's first start cell.
  if (!placed) cell = zone->plan().startCells.front();
  const auto& meeting = settings_.meetingPoint;
  if (meeting && meeting->zone == zone->plan().id) {
    cell = {meeting->cellX, meeting->cellY};
    // The meeting point wins even over a valid choice. The client still believes in its own cell,
    // so it must be sent a zone move.
    placed = false;
  }

  // The client gets its id and its robot first, then, if need be, the zone move, and what Arrive
  // sends about the zone last: a zone move makes it forget the zone it had.
  session.Send(pf::EncodeOwnId(robot.userId));
  SendRobotData(robot);
  if (!placed) {
    const ZonePlan& plan = zone->plan();
    session.Send(pf::EncodeZoneMove(static_cast<std::uint16_t>(plan.id.x),
                                    static_cast<std::uint16_t>(plan.id.y), static_cast<std::uint16_t>(cell.x),
                                    static_cast<std::uint16_t>(cell.y), plan.map));
  }
  Arrive(robot, *zone, cell);
  Log("%s: entered zone %d,%d at %d,%d", session.Describe().c_str(), zone->plan().id.x, zone->plan().id.y,
      cell.x, cell.y);
}

// Shared by entry and zone moves; the caller has taken the robot out of any earlier zone and told
// the client of the new one.
void Field::Arrive(Robot& robot, Zone& zone, Cell cell) {
  robot.zone = zone.plan().id;
  // A cell is 32 pixels wide and high, and the robot stands at its corner: cell 10,4 gives
  // 320,128.
  robot.x = cell.x * 32;
  robot.y = cell.y * 32;
  robot.placedAt = Now();
  robot.refusedMoves = 0;
  // A grant is good for one move and ends with the arrival.
  robot.grantedZone.reset();
  robot.teleportedAt.reset();
  // The newcomer is told of the zone before it is added to it; the others hear of it last, once it
  // counts as visible.
  zone.Describe(robot);
  zone.Add(robot);
  robot.visible = true;
  zone.Announce(robot);
}

void Field::Depart(Robot& robot) {
  Zone* zone = ZoneOf(robot);
  if (!zone) return;
  // Taken out first, so the leave frame goes to those who stay. A robot that was not visible goes
  // without one.
  zone->Remove(robot);
  if (robot.visible) zone->SendAll(pf::EncodeUserLeave(robot.userId));
  robot.visible = false;
}

void Field::Leave(Session& session) {
  Robot* robot = Find(session);
  if (!robot) return;
  // Weapon uses are stored and the zone is told while the robot still exists: the erase at the end
  // destroys it.
  KeepWeaponUses(*robot);
  Depart(*robot);
  Log("%s: left the field", session.Describe().c_str());
  robots_.erase(&session);
}

// Writes the energy and magazine of the right and shoulder weapons from the robot back to the
// store; an empty slot is passed over.
void Field::KeepWeaponUses(Robot& robot) {
  storage_.Transact([&](Transaction& t) {
    for (std::uint8_t k : {kind::kRightWeapon, kind::kShoulderWeapon})
      if (const auto& weapon = robot.Slot(k)) {
        t.SetItemEnergy(robot.session.account(), weapon->id, weapon->energy);
        t.SetItemMagazine(robot.session.account(), weapon->id, weapon->magazine);
      }
    return true;
  });
}

// ---- Zone moves ----------------------------------------------------------------------

void Field::AskZoneChange(Robot& robot, const pf::ZoneChange& change) {
  const ZoneId to{change.zoneX, change.zoneY};
  Zone* zone = ZoneOf(robot);
  // The gate of its zone that leads there, within reach of where it stood.
  const Gate* gate = nullptr;
  if (zone && robot.visible && Serves(to)) {
    // How far the robot may have come since it was last placed, at its present speed, plus 64
    // pixels, which is two cells.
    const double reach = Allowance(robot.Speed(Now()), Now() - robot.placedAt) + 64;
    for (const Gate& g : zone->plan().gates) {
      if (!(g.to == to)) continue;
      // The robot's blocking point stands on the gate's pad of two by two cells.
      const int cx = g.at.x * 32 + 32, cy = g.at.y * 32 + 32;
      // Each axis is compared by itself. For a gate at cell 10,5 the middle of the pad is 352,192,
      // and a robot at 329,169 stands exactly on it, as 23 is added to both.
      if (std::abs(robot.x + 23 - cx) <= reach && std::abs(robot.y + 23 - cy) <= reach) gate = &g;
    }
  }
  if (!gate) {
    robot.session.Refuse("a zone change to %d,%d away from a gate there", to.x, to.y);
    robot.session.Send(pf::EncodeZoneChange(false));
    return;
  }
  // Only the zone is remembered. The robot stays where it is until its client sends the move,
  // which MoveZone checks against this.
  robot.grantedZone = to;
  robot.session.Send(pf::EncodeZoneChange(true));
}

void Field::MoveZone(Robot& robot, const pf::ZoneEnter& move) {
  const ZoneId to{move.zoneX, move.zoneY};
  Zone* from = ZoneOf(robot);
  Zone* zone = FindZone(to);
  const Gate* gate = nullptr;
  // The cell comes from the client, so it must be the arrival cell of a gate that leads from the
  // robot's present zone to the granted one. Without a grant no gate is found.
  if (from && zone && robot.grantedZone && *robot.grantedZone == to)
    for (const Gate& g : from->plan().gates)
      if (g.to == to && g.arrival == Cell{move.cellX, move.cellY}) gate = &g;
  if (!gate) return robot.session.Refuse("a zone move to %d,%d that was not granted", to.x, to.y);
  // Before Arrive, which overwrites robot.zone: after that ZoneOf would no longer find the zone to
  // leave.
  Depart(robot);
  robot.session.Send(pf::EncodeZoneMove(move.zoneX, move.zoneY, move.cellX, move.cellY, zone->plan().map));
  Arrive(robot, *zone, gate->arrival);
}

// Sets the client back to the position the server holds, by a zone move into the zone it is
// already in. The robot stays in the zone's list throughout, so it neither departs nor arrives.
void Field::PutBack(Robot& robot) {
  Zone* zone = ZoneOf(robot);
  if (!zone) return;
  const ZonePlan& plan = zone->plan();
  // A zone move carries cells, not pixels, so the position is rounded down to its cell: x 335 is
  // cell 10 and becomes 320.
  const Cell cell{robot.x / 32, robot.y / 32};
  robot.session.Send(
      pf::EncodeZoneMove(static_cast<std::uint16_t>(plan.id.x), static_cast<std::uint16_t>(plan.id.y),
                         static_cast<std::uint16_t>(cell.x), static_cast<std::uint16_t>(cell.y), plan.map));
  // Its client forgot the zone with its map: tell it again. The others
  // still see it and see it move to its cell.
  robot.x = cell.x * 32;
  robot.y = cell.y * 32;
  // The distance it may cover is counted afresh from this position, and earlier refused moves no
  // longer count.
  robot.placedAt = Now();
  robot.refusedMoves = 0;
  zone->Describe(robot);
  zone->SendOthers(pf::EncodeMoveRelay(robot.userId, static_cast<std::uint16_t>(robot.x),
                                       static_cast<std::uint16_t>(robot.y), robot.direction),
                   robot);
}

// ---- Chat and alliances ----------------------------------------------------------------

void Field::Chat(Robot& robot, std::string_view text) {
  // Goes to everyone in the zone, the speaker included. Without a zone the line is dropped.
  if (Zone* zone = ZoneOf(robot))
    zone->SendAll(protocol::EncodeTextPair(pf::id::kChat, robot.session.name(), text));
}

void Field::Shout(Robot& robot, std::string_view text) {
  const protocol::Bytes shout = protocol::EncodeTextPair(pf::id::kShout, robot.session.name(), text);
  // Reaches each robot in the field whatever its zone, the shouter too, but not players outside
  // the field. The frame is the same for all and is encoded once.
  for (auto& [session, other] : robots_) other->session.Send(shout);
}

// Makes or ends an alliance with another visible robot of the same zone; the robot itself is
// refused as a partner.
void Field::Ally(Robot& robot, std::uint32_t other, bool set) {
  Zone* zone = ZoneOf(robot);
  Robot* allied = zone ? zone->FindVisible(other) : nullptr;
  if (!robot.visible || !allied || allied == &robot)
    return robot.session.Refuse("an alliance with %u, who is not in its zone", other);
  // The clients keep no check of their own: a pair is told once.
  if (zone->Allied(robot.userId, other) == set) return;
  // The zone knows the pair by user ids for as long as it runs; the store keeps it under this
  // player's account by the other's name.
  zone->SetAlly(robot.userId, other, set);
  zone->SendAll(pf::EncodeAlly(set ? pf::id::kAllySet : pf::id::kAllyUnset, robot.userId, other));
  const std::string& name = allied->session.name();
  storage_.Transact([&](Transaction& t) {
    if (set) t.AddAlly(robot.session.account(), name);
    else t.RemoveAlly(robot.session.account(), name);
    return true;
  });
}

void Field::DestroyBlock(Robot& robot, const pf::BlockDestroy& block) {
  Zone* zone = ZoneOf(robot);
  // The client reports the block, so the report counts only within kKillWindowMs of a shot the
  // server knows of. A robot that has not fired has no firedAt and is refused.
  const bool fired = robot.firedAt && Now() - *robot.firedAt <= kKillWindowMs;
  if (!zone || !fired || block.block >= Zone::kObjects || block.x >= zone->plan().PixelWidth() ||
      block.y >= zone->plan().PixelHeight())
    return robot.session.Refuse("a block report without a shot that could make it");
  zone->SetObjectState(block.block, 1);
  zone->SendAll(pf::EncodeMapObjectState(block.block, 1));
}

// ---- Minerals ------------------------------------------------------------------------

void Field::Tick() {
  const std::int64_t now = Now();
  // 0 means no tick yet. The first tick only starts the count, so the first heaps come a full
  // interval later.
  if (lastMineralsAt_ == 0) lastMineralsAt_ = now;
  if (now - lastMineralsAt_ < kMineralEveryMs) return;
  // Counted from now and not from when it was due: after a long pause each zone gets one heap, not
  // one for every interval missed.
  lastMineralsAt_ = now;
  for (auto& zone : zones_)
    if (!zone->robots().empty()) LayMinerals(*zone);
}

void Field::LayMinerals(Zone& zone) {
  // Heaps nobody picks up stop the laying at the limit, and a zone that is full gets none.
  if (zone.CountOf(kind::kMinerals) >= kMaxMineralHeaps || zone.Full()) return;
  const auto& cells = zone.plan().startCells;
  // Both ends are included, hence the - 1. The plan must have at least one start cell, as it must
  // for Enter.
  std::uniform_int_distribution<std::size_t> pick(0, cells.size() - 1);
  const Cell cell = cells[pick(chance_)];
  // This cell is passed over without a new draw, so the zone gets no heap this time.
  if (cell == Cell{0, 0}) return;
  std::uniform_int_distribution<int> amount(kMinMineralHeap, kMaxMineralHeap);
  LyingItem heap;
  heap.item.kind = kind::kMinerals;
  // The middle of the cell: cell 10 gives 336.
  heap.item.x = static_cast<std::uint16_t>(cell.x * 32 + 16);
  heap.item.y = static_cast<std::uint16_t>(cell.y * 32 + 16);
  heap.item.amount = static_cast<std::uint32_t>(amount(chance_));
  zone.Lay(heap);
}

}  // namespace server::field
