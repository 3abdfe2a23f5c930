// tervalune-server: the game's server. One process, one event loop: the
// server-list service, the sign-up server and the game server, over a
// SQLite database in its data folder (or a PostgreSQL database). Ends
// cleanly on SIGINT or SIGTERM.
#include <cstdio>
#include <filesystem>

#include "App.h"
#include "Log.h"
#include "accounts/Secrets.h"
#include "economy/Catalogue.h"
#include "economy/Rules.h"
#include "network/EventLoop.h"
#include "settings/Settings.h"
#include "storage/PostgresStorage.h"
#include "storage/SqliteStorage.h"

namespace {

// The store the settings name; null when it cannot be used (logged).
std::unique_ptr<server::Storage> OpenStorage(const server::Settings& settings) {
  using namespace server;
  if (settings.storage == StorageKind::kSqlite)
    return SqliteStorage::Open(settings.DatabasePath(), settings.synchronousFull);
  std::optional<std::string> connection =
      PostgresStorage::ReadConnectionFile(settings.PostgresConnectionPath());
  if (!connection) return nullptr;
  std::unique_ptr<Storage> store = PostgresStorage::Open(*connection);
  Wipe(&*connection);
  return store;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace server;
  std::string error;
  bool help = false;
  std::optional<Settings> settings = SettingsFromCommandLine(argc, argv, &error, &help);
  if (!settings) {
    if (!help) std::fprintf(stderr, "tervalune-server: %s\n", error.c_str());
    std::fputs(SettingsUsage(), help ? stdout : stderr);
    return help ? 0 : 2;
  }
  if (!InitSecrets()) {
    Log("the cryptography library cannot start");
    return 1;
  }
  std::error_code made;
  std::filesystem::create_directories(settings->dataDir, made);
  if (made) {
    Log("cannot make the data folder %s: %s", Printable(settings->dataDir).c_str(), made.message().c_str());
    return 1;
  }
  // The game's data first: without it nothing can be bought or kept.
  std::string problem;
  std::optional<economy::Catalogue> catalogue = economy::Catalogue::Load(settings->gameData, &problem);
  if (catalogue && !economy::MissingFromKit(*catalogue).empty())
    problem = "it lacks the starting kit's " + economy::MissingFromKit(*catalogue);
  if (!catalogue || !problem.empty()) {
    Log("cannot use the game's data in %s: %s", Printable(settings->gameData).c_str(), problem.c_str());
    return 1;
  }
  std::unique_ptr<Storage> storage = OpenStorage(*settings);
  std::optional<std::string> key = LoadOrCreateKey(settings->ResidentKeyPath());
  if (!storage || !key) return 1;

  net::EventLoop loop;
  App app(loop, *storage, *settings, *key, std::make_shared<const economy::Catalogue>(std::move(*catalogue)));
  Wipe(&*key);
  if (!app.Open()) return 1;
  loop.OnStopSignal([&](int signal) {
    Log("signal %d: stopping", signal);
    app.Close();
    loop.Stop();
  });
  std::string lists;
  for (const std::string& address : settings->listAddresses) lists += " " + address;
  Log("tervalune-server: game server %s:%u, sign-up %s:%u, server list%s port %u, web board %s:%u, data %s",
      settings->address.c_str(), app.GamePort(), settings->address.c_str(), app.SignUpPort(), lists.c_str(),
      app.ListPort(), settings->address.c_str(), app.WebPort(), Printable(settings->dataDir).c_str());
  loop.Run();
  Log("tervalune-server: stopped");
  return 0;
}
