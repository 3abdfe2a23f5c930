// Everything the game's sessions share: the store, the jobs, the players
// online, the rooms and the field.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "accounts/Secrets.h"
#include "game/Outbox.h"
#include "game/field/Field.h"
#include "game/rooms/Interface.h"
#include "game/rooms/StrategyRoom.h"
#include "storage/Storage.h"

namespace server {

class Session;

struct WorldSettings {
  PasswordCost passwordCost = PasswordCost::Interactive();
  std::string residentKey;  // the key of the resident-number hashes
  field::FieldSettings field;
};

class World {
 public:
  World(Storage& storage, Jobs& jobs, WorldSettings settings)
      : storage_(storage), jobs_(jobs), settings_(std::move(settings)), field_(storage, settings_.field) {}

  Storage& storage() { return storage_; }
  Jobs& jobs() { return jobs_; }
  const WorldSettings& settings() const { return settings_; }
  Interface& interface() { return interface_; }
  StrategyRoom& strategyRoom() { return strategyRoom_; }
  field::Field& field() { return field_; }
  // Whether an event is on, as the lobby asks (0: none).
  std::uint8_t eventState() const { return 0; }

  // The players logged in, by game id.
  Session* FindOnline(std::string_view name);
  void AddOnline(Session& session);
  void RemoveOnline(Session& session);
  std::size_t OnlineCount() const { return online_.size(); }

 private:
  Storage& storage_;
  Jobs& jobs_;
  WorldSettings settings_;
  Interface interface_;
  StrategyRoom strategyRoom_;
  field::Field field_;
  std::map<std::string, Session*, std::less<>> online_;
};

}  // namespace server
