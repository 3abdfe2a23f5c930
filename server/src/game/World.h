// Everything the game's sessions share: the store, the jobs, the clock, the
// limits, the players online, the rooms and the field.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "Clock.h"
#include "accounts/Secrets.h"
#include "economy/Catalogue.h"
#include "game/Outbox.h"
#include "game/field/Field.h"
#include "game/modes/EventRules.h"
#include "game/modes/Events.h"
#include "game/modes/Matches.h"
#include "game/modes/Modes.h"
#include "game/rooms/Armory.h"
#include "game/rooms/Bank.h"
#include "game/rooms/Interface.h"
#include "game/rooms/StrategyRoom.h"
#include "game/rooms/Warehouse.h"
#include "limits/Limits.h"
#include "limits/LoginThrottle.h"
#include "storage/Storage.h"

namespace server {

class Session;

struct WorldSettings {
  PasswordCost passwordCost = PasswordCost::Interactive();
  std::string residentKey;  // the key of the resident-number hashes
  Limits limits;
  // What the game's data says of the parts (none: an empty one).
  std::shared_ptr<const economy::Catalogue> catalogue;
  field::FieldSettings field;
  // How long an event's round runs.
  int eventSeconds = modes::kEventSeconds;
};

class World {
 public:
  World(Storage& storage, Jobs& jobs, Clock& clock, WorldSettings settings)
      : storage_(storage),
        jobs_(jobs),
        clock_(clock),
        settings_(std::move(settings)),
        catalogue_(settings_.catalogue ? settings_.catalogue : std::make_shared<economy::Catalogue>()),
        warehouse_(storage, *catalogue_),
        armory_(storage, *catalogue_),
        bank_(storage),
        field_(storage, *catalogue_, settings_.field),
        matches_(storage, *catalogue_),
        events_(clock, *catalogue_, settings_.eventSeconds),
        modes_(storage, *catalogue_, clock) {}

  Storage& storage() { return storage_; }
  Jobs& jobs() { return jobs_; }
  Clock& clock() { return clock_; }
  const WorldSettings& settings() const { return settings_; }
  const Limits& limits() const { return settings_.limits; }
  LoginThrottle& loginThrottle() { return loginThrottle_; }
  Interface& interface() { return interface_; }
  StrategyRoom& strategyRoom() { return strategyRoom_; }
  const economy::Catalogue& catalogue() const { return *catalogue_; }
  Warehouse& warehouse() { return warehouse_; }
  Armory& armory() { return armory_; }
  Bank& bank() { return bank_; }
  field::Field& field() { return field_; }
  modes::Matches& matches() { return matches_; }
  modes::Events& events() { return events_; }
  // The missions and the beginner zone.
  modes::Modes& modes() { return modes_; }
  // Whether an event is on, as the lobby asks (0: none): each is open, and
  // begins with its first player.
  std::uint8_t eventState() const { return 1; }

  // The players logged in, by game id.
  Session* FindOnline(std::string_view name);
  void AddOnline(Session& session);
  void RemoveOnline(Session& session);
  std::size_t OnlineCount() const { return online_.size(); }

 private:
  Storage& storage_;
  Jobs& jobs_;
  Clock& clock_;
  WorldSettings settings_;
  LoginThrottle loginThrottle_{settings_.limits};
  Interface interface_;
  StrategyRoom strategyRoom_;
  std::shared_ptr<const economy::Catalogue> catalogue_;
  Warehouse warehouse_;
  Armory armory_;
  Bank bank_;
  field::Field field_;
  modes::Matches matches_;
  modes::Events events_;
  modes::Modes modes_;
  std::map<std::string, Session*, std::less<>> online_;
};

}  // namespace server
