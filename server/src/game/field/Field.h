// The field with several players: its zones and the robots in them. A
// handler (FieldRoutes.cpp) reads a frame and calls one action here; the
// action checks it against the robot's state and the field's rules (Rules.h),
// keeps what must be kept in one store transaction, and relays to the zone.
// The player is always the connection's own: no frame names its sender.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string_view>
#include <vector>

#include "game/field/Robot.h"
#include "game/field/Zone.h"
#include "protocol/Field.h"
#include "settings/Settings.h"
#include "storage/Storage.h"

namespace server {
class Session;
}

namespace server::field {

struct FieldSettings {
  // The zones this process serves.
  std::vector<ZoneId> zones = {{0, 0}, {1, 0}, {2, 0}, {1, 1}};
  // Where every robot entering that zone appears (friends meet at once);
  // none: at the start cell its client chose.
  std::optional<MeetingPoint> meetingPoint;
  // The plans of `zones` when they are a mode's own maps rather than the
  // field's (ZonePlans.h); empty: the field's.
  std::vector<ZonePlan> plans;
};

class Field {
 public:
  // Minerals: every this many milliseconds a zone with robots in it gets one
  // heap at one of its start cells, up to a number of heaps lying there.
  static constexpr std::int64_t kMineralEveryMs = 30000;
  static constexpr std::size_t kMaxMineralHeaps = 20;
  static constexpr int kMinMineralHeap = 10, kMaxMineralHeap = 50;
  // Drops land within this many pixels of the robot, along each axis.
  static constexpr int kDropReach = 1000;
  // A pick-up is asked for in the cells just under the robot.
  static constexpr int kPickupReach = 96;
  // A repair special weapon runs this long; the points it gives are taken within it.
  static constexpr std::int64_t kRepairMs = 7000;
  // The part a defeated robot enters with again gets this share of its energy back.
  static constexpr int kRevivePercent = 10;

  Field(Storage& storage, const economy::Catalogue& catalogue, FieldSettings settings);
  ~Field();

  // The clock (milliseconds, steady) and the chance of the field's rules;
  // tests set their own.
  void SetClock(std::function<std::int64_t()> now) { now_ = std::move(now); }
  void SeedChance(std::uint32_t seed) { chance_.seed(seed); }

  // The robot of a player in the field (entered, even if defeated).
  Robot* Find(const Session& session);
  bool Contains(const Session& session) { return Find(session) != nullptr; }
  bool Serves(ZoneId zone) const;

  // Entering and leaving.
  void Enter(Session& session, const protocol::field::ZoneEnter& request);
  void Leave(Session& session);

  // The robot's actions.
  void Move(Robot& robot, const protocol::field::UserAction& report);
  void Fire(Robot& robot, const protocol::field::UserAction& fire);
  void Drop(Robot& robot, const protocol::field::UserAction& drop);
  void PickUp(Robot& robot, const protocol::field::UserAction& pickUp);
  void Chat(Robot& robot, std::string_view text);
  void Shout(Robot& robot, std::string_view text);
  void ChangeEquipment(Robot& robot, const protocol::field::EquipChange& change);
  void Defeated(Robot& robot, const protocol::field::DefeatReport& report);
  void ReportUse(Robot& robot, const protocol::field::ItemUsed& used);
  void Repair(Robot& robot, const protocol::field::Repair& repair);
  void DestroyBlock(Robot& robot, const protocol::field::BlockDestroy& block);
  void Ally(Robot& robot, std::uint32_t other, bool set);
  void AskZoneChange(Robot& robot, const protocol::field::ZoneChange& change);
  void MoveZone(Robot& robot, const protocol::field::ZoneEnter& move);
  // The robot's client reported its hits without the shield it had: the shield broke.
  void ShieldBroke(Robot& robot);

  // The robot's own parts, bag, money and record to its client.
  static void SendRobotData(const Robot& robot);

  // Lays the minerals that are due (the loop calls it every second).
  void Tick();

  Zone* ZoneOf(const Robot& robot);
  Zone* FindZone(ZoneId zone);

 private:
  std::int64_t Now() const { return now_(); }
  // Loads the robot's character and items; false when the store has none.
  bool Load(Robot& robot);
  // Places the robot in `zone` at `cell`: the others learn of it, it learns
  // of them (after its own map was loaded).
  void Arrive(Robot& robot, Zone& zone, Cell cell);
  // The robot leaves its zone: the others forget it.
  void Depart(Robot& robot);
  // Takes the place an action reports when the robot can have got there
  // since its last place; else the report is refused, and after a few such
  // in a row the robot is put back.
  bool TakePlace(Robot& robot, std::uint16_t x, std::uint16_t y, std::uint8_t direction);
  // Sends the robot its zone again at its own last place (a zone move to its own zone).
  void PutBack(Robot& robot);
  // The robot's part change to the others.
  void TellPartChange(const Robot& robot, std::uint8_t kind);
  // Keeps the weapons' uses and rounds that its shots spent.
  void KeepWeaponUses(Robot& robot);
  void LayMinerals(Zone& zone);

  Storage& storage_;
  const economy::Catalogue& catalogue_;
  FieldSettings settings_;
  std::vector<std::unique_ptr<Zone>> zones_;
  std::map<const Session*, std::unique_ptr<Robot>> robots_;
  std::function<std::int64_t()> now_;
  std::mt19937 chance_;
  std::int64_t lastMineralsAt_ = 0;
};

}  // namespace server::field
