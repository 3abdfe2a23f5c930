// The server's settings: a file of "key = value" lines (# starts a comment)
// over sane defaults, then the command line over the file.
//
// Ports follow the first port N (--port, "port"): the game server on N (the
// client always connects to 4000 after its server list), the server-list
// service on N + 100 and the sign-up server on N + 200, as the game
// folder's TV.ini names them (4100, 4200), and the web board on N + 300
// (TV.ini's board and help addresses).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "accounts/Secrets.h"
#include "limits/Limits.h"

namespace server {

struct ZoneId {
  int x = 0, y = 0;
  friend bool operator==(ZoneId, ZoneId) = default;
};

// A cell of a zone where every robot entering that zone appears.
struct MeetingPoint {
  ZoneId zone;
  int cellX = 0, cellY = 0;
};

// Where what players own is kept.
enum class StorageKind { kSqlite, kPostgres };

struct Settings {
  std::uint16_t firstPort = 4000;
  // Where the game and sign-up servers listen.
  std::string address = "0.0.0.0";
  // Where the server-list service listens: one address each. The client
  // takes the service's port on its own address, so a client on this host
  // needs the service on another one (127.0.0.2, as the game folder's TV.ini says).
  std::vector<std::string> listAddresses = {"127.0.0.2"};
  // The game server's address the list names (empty: the address a request came to).
  std::string lineAddress;
  std::string serverName = "Tervalune";
  std::string dataDir = "tervalune-data";
  // The game's folder, whose data (the parts and their prices) the server
  // takes as the client does.
  std::string gameData = "game";
  std::string databaseFile = "tervalune.db";  // in dataDir
  StorageKind storage = StorageKind::kSqlite;
  // The file that holds the PostgreSQL connection string (in dataDir unless
  // absolute): never the command line, since it may hold a password.
  std::string postgresConnectionFile = "postgres-connection";
  std::vector<ZoneId> zones = {{0, 0}, {1, 0}, {2, 0}, {1, 1}};
  std::optional<MeetingPoint> meetingPoint;
  PasswordCost passwordCost = PasswordCost::Interactive();
  std::size_t sendQueueBytes = 64 * 1024;  // a client that lets more wait is disconnected
  int loginSeconds = 600;                  // a connection that has not logged in by then is closed
  int eventSeconds = 600;                  // an event's round, from its first player
  bool synchronousFull = false;            // also durable against a power cut, slower
  Limits limits;                           // against abuse (limits/Limits.h)

  // A first port of 0 puts every service on a free port of its own (tests).
  std::uint16_t GamePort() const { return firstPort; }
  std::uint16_t ListPort() const { return firstPort ? static_cast<std::uint16_t>(firstPort + 100) : 0; }
  std::uint16_t SignUpPort() const { return firstPort ? static_cast<std::uint16_t>(firstPort + 200) : 0; }
  std::uint16_t WebPort() const { return firstPort ? static_cast<std::uint16_t>(firstPort + 300) : 0; }
  std::string DatabasePath() const { return dataDir + "/" + databaseFile; }
  std::string PostgresConnectionPath() const {
    return postgresConnectionFile.starts_with('/') ? postgresConnectionFile
                                                   : dataDir + "/" + postgresConnectionFile;
  }
  std::string ResidentKeyPath() const { return dataDir + "/resident.key"; }
};

// Applies the lines of a settings file to `settings`; false with the line's
// problem in `error` when a line is not understood.
bool ApplySettingsText(const std::string& text, Settings* settings, std::string* error);

// The settings from the command line (--config FILE, --data DIR, --game DIR, --port N),
// the file it names applied first; nothing with a message in `error` when
// they cannot be read. `help` is set for --help.
std::optional<Settings> SettingsFromCommandLine(int argc, const char* const* argv, std::string* error,
                                                bool* help);

// The usage text.
const char* SettingsUsage();

}  // namespace server
