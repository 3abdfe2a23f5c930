/*
 * Turns "key = value" text and the command line's options into a Settings that starts from its
 * defaults. ApplySettingsText cuts the text into lines and hands each key and value to Apply,
 * which picks the field, parses the value and checks its range with the small parsers above it.
 * SettingsFromCommandLine first gathers the options, then applies the file, then lays the options
 * over it. A bad line or option ends the whole reading with a message, so a caller gets complete
 * settings or none.
 */
#include "settings/Settings.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace server {
namespace {

// Drops blanks at both ends but keeps those inside. The \r is there for files with Windows line
// ends, since getline removes only the \n.
std::string Trim(const std::string& text) {
  const auto begin = text.find_first_not_of(" \t\r");
  if (begin == std::string::npos) return "";
  const auto end = text.find_last_not_of(" \t\r");
  return text.substr(begin, end - begin + 1);
}

// Runs of whitespace count as one separator, so no word is ever empty, and blank text gives an
// empty list.
std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// Writes *value only on success, so a refused text leaves the old setting in place.
template <class Int>
bool ParseInt(const std::string& text, Int min, Int max, Int* value) {
  Int parsed{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  // from_chars stops at the first character that doesn't fit, so the end must be checked too:
  // "12x" parses as 12 but ends early and is refused. Empty text, a leading space or plus sign,
  // and a number too big for Int are refused as well.
  if (ec != std::errc() || end != text.data() + text.size() || parsed < min || parsed > max) return false;
  *value = parsed;
  return true;
}

// "x,y" into two numbers of 0..max.
bool ParsePair(const std::string& word, int max, int* x, int* y) {
  // Splits at the first comma: "1,2,3" leaves "2,3" for the second number, which is refused. x may
  // already be written when y fails, so callers pass a local they throw away.
  const auto comma = word.find(',');
  return comma != std::string::npos && ParseInt(word.substr(0, comma), 0, max, x) &&
         ParseInt(word.substr(comma + 1), 0, max, y);
}

// The list replaces the default zones whole rather than adding to them, and only once every word
// has parsed. Duplicates are kept.
bool ParseZones(const std::string& text, std::vector<ZoneId>* zones) {
  std::vector<ZoneId> parsed;
  for (const std::string& word : Words(text)) {
    ZoneId zone;
    if (!ParsePair(word, 255, &zone.x, &zone.y)) return false;
    parsed.push_back(zone);
  }
  if (parsed.empty()) return false;
  *zones = parsed;
  return true;
}

// "zx,zy cx,cy": the zone and the cell.
bool ParseMeetingPoint(const std::string& text, std::optional<MeetingPoint>* point) {
  const std::vector<std::string> words = Words(text);
  // An empty value is valid here: it clears the meeting point.
  if (words.empty()) {
    point->reset();
    return true;
  }
  MeetingPoint parsed;
  if (words.size() != 2 || !ParsePair(words[0], 255, &parsed.zone.x, &parsed.zone.y) ||
      !ParsePair(words[1], 2047, &parsed.cellX, &parsed.cellY))
    return false;
  *point = parsed;
  return true;
}

// Sets one field from one key. Some branches assign before they test, so after a false the
// settings may be partly changed and should be dropped, as SettingsFromCommandLine does.
bool Apply(const std::string& key, const std::string& value, Settings* s) {
  // 0: every service on a free port of its own (tests; the log names them).
  if (key == "port") return ParseInt<std::uint16_t>(value, 0, 65535 - 300, &s->firstPort);
  if (key == "address") return !(s->address = value).empty();
  if (key == "list_addresses") return !(s->listAddresses = Words(value)).empty();
  // May be empty, unlike the other texts, so the comma expression assigns and then yields true.
  if (key == "line_address") return (s->lineAddress = value), true;
  if (key == "name") return !(s->serverName = value).empty();
  if (key == "data") return !(s->dataDir = value).empty();
  if (key == "game_data") return !(s->gameData = value).empty();
  // A bare file name only, because DatabasePath puts dataDir in front of it.
  if (key == "database") return !(s->databaseFile = value).empty() && value.find('/') == std::string::npos;
  if (key == "storage") {
    if (value != "sqlite" && value != "postgres") return false;
    s->storage = value == "postgres" ? StorageKind::kPostgres : StorageKind::kSqlite;
    return true;
  }
  if (key == "postgres_connection_file") return !(s->postgresConnectionFile = value).empty();
  if (key == "zones") return ParseZones(value, &s->zones);
  if (key == "meeting_point") return ParseMeetingPoint(value, &s->meetingPoint);
  if (key == "password_ops") return ParseInt<unsigned long long>(value, 1, 100, &s->passwordCost.opsLimit);
  if (key == "password_kib") {
    std::size_t kib = 0;
    if (!ParseInt<std::size_t>(value, 8, 4 * 1024 * 1024, &kib)) return false;
    s->passwordCost.memLimit = kib * 1024;
    return true;
  }
  // Given in KiB and kept in bytes: 64 becomes 65536.
  if (key == "send_queue_kib") {
    std::size_t kib = 0;
    if (!ParseInt<std::size_t>(value, 1, 64 * 1024, &kib)) return false;
    s->sendQueueBytes = kib * 1024;
    return true;
  }
  if (key == "login_seconds") return ParseInt(value, 1, 24 * 3600, &s->loginSeconds);
  if (key == "event_seconds") return ParseInt(value, 10, 24 * 3600, &s->eventSeconds);
  Limits& l = s->limits;
  // The key's name fixes the window, so its seconds are set along with the count. The other rate
  // keys do the same with 60 or 3600.
  if (key == "frames_per_second") return (l.frames.seconds = 1), ParseInt(value, 1, 100000, &l.frames.count);
  if (key == "chat_lines_per_minute")
    return (l.chatLines.seconds = 60), ParseInt(value, 1, 100000, &l.chatLines.count);
  if (key == "frame_seconds") return ParseInt(value, 1, 3600, &l.frameSeconds);
  if (key == "connections") return ParseInt(value, 1, 1000000, &l.connections);
  if (key == "connections_per_address") return ParseInt(value, 1, 1000000, &l.connectionsPerAddress);
  if (key == "signups_per_hour")
    return (l.signUps.seconds = 3600), ParseInt(value, 1, 100000, &l.signUps.count);
  if (key == "login_tries") return ParseInt(value, 1, 1000, &l.loginTries);
  if (key == "login_wait_seconds") return ParseInt(value, 1, 24 * 3600, &l.loginWaitSeconds);
  if (key == "list_requests_per_minute")
    return (l.listRequests.seconds = 60), ParseInt(value, 1, 100000, &l.listRequests.count);
  if (key == "durability") {
    if (value != "normal" && value != "full") return false;
    s->synchronousFull = value == "full";
    return true;
  }
  // An unknown key is an error, so a misspelt one stops the reading instead of being ignored.
  return false;
}

}  // namespace

bool ApplySettingsText(const std::string& text, Settings* settings, std::string* error) {
  std::istringstream in(text);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    // Counted before blank and comment lines are skipped, so the number in the message matches the
    // file.
    ++number;
    // The cut is made at the first # wherever it stands, so a value cannot contain one. Without a
    // #, find gives npos and substr keeps the whole line.
    line = Trim(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    // Only the first = separates: "name = a=b" gives the value "a=b".
    const auto equals = line.find('=');
    if (equals == std::string::npos ||
        !Apply(Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)), settings)) {
      *error = "line " + std::to_string(number) + ": " + line;
      return false;
    }
  }
  return true;
}

