/*
 * Keeps a zone's shared state and turns its changes into frames for the robots inside. Lay and
 * Take change the item list and tell everyone themselves, while Add, Remove and SetAlly change
 * state silently and leave the announcing to their caller. Describe brings a newcomer up to date
 * from the same lists, and Announce shows a robot to the rest. The zone holds plain pointers to
 * robots it does not own, so a robot must be removed before it is destroyed.
 */
#include "game/field/Zone.h"

#include <algorithm>

#include "game/Session.h"

namespace server::field {

namespace pf = protocol::field;

void Zone::Add(Robot& robot) {
  // Adding a robot twice keeps one entry; a second would send it every frame twice.
  if (std::find(robots_.begin(), robots_.end(), &robot) == robots_.end()) robots_.push_back(&robot);
}

void Zone::Remove(Robot& robot) {
  robots_.erase(std::remove(robots_.begin(), robots_.end(), &robot), robots_.end());
  EndAlliances(robot.userId);
}

void Zone::EndAlliances(std::uint32_t userId) {
  // Pairs are one way, so the id is looked for on both sides.
  std::erase_if(allies_, [&](const auto& pair) { return pair.first == userId || pair.second == userId; });
}

// Null also for a robot that is in the zone but not visible.
Robot* Zone::FindVisible(std::uint32_t userId) const {
  for (Robot* robot : robots_)
    if (robot->visible && robot->userId == userId) return robot;
  return nullptr;
}

void Zone::SendAll(const protocol::Bytes& frame) const {
  for (Robot* robot : robots_) robot->session.Send(frame);
}

void Zone::SendOthers(const protocol::Bytes& frame, const Robot& except) const {
  for (Robot* robot : robots_)
    if (robot != &except) robot->session.Send(frame);
}

void Zone::Announce(const Robot& robot) const {
  SendOthers(pf::EncodeUserEnter(robot.Presence()), robot);
  SendOthers(pf::EncodeMoveRelay(robot.userId, static_cast<std::uint16_t>(robot.x),
                                 static_cast<std::uint16_t>(robot.y), robot.direction),
             robot);
}

void Zone::Describe(const Robot& to) const {
  for (const Robot* other : robots_) {
    // Robots still entering or already defeated are left out, as the newcomer should not see them.
    if (other == &to || !other->visible) continue;
    to.session.Send(pf::EncodeUserEnter(other->Presence()));
    to.session.Send(pf::EncodeMoveRelay(other->userId, static_cast<std::uint16_t>(other->x),
                                        static_cast<std::uint16_t>(other->y), other->direction));
  }
  // Alliances between the others; the newcomer's own are announced again by
  // the clients as they see it come (and it sees them).
  for (const auto& [ally, allied] : allies_)
    if (ally != to.userId && allied != to.userId)
      to.session.Send(pf::EncodeAlly(pf::id::kAllySet, ally, allied));
  for (const LyingItem& lying : items_) to.session.Send(pf::EncodeItemDropped(lying.item));
  // Only states other than 0 are sent; an object without a frame is at 0.
  for (std::size_t object = 0; object < objects_.size(); ++object)
    if (objects_[object] != 0)
      to.session.Send(pf::EncodeMapObjectState(static_cast<std::uint8_t>(object), objects_[object]));
}

void Zone::Lay(const LyingItem& item) {
  items_.push_back(item);
  SendAll(pf::EncodeItemDropped(item.item));
}

std::list<LyingItem>::iterator Zone::FindItem(const pf::MapItem& wanted) {
  return std::find_if(items_.begin(), items_.end(), [&](const LyingItem& lying) {
    const pf::MapItem& item = lying.item;
    if (item.x != wanted.x || item.y != wanted.y || item.kind != wanted.kind) return false;
    // Amount kinds are told apart by how much lies there, other kinds by item id; of equal items
    // the one laid first is found.
    return pf::kind::IsAmount(item.kind) ? item.amount == wanted.amount : item.itemId == wanted.itemId;
  });
}

// The iterator must point at an item, not at NoItem(). The copy comes before the erase, which ends
// the iterator's validity, and its energy and rounds go back to the caller.
LyingItem Zone::Take(std::list<LyingItem>::iterator item) {
  LyingItem taken = *item;
  items_.erase(item);
  SendAll(pf::EncodeItemRemoved(taken.item));
  return taken;
}

std::size_t Zone::CountOf(std::uint8_t kind) const {
  return static_cast<std::size_t>(std::count_if(
      items_.begin(), items_.end(), [&](const LyingItem& lying) { return lying.item.kind == kind; }));
}

void Zone::SetAlly(std::uint32_t ally, std::uint32_t allied, bool set) {
  if (set) allies_.insert({ally, allied});
  else allies_.erase({ally, allied});
}

}  // namespace server::field
