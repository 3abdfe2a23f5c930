// A game world as the tests and fuzz targets drive it, without sockets or
// a test framework: a store in memory, jobs run at once, a manual clock, a
// catalogue like the sample data's, and connections that record what the server sent them.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "Log.h"
#include "ManualClock.h"
#include "SampleCatalogue.h"
#include "accounts/Secrets.h"
#include "game/Outbox.h"
#include "game/World.h"
#include "protocol/Login.h"
#include "storage/SqliteStorage.h"

namespace servertest {

using protocol::Bytes;

class RecordingOutbox : public server::Outbox {
 public:
  void Send(Bytes bytes) override { sent.push_back(std::move(bytes)); }
  void Close() override { closed = true; }
  void PauseReading() override { paused = true; }
  void ResumeReading() override { paused = false; }

  std::deque<Bytes> sent;
  bool closed = false;
  bool paused = false;
};

// The server's log goes nowhere from now on: its lines are made, and dropped
// (fuzz targets, which run many times a second).
inline void QuietServerLog() {
  static const bool quiet = (server::SetLogSink([](const std::string&) {}), true);
  (void)quiet;
}

// The bytes a client logs in with.
inline Bytes LoginBytes(const std::string& gameId, const std::string& password) {
  return protocol::EncodeLogin(gameId, password);
}

class WorldInMemory {
 public:
  explicit WorldInMemory(server::Limits limits = {})
      : store(server::SqliteStorage::Open(":memory:")),
        world(*store, jobs, clock,
              server::WorldSettings{server::PasswordCost::Least(), std::string(32, 'k'), limits,
                                    std::make_shared<const server::economy::Catalogue>(SampleCatalogue()),
                                    server::field::FieldSettings{}}) {}

  // An account as the sign-up server makes it; false when it cannot be made.
  bool MakeAccount(const std::string& name, const std::string& password) {
    if (!server::InitSecrets()) return false;
    server::NewAccount account;
    account.name = name;
    account.passwordHash = *server::HashPassword(password, server::PasswordCost::Least());
    account.residentDigest = name;
    return store->Transact([&](server::Transaction& t) {
      return t.CreateAccount(account, 5) == server::CreateAccountResult::kCreated;
    });
  }

  std::unique_ptr<server::SqliteStorage> store;
  server::InlineJobs jobs;
  ManualClock clock;
  server::World world;
};

}  // namespace servertest
