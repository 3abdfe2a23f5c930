// One player's robot in the field, as the server keeps it while the player
// plays: who it is (from its connection), its zone and place, its record,
// what it has equipped and carries, and the state of the field's checks
// (speed, fire, repairs). What is kept for good goes to the store action by
// action; this copy follows each kept change.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "economy/Catalogue.h"
#include "game/field/Rules.h"
#include "protocol/Field.h"
#include "settings/Settings.h"
#include "storage/Storage.h"

namespace server {
class Session;
}

namespace server::field {

// The bag's hundred places, and the place of the item the player holds with
// the mouse (taken off, on its way into the bag or onto the map).
inline constexpr int kBagSlots = 100;
inline constexpr int kHeldSlot = kBagSlots;

class Robot {
 public:
  Robot(Session& session, std::uint32_t userId, const economy::Catalogue& catalogue)
      : session(session), userId(userId), catalogue(catalogue) {}

  Session& session;
  const std::uint32_t userId;
  // The game's items: their values, the speed table.
  const economy::Catalogue& catalogue;

  // Where it is: its zone, and whether the others see it there (not while
  // it is still entering, nor once it was defeated).
  ZoneId zone;
  bool visible = false;
  // Its place as last reported and taken, and when.
  int x = 0, y = 0;
  std::uint8_t direction = 0;
  std::int64_t placedAt = 0;
  int refusedMoves = 0;
  // Speed a hit may have given it on top of its own, as of `knockbackAt`.
  double knockback = 0;
  std::int64_t knockbackAt = 0;
  // A teleport sends the robot to its zone's gateway.
  std::optional<std::int64_t> teleportedAt;
  // The zone a granted zone change leads to, until its move.
  std::optional<ZoneId> grantedZone;

  Character character;
  // Equipped items by kind (1-10), and the bag.
  std::array<std::optional<Item>, 11> equipped;
  std::vector<Item> bag;
  std::uint8_t selectedWeapon = 0;  // 5 the right weapon, 7 the shoulder weapon, 0 none
  FireGauge rightGauge, shoulderGauge;
  std::optional<std::int64_t> firedAt;
  // The last damage report named a shield that its client did not report
  // again: the shield broke (its client reports a shield last, while it lasts).
  bool shieldReportDue = false;
  // Repair points taken from the repair its zone started at `repairOf`.
  std::int64_t repairOf = 0;
  int repairTaken = 0;

  std::optional<Item>& Slot(std::uint8_t kind) { return equipped[kind]; }
  const std::optional<Item>& Slot(std::uint8_t kind) const { return equipped[kind]; }
  Item* FindInBag(std::int64_t itemId);
  // The first free bag slot, if any (or else the held place, when asked).
  std::optional<int> FreeBagSlot(bool orHeld = false) const;
  int BagLoad() const;
  int BagCapacity() const;

  // Attack and defence as its client reckons them: the equipped parts with
  // energy left, the weapon `weapon` (5 or 7; 0: the selected one) and the
  // level's bonus.
  int Attack(std::uint8_t weapon = 0) const;
  int Defence() const;
  Mobility MobilityNow() const;
  double BoosterFactor() const;
  // Its top speed now, with what a recent hit added.
  double Speed(std::int64_t nowMs) const;
  // Its fire gauges follow the weapons it has equipped.
  void ConfigureGauges();
  // Picks the weapon its client selects: the right weapon, else the shoulder weapon.
  void SelectWeapon();

  // What the others see of it, and its record as its own client takes it.
  protocol::field::UserEnter Presence() const;
  protocol::field::RobotRecord Record() const;
};

// An item's values for the client: the game's values of its kind and id,
// with its own energy (a weapon's uses), rounds and id.
std::optional<protocol::field::ItemBlock> BlockOf(const economy::Catalogue& catalogue, const Item& item);
// What an item weighs in the bag.
int WeightOf(const protocol::field::ItemBlock& block);

}  // namespace server::field
