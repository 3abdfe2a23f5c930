// One zone of the field: the robots in it, in the order they came, the items
// lying on its map, the alliances among its robots and its map objects'
// states. It relays frames to its robots; it decides nothing about a
// player's action (Field does).
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <set>
#include <utility>
#include <vector>

#include "game/field/Robot.h"
#include "game/field/ZonePlans.h"
#include "protocol/Field.h"

namespace server::field {

// An item on the map; a dropped part keeps its energy for its next owner.
struct LyingItem {
  protocol::field::MapItem item;
  // A dropped part's energy (a weapon's uses) and rounds, as its owner had them.
  std::int32_t energy = 0;
  std::int32_t magazine = 0;
};

class Zone {
 public:
  static constexpr int kObjects = 16;
  // A zone holds at most this many items: drops past it are refused.
  static constexpr std::size_t kMaxItems = 500;

  explicit Zone(const ZonePlan& plan) : plan_(plan) {}

  const ZonePlan& plan() const { return plan_; }
  const std::vector<Robot*>& robots() const { return robots_; }

  // A robot comes in (seen by nobody yet) or goes (forgotten with its alliances).
  void Add(Robot& robot);
  void Remove(Robot& robot);
  // A robot the others see, by its user id.
  Robot* FindVisible(std::uint32_t userId) const;

  // A frame to every robot in the zone, or to all but one.
  void SendAll(const protocol::Bytes& frame) const;
  void SendOthers(const protocol::Bytes& frame, const Robot& except) const;
  // Tells the others of `robot`: its enter, then its place (a robot that
  // entered stands at the client's (0, 0) until it moves).
  void Announce(const Robot& robot) const;
  // Everything a robot that arrives must be told: the others with their
  // places, their alliances, the items and the objects' states.
  void Describe(const Robot& to) const;

  // Items: the first one matching (place, kind, and id or amount), as the
  // clients match them.
  const std::list<LyingItem>& items() const { return items_; }
  bool Full() const { return items_.size() >= kMaxItems; }
  void Lay(const LyingItem& item);
  std::list<LyingItem>::iterator FindItem(const protocol::field::MapItem& item);
  std::list<LyingItem>::iterator NoItem() { return items_.end(); }
  // Takes the item off the map and tells everyone.
  LyingItem Take(std::list<LyingItem>::iterator item);
  std::size_t CountOf(std::uint8_t kind) const;

  // Alliances: `ally` allies with `allied` (one way).
  bool Allied(std::uint32_t ally, std::uint32_t allied) const { return allies_.count({ally, allied}) > 0; }
  void SetAlly(std::uint32_t ally, std::uint32_t allied, bool set);
  // The robot's alliances end (it left or was defeated).
  void EndAlliances(std::uint32_t userId);

  void SetObjectState(std::uint8_t object, std::uint8_t state) { objects_[object] = state; }

  // Repairs running in the zone: the last one's start.
  void StartRepair(std::int64_t nowMs) { repairStartedAt_ = nowMs; }
  std::optional<std::int64_t> repairStartedAt() const { return repairStartedAt_; }

 private:
  const ZonePlan& plan_;
  std::vector<Robot*> robots_;
  std::list<LyingItem> items_;
  std::set<std::pair<std::uint32_t, std::uint32_t>> allies_;
  std::array<std::uint8_t, kObjects> objects_{};
  std::optional<std::int64_t> repairStartedAt_;
};

}  // namespace server::field
