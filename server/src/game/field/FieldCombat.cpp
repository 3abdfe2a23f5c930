// A robot's moves, shots and special weapons, its equipment, the damage its
// client reports, repairs and defeats.
#include <algorithm>
#include <cstdlib>

#include "Log.h"
#include "game/Session.h"
#include "game/field/Field.h"
#include "game/field/Shots.h"

namespace server::field {

namespace pf = protocol::field;
namespace kind = protocol::field::kind;

namespace {

// Directions run from 0 to 35; 36 and above are refused.
constexpr int kDirections = 36;
// A special weapon aims at a point under the cursor: on the player's screen.
constexpr int kAimReach = 1024;
// A teleport's robot reports its new place within this time.
constexpr std::int64_t kTeleportMs = 10000;

}  // namespace

// Checks a reported place against the last accepted one, on each axis separately, using the
// robot's speed and the time since `placedAt`. A refusal leaves the kept place and `placedAt` as
// they were, so the next report is measured from the same point with more time elapsed.
bool Field::TakePlace(Robot& robot, std::uint16_t x, std::uint16_t y, std::uint8_t direction) {
  Zone* zone = ZoneOf(robot);
  if (!zone) return false;
  const std::int64_t now = Now();
  const double reach = Allowance(robot.Speed(now), now - robot.placedAt);
  auto within = [&](int fromX, int fromY) {
    return std::abs(x - fromX) <= reach && std::abs(y - fromY) <= reach;
  };
  bool reached = within(robot.x, robot.y);
  // Within ten seconds of a teleport, a place too far from the old one may be measured from the
  // zone's gateway instead. The gateway is a cell of 32 pixels a side, so cell 10,5 stands for
  // pixel 320,160. The first report that matches clears `teleportedAt`, so one teleport excuses
  // one jump.
  if (!reached && robot.teleportedAt && now - *robot.teleportedAt <= kTeleportMs) {
    const Cell gateway = zone->plan().gateway;
    reached = within(gateway.x * 32, gateway.y * 32);
    if (reached) robot.teleportedAt.reset();
  }
  if (direction >= kDirections) {
    robot.session.Refuse("a direction of %u", direction);
    return false;
  }
  // The coordinates are unsigned, so only the upper edges need a check. A place on the map's width
  // or height is already outside.
  if (reached && x < zone->plan().PixelWidth() && y < zone->plan().PixelHeight()) {
    robot.x = x;
    robot.y = y;
    robot.direction = direction;
    robot.placedAt = now;
    robot.refusedMoves = 0;
    return true;
  }
  robot.session.Refuse("a place %u,%u that it cannot have reached from %d,%d", x, y, robot.x, robot.y);
  // An accepted place sets the count to zero, so only refusals in a row lead to a correction. A
  // bad direction returned earlier and is not counted.
  if (++robot.refusedMoves >= kRefusalsBeforeCorrection) PutBack(robot);
  return false;
}

void Field::Move(Robot& robot, const pf::UserAction& report) {
  // A defeated robot's client sends no moves; a stray one is dropped.
  if (!robot.visible) return;
  if (!TakePlace(robot, report.x, report.y, report.direction)) return;
  // Relayed only once the place is accepted, so the others never see a refused move. TakePlace
  // fails without a zone, so ZoneOf has one here.
  ZoneOf(robot)->SendOthers(pf::EncodeMoveRelay(robot.userId, report.x, report.y, report.direction), robot);
}

// Special weapons and ordinary shots take separate paths. On both, the relay comes after the last
// check, so a refused shot reaches nobody.
void Field::Fire(Robot& robot, const pf::UserAction& fire) {
  Zone* zone = ZoneOf(robot);
  if (!zone || !robot.visible) return robot.session.Refuse("a shot of a robot that is not in play");
  const std::int64_t now = Now();
  pf::UserAction relayed = fire;
  // The robot under the cursor, when it is one of the zone's.
  if (relayed.target != 0 && !zone->FindVisible(relayed.target)) relayed.target = 0;

  if (fire.weapon == pf::action::kSpecialWeapon) {
    auto& equipped = robot.Slot(kind::kSpecialWeapon);
    if (!equipped || equipped->itemId != fire.partId)
      return robot.session.Refuse("a special weapon %u it has not equipped", fire.partId);
    // Here the frame's x and y are the aim point and not the robot's place, so TakePlace is not
    // called and the kept place is the centre. With the robot at x 2000, an aim at 3024 passes and
    // one at 3025 is refused.
    if (std::abs(fire.x - robot.x) > kAimReach || std::abs(fire.y - robot.y) > kAimReach ||
        fire.direction >= kDirections)
      return robot.session.Refuse("a special weapon aimed off its screen");
    const std::int64_t used = equipped->id;
    // A special weapon is used up by one shot. The store gives it up before the slot is emptied
    // and the zone is told, so a failed transaction leaves it equipped and without effect.
    if (!storage_.Transact([&](Transaction& t) { return t.RemoveItem(robot.session.account(), used); }))
      return robot.session.Refuse("a special weapon the store could not take");
    equipped.reset();
    zone->SendAll(pf::EncodeSpecialRelay(robot.userId, relayed));
    robot.firedAt = now;
    // The repair is started on the zone, not on the robot: Repair reads this start time for
    // whichever robot of the zone asks for points.
    if (fire.partId == economy::gadget::kRepair) zone->StartRepair(now);
    if (fire.partId == economy::gadget::kTeleport) robot.teleportedAt = now;
    return;
  }

  // The place is taken before the weapon is checked, so a shot refused further down still moves
  // the robot.
  if (!TakePlace(robot, fire.x, fire.y, fire.direction)) return;
  auto& weapon = robot.Slot(fire.weapon);
  if (!weapon || weapon->itemId != fire.partId)
    return robot.session.Refuse("a shot of weapon %u, which it has not equipped", fire.partId);
  // Each of the two weapons has its own gauge, so firing one does not hold back the other.
  FireGauge& gauge = fire.weapon == pf::action::kRightWeapon ? robot.rightGauge : robot.shoulderGauge;
  if (!gauge.Take(now)) return robot.session.Refuse("a shot faster than its weapon fires");
  const auto block = BlockOf(catalogue_, *weapon);
  // Burst weapons and shoulder weapons spend a round a shot; none left, no shot.
  const bool spendsRounds = fire.weapon == pf::action::kShoulderWeapon || SpendsRounds(block->part.fireKind);
  if (spendsRounds && weapon->magazine <= 0) return robot.session.Refuse("a shot with no rounds left");
  // The robot stands where it fired from, with the weapon it has on: a shot there is.
  zone->SendAll(pf::EncodeShotRelay(*ShotOf(robot, relayed)));
  robot.firedAt = now;
  if (spendsRounds) --weapon->magazine;
  // Each shot spends one of the weapon's uses; the last one takes it away.
  if (--weapon->energy <= 0) {
    const std::int64_t spent = weapon->id;
    storage_.Transact([&](Transaction& t) { return t.RemoveItem(robot.session.account(), spent); });
    weapon.reset();
    if (robot.selectedWeapon == fire.weapon) robot.SelectWeapon();
  }
}

// Reads the slot, attack and defence as they are now, so it must be called after the change. An
// empty slot is told as `kTakenOff`.
void Field::TellPartChange(const Robot& robot, std::uint8_t partKind) {
  Zone* zone = ZoneOf(robot);
  if (!zone || !robot.visible) return;
  const auto& part = robot.Slot(partKind);
  zone->SendOthers(pf::EncodePartChange({robot.userId, partKind,
                                         part ? static_cast<std::uint16_t>(part->itemId) : pf::kTakenOff,
                                         robot.Attack(), robot.Defence()}),
                   robot);
}

// Both branches change the store first and the robot in memory only when that succeeded, so a
// refusal leaves slot and bag as they were.
void Field::ChangeEquipment(Robot& robot, const pf::EquipChange& change) {
  const std::uint8_t k = change.kind;
  if (k != kind::kRightWeapon && k != kind::kShield && k != kind::kShoulderWeapon &&
      k != kind::kSpecialWeapon)
    return robot.session.Refuse("an equipment change of kind %u", k);
  const AccountId account = robot.session.account();
  auto& slot = robot.Slot(k);
  if (change.itemId == pf::kTakenOff) {
    // Taken off, the part is the player's to carry: it goes into the bag.
    const auto free = robot.FreeBagSlot(true);
    // The instance must match as well, so a late request cannot take off a part that has since
    // replaced the one it meant.
    if (!slot || slot->id != change.instance || !free)
      return robot.session.Refuse("taking off a part it has not on (or no room to carry it)");
    if (!storage_.Transact(
            [&](Transaction& t) { return t.MoveItem(account, slot->id, ItemPlace::kBag, *free); }))
      return robot.session.Refuse("taking off a part the store could not move");
    Item carried = *slot;
    carried.place = ItemPlace::kBag;
    carried.slot = *free;
    robot.bag.push_back(carried);
    slot.reset();
    if (robot.selectedWeapon == k) robot.SelectWeapon();
  } else {
    Item* item = robot.FindInBag(change.instance);
    if (!item || item->kind != k || item->itemId != change.itemId)
      return robot.session.Refuse("equipping a part it does not carry");
    const std::int32_t bagSlot = item->slot;
    const std::optional<Item> old = slot;
    // Trades two places in three moves. With the new part in bag slot 3, the old one is parked at
    // -1, the new one takes the equipped slot it left, and the old one then takes slot 3. No place
    // is claimed before its holder has left it, and any move that fails fails the whole trade.
    const bool moved = storage_.Transact([&](Transaction& t) {
      // The part it had on takes the new one's place in the bag.
      if (old && !t.MoveItem(account, old->id, ItemPlace::kBag, -1)) return false;
      if (!t.MoveItem(account, item->id, ItemPlace::kEquipped, k)) return false;
      return !old || t.MoveItem(account, old->id, ItemPlace::kBag, bagSlot);
    });
    if (!moved) return robot.session.Refuse("equipping a part the store could not move");
    // Copied before the erase below, because `item` points into the bag and erasing shifts its
    // elements.
    Item equipped = *item;
    equipped.place = ItemPlace::kEquipped;
    equipped.slot = k;
    std::erase_if(robot.bag, [&](const Item& carried) { return carried.id == equipped.id; });
    if (old) {
      Item carried = *old;
      carried.place = ItemPlace::kBag;
      carried.slot = bagSlot;
      robot.bag.push_back(carried);
    }
    slot = equipped;
    if (k == kind::kRightWeapon || k == kind::kShoulderWeapon) robot.selectedWeapon = k;
  }
  // The slots are final by now, so the gauges follow the new weapons. A special weapon's change is
  // not told to the others.
  robot.ConfigureGauges();
  if (k != kind::kSpecialWeapon) TellPartChange(robot, k);
}

// Takes the client's word for wear, but only downwards. Weapons and boosters reported at 0 are
// removed; body parts and the shield stay equipped at 0.
void Field::ReportUse(Robot& robot, const pf::ItemUsed& used) {
  const std::uint8_t k = used.kind;
  const bool used_up = used.energy == 0;
  const bool consumable = k == kind::kRightWeapon || k == kind::kShoulderWeapon || k == kind::kBooster;
  const bool part = (k >= kind::kHead && k <= kind::kLegs) || k == kind::kShield;
  if (!part && !consumable) return robot.session.Refuse("a use report of kind %u", k);
  auto& item = robot.Slot(k);
  if (!item) {
    // A weapon whose last use the server already counted.
    if (consumable && used_up) return;
    return robot.session.Refuse("a use report of a part it has not on");
  }
  if (used.energy < 0 || used.energy > item->energy)
    return robot.session.Refuse("a use report that gives a part energy back");
  const AccountId account = robot.session.account();
  if (consumable && used_up) {
    const std::int64_t spent = item->id;
    if (!storage_.Transact([&](Transaction& t) { return t.RemoveItem(account, spent); })) return;
    item.reset();
    if (robot.selectedWeapon == k) robot.SelectWeapon();
    return;
  }
  const int decrease = item->energy - used.energy;
  // Any accepted shield report answers the wait set after the legs, even one that shows no loss.
  if (k == kind::kShield) robot.shieldReportDue = false;
  if (decrease > 0) {
    const std::int64_t id = item->id;
    if (!storage_.Transact([&](Transaction& t) { return t.SetItemEnergy(account, id, used.energy); })) return;
    item->energy = used.energy;
  }
  if (part && k != kind::kShield) {
    // A hit: its knockback may speed the robot up.
    const std::int64_t now = Now();
    // What is left of an earlier knockback fades evenly with time, down to 0, and the new one is
    // added to it. A loss of 15 energy passes 2 * 15 + 10 = 40 to KnockbackSpeed; a report without
    // loss still passes 10.
    const double left =
        std::max(0.0, robot.knockback - kSpeedFadePerMs * static_cast<double>(now - robot.knockbackAt));
    robot.knockback = left + KnockbackSpeed(robot.BoosterFactor(), 2 * decrease + 10);
    robot.knockbackAt = now;
    // The client reports the shield after the legs, while the shield lasts.
    if (k == kind::kLegs && robot.Slot(kind::kShield)) robot.shieldReportDue = true;
  }
}

// RouteFieldFrame calls this when another frame comes where the shield's report was due. The flag
// is cleared before anything can return, so one missing report is acted on once.
void Field::ShieldBroke(Robot& robot) {
  robot.shieldReportDue = false;
  auto& shield = robot.Slot(kind::kShield);
  if (!shield) return;
  const std::int64_t broken = shield->id;
  if (!storage_.Transact([&](Transaction& t) { return t.RemoveItem(robot.session.account(), broken); }))
    return;
  shield.reset();
  TellPartChange(robot, kind::kShield);
}

void Field::Repair(Robot& robot, const pf::Repair& repair) {
  Zone* zone = ZoneOf(robot);
  const std::int64_t now = Now();
  const auto started = zone ? zone->repairStartedAt() : std::nullopt;
  // Each request may carry 1 to 20 points for a part from head to legs, up to and including 7000
  // ms after the zone's repair began.
  if (!started || now - *started > kRepairMs || repair.part < kind::kHead || repair.part > kind::kLegs ||
      repair.points < 1 || repair.points > 20)
    return robot.session.Refuse("a repair without a repair running");
  // The start time tells one repair from the next: a new one gives the robot a fresh allowance.
  if (robot.repairOf != *started) {
    robot.repairOf = *started;
    robot.repairTaken = 0;
  }
  auto& part = robot.Slot(repair.part);
  const auto* full = part ? catalogue_.Part(repair.part, static_cast<std::uint16_t>(part->itemId)) : nullptr;
  if (!full || robot.repairTaken + static_cast<int>(repair.points) > catalogue_.RepairAmount())
    return robot.session.Refuse("a repair past what the repair gives");
  // With durability 100, energy 95 and 20 points, the part ends at 100. The outer max keeps a part
  // that is already above its durability from being lowered: 120 stays 120.
  const std::int32_t energy =
      std::max(part->energy,
               std::min(full->values.durability, part->energy + static_cast<std::int32_t>(repair.points)));
  const std::int64_t id = part->id;
  if (!storage_.Transact(
          [&](Transaction& t) { return t.SetItemEnergy(robot.session.account(), id, energy); }))
    return;
  part->energy = energy;
  // The points asked for are counted in full, even when the durability cut them short.
  robot.repairTaken += static_cast<int>(repair.points);
}

void Field::Defeated(Robot& robot, const pf::DefeatReport& report) {
  Zone* zone = ZoneOf(robot);
  if (!zone || !robot.visible) return robot.session.Refuse("a defeat of a robot that is not in play");
  const std::int64_t now = Now();
  // The victim's client names the attacker, so the claim counts only if that robot is visible in
  // the zone and fired recently enough. Otherwise the defeat is the robot's own and nobody scores.
  Robot* killer = zone->FindVisible(report.attacker);
  if (!killer || killer == &robot || !killer->firedAt || now - *killer->firedAt > kKillWindowMs)
    killer = &robot;
  const bool self = killer == &robot;
  const KillScore score = self ? KillScore{} : ScoreOfKill(robot.character.points);
  // The fields are points, score, kills and deaths: the victim gets one death, the killer one
  // kill.
  const RecordChange victimChange{DefeatPenalty(robot.character.points), 0, 0, 1};
  const RecordChange killerChange{score.points, score.value, 1, 0};
  // Death and kill are kept in one transaction, so neither is recorded without the other. The
  // records in memory follow only if it succeeded, but the defeat is announced either way.
  const bool kept = storage_.Transact([&](Transaction& t) {
    return t.ChangeRecord(robot.session.account(), victimChange) &&
           (self || t.ChangeRecord(killer->session.account(), killerChange));
  });
  if (kept) {
    robot.character.points += victimChange.points;
    robot.character.deaths += 1;
    if (!self) {
      killer->character.points += killerChange.points;
      killer->character.score += killerChange.score;
      killer->character.kills += 1;
    }
  } else {
    Log("%s: its defeat could not be kept", robot.session.Describe().c_str());
  }
  zone->SendAll(pf::EncodeDefeat({robot.userId, killer->userId, score.value, score.points}));
  // Its client plays the explosion and leaves; the others forgot it.
  robot.visible = false;
  zone->EndAlliances(robot.userId);
  Log("%s: defeated by %s", robot.session.Describe().c_str(), killer->session.Describe().c_str());
}

}  // namespace server::field
