// Items dropped onto the map and picked up from it. An item has one owner:
// a drop takes it from the dropper in one transaction before it lies on the
// map, and the first pick-up that reaches it takes it off the map as it
// gives it to the picker in one transaction; a later one finds nothing.
#include <climits>
#include <cstdlib>

#include "game/Session.h"
#include "game/field/Field.h"

namespace server::field {

namespace pf = protocol::field;
namespace kind = protocol::field::kind;

namespace {

// The client drops at most this much money or minerals at once.
constexpr std::uint32_t kMaxDropAmount = 3000;

// Anything but minerals counts as money, so callers check IsAmount first.
Money CountOf(std::uint8_t itemKind) {
  return itemKind == kind::kMinerals ? Money::kMinerals : Money::kMoney;
}

}  // namespace

// Every check that needs no store comes first, then the store gives the item up, and only then
// does it lie on the map. Each refusal also answers the client with a negative acknowledgement.
void Field::Drop(Robot& robot, const pf::UserAction& drop) {
  const pf::MapItem& item = drop.item;
  auto refuse = [&](const char* why) {
    robot.session.Refuse("a drop %s", why);
    robot.session.Send(pf::EncodeDropAck(false));
    // Its client took the amount off already: it learns the true count again.
    if (item.kind == kind::kMinerals)
      robot.session.Send(
          pf::EncodeRobotAmount(pf::robot::kMinerals, static_cast<std::uint32_t>(robot.character.minerals)));
    if (item.kind == kind::kMoney)
      robot.session.Send(
          pf::EncodeRobotAmount(pf::robot::kMoney, static_cast<std::uint32_t>(robot.character.money)));
  };
  Zone* zone = ZoneOf(robot);
  if (!zone || !robot.visible) return refuse("of a robot that is not in play");
  // The result is not needed: if the place is refused, the drop goes on from the last accepted
  // one, and the reach is measured from there.
  TakePlace(robot, drop.x, drop.y, drop.direction);
  const ZonePlan& plan = zone->plan();
  // The reach is centred 48 pixels right of and below the robot's position. With the robot at x
  // 500, the centre is 548, so an item at 1548 passes and one at 1549 does not.
  if (std::abs(item.x - (robot.x + 48)) > kDropReach || std::abs(item.y - (robot.y + 48)) > kDropReach ||
      item.x >= plan.PixelWidth() || item.y >= plan.PixelHeight())
    return refuse("out of the robot's reach");
  // Asked before the store is touched, so nothing is taken from the robot that the zone has no
  // room for.
  if (zone->Full()) return refuse("onto a zone full of items");
  const AccountId account = robot.session.account();
  LyingItem lying{item, 0};
  if (kind::IsAmount(item.kind)) {
    if (item.amount == 0 || item.amount > kMaxDropAmount)
      return refuse("of an amount the client cannot drop");
    const Money which = CountOf(item.kind);
    if (!storage_.Transact(
            [&](Transaction& t) { return t.AddMoney(account, which, -std::int64_t{item.amount}); }))
      return refuse("of more than the robot has");
    (which == Money::kMinerals ? robot.character.minerals : robot.character.money) -= item.amount;
  } else {
    Item* carried = robot.FindInBag(item.instance);
    if (!kind::IsPart(item.kind) || !carried || carried->kind != item.kind || carried->itemId != item.itemId)
      return refuse("of a part the robot does not carry");
    // The id is copied because `carried` points into the bag and is no longer valid after the
    // erase below; energy and magazine are read from it before that.
    const std::int64_t id = carried->id;
    if (!storage_.Transact([&](Transaction& t) { return t.RemoveItem(account, id); }))
      return refuse("that the store could not take");
    lying.energy = carried->energy;
    lying.magazine = carried->magazine;
    // The stored item is gone, so its instance means nothing now; a pick-up gets a new id from
    // AddItem.
    lying.item.instance = 0;
    std::erase_if(robot.bag, [&](const Item& bagged) { return bagged.id == id; });
  }
  robot.session.Send(pf::EncodeDropAck(true));
  zone->Lay(lying);
}

// The item stays on the map until the store has kept it for the picker, so a refusal at any step
// leaves it there for the next one.
void Field::PickUp(Robot& robot, const pf::UserAction& pickUp) {
  auto refuse = [&](const char* why) {
    robot.session.Refuse("a pick-up %s", why);
    robot.session.Send(pf::EncodePickupRefused(pickUp.item.kind));
  };
  Zone* zone = ZoneOf(robot);
  if (!zone || !robot.visible) return refuse("by a robot that is not in play");
  TakePlace(robot, pickUp.x, pickUp.y, pickUp.direction);
  const auto found = zone->FindItem(pickUp.item);
  if (found == zone->NoItem()) return refuse("of an item that is not (or no longer) there");
  const std::int64_t now = Now();
  // If TakePlace has just accepted the place, hardly any time has passed and the base reach counts
  // almost alone. After a refused place, the time since the last accepted one widens it.
  const double reach = kPickupReach + Allowance(robot.Speed(now), now - robot.placedAt);
  if (std::abs(found->item.x - (robot.x + 48)) > reach || std::abs(found->item.y - (robot.y + 48)) > reach)
    return refuse("of an item out of the robot's reach");
  // Money and minerals need a bag too, though they take no slot in it.
  if (!robot.Slot(kind::kBag)) return refuse("without a bag");
  const AccountId account = robot.session.account();
  const std::uint8_t itemKind = found->item.kind;
  if (kind::IsAmount(itemKind)) {
    const std::uint32_t amount = found->item.amount;
    std::int64_t& count = itemKind == kind::kMinerals ? robot.character.minerals : robot.character.money;
    // The sum is made in 64 bits and so can be compared before it is stored. A count of 2147483000
    // can take 647 more, but not 648.
    if (count + amount > INT32_MAX) return refuse("past what the robot can count");
    if (!storage_.Transact([&](Transaction& t) { return t.AddMoney(account, CountOf(itemKind), amount); }))
      return refuse("that the store could not keep");
    count += amount;
    robot.session.Send(pf::EncodePickupAmount(itemKind, amount));
    zone->Take(found);
    return;
  }
  Item item;
  item.kind = itemKind;
  item.itemId = found->item.itemId;
  item.energy = found->energy;
  item.magazine = found->magazine;
  const auto block = BlockOf(catalogue_, item);
  const auto slot = robot.FreeBagSlot();
  // The weight comes from the catalogue's block, so an item without one is refused. A load that
  // exactly equals the capacity still fits.
  if (!block || !slot || robot.BagLoad() + WeightOf(*block) > robot.BagCapacity())
    return refuse("that the robot's bag cannot take");
  item.place = ItemPlace::kBag;
  item.slot = *slot;
  std::optional<std::int64_t> id;
  // The new id is carried out of the transaction through `id`, which stays empty when AddItem
  // gives none.
  storage_.Transact([&](Transaction& t) { return (id = t.AddItem(account, item)).has_value(); });
  if (!id) return refuse("that the store could not keep");
  // Set before the item is copied into the bag and encoded, so that the robot and its client both
  // know it by the stored id.
  item.id = *id;
  robot.bag.push_back(item);
  robot.session.Send(pf::EncodePickupItem(*BlockOf(catalogue_, item)));
  zone->Take(found);
}

}  // namespace server::field