std::optional<Settings> SettingsFromCommandLine(int argc, const char* const* argv, std::string* error,
                                                bool* help) {
  Settings settings;
  // Held back until the file has been applied, so the options win wherever --config stands among
  // them. An empty one counts as not given.
  std::string config, data, game, port;
  *help = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Returns nothing, as a failure does, but leaves error alone: the caller tells the two apart
    // by *help.
    if (arg == "--help" || arg == "-h") {
      *help = true;
      return std::nullopt;
    }
    std::string* target = arg == "--config" ? &config
                          : arg == "--data" ? &data
                          : arg == "--game" ? &game
                          : arg == "--port" ? &port
                                            : nullptr;
    // Each option takes the next argument as its value, so one standing last is incomplete. A
    // repeated option keeps its last value.
    if (!target || i + 1 == argc) {
      *error = "unknown or incomplete option: " + arg;
      return std::nullopt;
    }
    *target = argv[++i];
  }
  if (!config.empty()) {
    std::ifstream file(config);
    if (!file) {
      *error = "cannot read " + config;
      return std::nullopt;
    }
    std::stringstream text;
    text << file.rdbuf();
    std::string problem;
    if (!ApplySettingsText(text.str(), &settings, &problem)) {
      *error = config + ": " + problem;
      return std::nullopt;
    }
  }
  if (!data.empty()) settings.dataDir = data;
  if (!game.empty()) settings.gameData = game;
  // Goes through the file's own "port" check. The highest first port is 65235, which puts the web
  // board, 300 above, on 65535.
  if (!port.empty() && !Apply("port", port, &settings)) {
    *error = "not a first port: " + port;
    return std::nullopt;
  }
  return settings;
}

const char* SettingsUsage() {
  return "usage: tervalune-server [--config FILE] [--data DIR] [--game DIR] [--port N]\n"
         "  --config FILE  settings file of \"key = value\" lines (see server/README.md)\n"
         "  --data DIR     the database's folder, made when missing (default tervalune-data)\n"
         "  --game DIR     the game's folder, whose part data the server reads (default game)\n"
         "  --port N       the first port: game server N (the client uses 4000),\n"
         "                 server list N+100, sign-up N+200, web board N+300 (default 4000)\n";
}

}  // namespace server
