/*
 * Works out a robot's fighting, moving and carrying figures from its equipped slots, bag and
 * points each time they are asked for. Attack and defence go through SumOf and the catalogue's
 * part values; speed and weights go through BlockOf, which joins the catalogue's values with the
 * item's own state. The fire gauges and the selected weapon are stored instead, so ConfigureGauges
 * and SelectWeapon have to run again for a change of weapons to show in them.
 */
#include "game/field/Robot.h"

#include <algorithm>

#include "economy/ItemFrames.h"
#include "game/Session.h"

namespace server::field {
namespace {

namespace kind = protocol::field::kind;

// Parts that count toward attack and defence whichever weapon is selected.
constexpr std::uint8_t kBodyParts[] = {kind::kHead, kind::kBody,    kind::kArms, kind::kShield,
                                       kind::kLegs, kind::kBooster, kind::kBag};

// Adds up the value `field` picks from each counted part; an empty slot, a part without energy or
// one the catalogue lacks adds nothing.
template <class Field>
int SumOf(const Robot& robot, std::uint8_t weapon, Field field) {
  int sum = 0;
  auto add = [&](std::uint8_t k) {
    const auto& item = robot.Slot(k);
    if (!item || item->energy <= 0) return;
    if (const auto* part = robot.catalogue.Part(static_cast<std::uint8_t>(item->kind),
                                                static_cast<std::uint16_t>(item->itemId)))
      sum += field(part->values);
  };
  for (std::uint8_t k : kBodyParts) add(k);
  // Just the weapon asked for joins the sum, so the right and shoulder weapons do not add to each
  // other; 0 adds neither.
  if (weapon == kind::kRightWeapon || weapon == kind::kShoulderWeapon) add(weapon);
  return sum;
}

}  // namespace

// None when the catalogue cannot build the stored part; the callers here then count the item as
// zero.
std::optional<protocol::field::ItemBlock> BlockOf(const economy::Catalogue& catalogue, const Item& item) {
  const std::optional<protocol::StoredPart> stored = economy::StoredPartOf(catalogue, item);
  if (!stored) return std::nullopt;
  return protocol::field::ItemBlock{stored->values, stored->gadget, stored->name, stored->serial};
}

// A special weapon keeps its weight among the gadget values, any other kind among the part values.
int WeightOf(const protocol::field::ItemBlock& block) {
  return block.kind() == kind::kSpecialWeapon ? static_cast<int>(block.gadget.weight) : block.part.weight;
}

Item* Robot::FindInBag(std::int64_t itemId) {
  for (Item& item : bag)
    if (item.id == itemId) return &item;
  return nullptr;
}

std::optional<int> Robot::FreeBagSlot(bool orHeld) const {
  // One mark more than the bag has places, so that index 100, the held place, fits. Items with a
  // slot outside 0 to 100 mark nothing.
  std::array<bool, kBagSlots + 1> used{};
  for (const Item& item : bag)
    if (item.slot >= 0 && item.slot <= kHeldSlot) used[static_cast<std::size_t>(item.slot)] = true;
  const int last = orHeld ? kHeldSlot : kBagSlots - 1;
  for (int slot = 0; slot <= last; ++slot)
    if (!used[static_cast<std::size_t>(slot)]) return slot;
  return std::nullopt;
}

int Robot::BagLoad() const {
  int load = 0;
  // An item in the held place is part of `bag` too, so its weight counts.
  for (const Item& item : bag)
    if (auto block = BlockOf(catalogue, item)) load += WeightOf(*block);
  return load;
}

int Robot::BagCapacity() const {
  const auto& bagPart = Slot(kind::kBag);
  if (!bagPart) return 0;
  auto block = BlockOf(catalogue, *bagPart);
  return block ? block->part.bagCapacity : 0;
}

int Robot::Attack(std::uint8_t weapon) const {
  const int parts = SumOf(*this, weapon ? weapon : selectedWeapon,
                          [](const protocol::PartValues& v) { return static_cast<int>(v.attack); });
  return parts + LevelOf(character.points).attack;
}

int Robot::Defence() const {
  const int parts =
      SumOf(*this, selectedWeapon, [](const protocol::PartValues& v) { return static_cast<int>(v.defence); });
  return parts + LevelOf(character.points).defence;
}

double Robot::BoosterFactor() const {
  const auto& booster = Slot(kind::kBooster);
  if (!booster) return 0;
  auto block = BlockOf(catalogue, *booster);
  return block ? block->part.first / 100.0 : 0;
}

Mobility Robot::MobilityNow() const {
  Mobility m;
  // Legs can raise the default speed of 0.1 but not lower it; missing or unknown legs leave it as
  // it is.
  if (const auto& legs = Slot(kind::kLegs))
    if (auto block = BlockOf(catalogue, *legs))
      if (auto speed = catalogue.Speed(block->part.first)) m.legSpeed = std::max(m.legSpeed, *speed);
  m.boosterFactor = BoosterFactor();
  if (Slot(kind::kBooster)) {
    // What the body supplies less what the other parts draw.
    int capacity = 0;
    for (std::size_t k = kind::kHead; k <= kind::kBag; ++k) {
      const auto& item = equipped[k];
      if (!item || k == kind::kSpecialWeapon) continue;
      auto block = BlockOf(catalogue, *item);
      if (!block) continue;
      // `output` is supply for the body and draw for the rest: a body of 200 with parts drawing 50
      // and 30 leaves 120. A negative remainder becomes 0 below, which TopSpeed takes as no
      // booster.
      capacity += k == kind::kBody ? block->part.output : -block->part.output;
    }
    m.boosterCapacity = std::max(0, capacity);
  }
  return m;
}

double Robot::Speed(std::int64_t nowMs) const {
  // The push fades by 0.00001 per millisecond, so 0.03 is gone after 3000 ms; the floor of 0 keeps
  // an old hit from slowing the robot.
  const double fading = std::max(0.0, knockback - kSpeedFadePerMs * static_cast<double>(nowMs - knockbackAt));
  return TopSpeed(MobilityNow()) + fading;
}

void Robot::ConfigureGauges() {
  for (auto [k, gauge] :
       {std::pair{kind::kRightWeapon, &rightGauge}, std::pair{kind::kShoulderWeapon, &shoulderGauge}}) {
    const auto& weapon = Slot(k);
    // An empty slot leaves its gauge untouched; a weapon found in the catalogue gets a freshly
    // filled one.
    if (!weapon) continue;
    if (auto block = BlockOf(catalogue, *weapon)) {
      const FireWindow window = WindowOf(block->part.fireKind, block->part.fireInterval, block->part.burst);
      gauge->Configure(window.shots, window.ms);
    }
  }
}

void Robot::SelectWeapon() {
  selectedWeapon = Slot(kind::kRightWeapon)      ? kind::kRightWeapon
                   : Slot(kind::kShoulderWeapon) ? kind::kShoulderWeapon
                                                 : 0;
}

protocol::field::UserEnter Robot::Presence() const {
  protocol::field::UserEnter user;
  user.name = session.name();
  user.userId = userId;
  // `none` is what an empty slot is shown as: 0 for head and body, kTakenOff for the weapon and
  // shield.
  auto idOf = [&](std::uint8_t k, std::uint16_t none) {
    const auto& item = Slot(k);
    return item ? static_cast<std::uint16_t>(item->itemId) : none;
  };
  user.head = idOf(kind::kHead, 0);
  user.body = idOf(kind::kBody, 0);
  user.rightWeapon = idOf(kind::kRightWeapon, protocol::field::kTakenOff);
  user.leftWeapon = idOf(kind::kShield, protocol::field::kTakenOff);
  const protocol::field::RobotRecord record = Record();
  user.score = record.score;
  user.kills = record.kills;
  user.deaths = record.deaths;
  user.points = record.points;
  user.attack = Attack();
  user.defence = Defence();
  return user;
}

protocol::field::RobotRecord Robot::Record() const {
  // The character's 64-bit totals are held at the 32-bit limits, so 3000000000 goes out as
  // 2147483647 instead of wrapping to a negative number.
  auto clamp = [](std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
  };
  return {clamp(character.score), clamp(character.kills), clamp(character.deaths), clamp(character.points),
          false};
}

}  // namespace server::field
