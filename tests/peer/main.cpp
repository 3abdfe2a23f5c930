// tervalune-peer: the local stand-in of the game's servers for running the
// client by hand. Serves the server list (one game server, one line), the
// game server and the sign-up server on the ports of the game folder's
// TV.ini, and prints every frame it receives.
//
//   tervalune-peer --game <game folder> [--seconds N] [--greet <hex bytes>]
//                  [--scenario <file>] [--player <game id>] [--chat <game id>]
//
// --greet sends the given bytes (e.g. a frame "F1 0C 00 ...") to the game
// server's client once it has connected. --scenario plays the rules of a
// scenario file (scenario.h) as the game server while the client is in the
// field; the screens get the store's, storage's and social screens' answers
// (game_connection.h). --player names the player's game id for the
// scenario's PLAYER (default "tester"); --chat relays the chat box's lines
// under that game id.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "game_connection.h"
#include "peer.h"
#include "scenario.h"
#include "social.h"
#include "platform/system.h"

namespace {

constexpr std::uint16_t kGameServerPort = 4000;  // fixed: the client always uses it
constexpr std::uint32_t kLoopback = 0x7F000001;
constexpr const char* kListAddress = "127.0.0.2";

struct Settings {
  std::string listAddress = kListAddress;
  std::uint16_t listPort = 4100;
  std::uint16_t newUserPort = 4200;
};

// Reads the ports from the game folder's TV.ini when it has one.
Settings ReadSettings(const std::string& gameDir) {
  Settings settings;
  std::string ini = gameDir + "/TV.ini";
  if (!plat::FileExists(ini)) return settings;
  char ip[101] = {};
  plat::GetPrivateProfileString("Server List IP", "IP", kListAddress, ip, sizeof ip, ini.c_str());
  settings.listAddress = ip;
  settings.listPort = static_cast<std::uint16_t>(
      plat::GetPrivateProfileInt("Server List IP", "Port", settings.listPort, ini.c_str()));
  settings.newUserPort = static_cast<std::uint16_t>(
      plat::GetPrivateProfileInt("Newuser IP", "Port", settings.newUserPort, ini.c_str()));
  return settings;
}

// "F1 06 30 68 69 F2" or "F10630686 9F2": pairs of hex digits, spaces ignored.
peer::Bytes ParseHex(const std::string& text) {
  peer::Bytes bytes;
  std::string digits;
  for (char c : text)
    if (std::isxdigit(static_cast<unsigned char>(c))) digits += c;
  for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
    bytes.push_back(static_cast<BYTE>(std::stoi(digits.substr(i, 2), nullptr, 16)));
  return bytes;
}

void PrintFrame(const char* server, const peer::Bytes& frame) {
  std::printf("%s: frame id 0x%02X, %zu bytes:", server, frame[2], frame.size());
  for (BYTE b : frame) std::printf(" %02X", b);
  std::printf("\n");
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  std::string gameDir;
  int seconds = 0;
  peer::Bytes greeting;
  std::string scenarioPath;
  std::string chatName;  // --chat <the client's game id>: relay chat lines
  std::string player = "tester";
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--game") == 0) gameDir = argv[i + 1];
    else if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atoi(argv[i + 1]);
    else if (std::strcmp(argv[i], "--greet") == 0) greeting = ParseHex(argv[i + 1]);
    else if (std::strcmp(argv[i], "--scenario") == 0) scenarioPath = argv[i + 1];
    else if (std::strcmp(argv[i], "--chat") == 0) chatName = argv[i + 1];
    else if (std::strcmp(argv[i], "--player") == 0) player = argv[i + 1];
  }
  if (gameDir.empty()) {
    std::fprintf(stderr, "usage: tervalune-peer --game <game folder> [--seconds N]\n");
    return 2;
  }
  Settings settings = ReadSettings(gameDir);
  std::vector<peer::ScenarioRule> rules;
  if (!scenarioPath.empty()) {
    std::ifstream file(scenarioPath);
    std::stringstream text;
    text << file.rdbuf();
    std::string error;
    std::optional<std::vector<peer::ScenarioRule>> parsed;
    if (file) parsed = peer::ParseScenario(text.str(), &error);
    if (!parsed) {
      std::fprintf(stderr, "tervalune-peer: scenario %s: %s\n", scenarioPath.c_str(),
                   error.empty() ? "cannot be read" : error.c_str());
      return 2;
    }
    rules = std::move(*parsed);
  }
  std::uint32_t listIp = 0;
  if (!plat::net::ParseIPv4(settings.listAddress.c_str(), &listIp)) {
    std::fprintf(stderr, "tervalune-peer: bad server-list address %s\n", settings.listAddress.c_str());
    return 1;
  }

  peer::ServerListService list;
  peer::FrameServer game, newUser;
  peer::GameConnection connection([&game](const peer::Bytes& b) { game.Send(b); },
                                  {.rules = std::move(rules),
                                   .player = player,
                                   .chatName = chatName,
                                   .seen = [](const peer::Bytes& frame) { PrintFrame("game", frame); }});
  game.OnConnected([&connection] { connection.OnConnected(); });
  game.OnReceived([&connection](const peer::Bytes& chunk) { connection.OnReceived(chunk); });
  peer::FrameJoiner newUserFrames;
  newUser.OnConnected([&newUserFrames] { newUserFrames = {}; });
  newUser.OnReceived([&newUser, &newUserFrames](const peer::Bytes& chunk) {
    for (const peer::Bytes& frame : newUserFrames.Add(chunk)) {
      PrintFrame("newuser", frame);
      peer::AnswerSignUpFrame(newUser, frame);
    }
  });
  list.SetReplies({peer::ServerListService::GameServerReply("Tervalune", "127.0.0.1", 0, 1),
                   peer::ServerListService::LineReply("127.0.0.1", 1)});
  if (!list.Start(listIp, settings.listPort) || !game.Start(kLoopback, kGameServerPort) ||
      !newUser.Start(kLoopback, settings.newUserPort)) {
    std::fprintf(stderr, "tervalune-peer: cannot open the ports (%s:%u, 4000, %u)\n",
                 settings.listAddress.c_str(), settings.listPort, settings.newUserPort);
    return 1;
  }
  std::printf("tervalune-peer: server list %s:%u, game server 127.0.0.1:%u, sign-up 127.0.0.1:%u\n",
              settings.listAddress.c_str(), settings.listPort, kGameServerPort, settings.newUserPort);
  std::fflush(stdout);
  std::thread greeter;
  if (!greeting.empty()) {
    greeter = std::thread([&game, &greeting, seconds] {
      int waitMs = seconds > 0 ? seconds * 1000 : 24 * 3600 * 1000;
      if (game.WaitForClient(waitMs)) {
        game.Send(greeting);
        std::printf("game: greeted the client with %zu bytes\n", greeting.size());
        std::fflush(stdout);
      }
    });
  }
  for (int elapsed = 0; seconds == 0 || elapsed < seconds; ++elapsed)
    std::this_thread::sleep_for(std::chrono::seconds(1));
  if (greeter.joinable()) greeter.join();
  // The servers' threads call into the connection: they stop first.
  game.Stop();
  newUser.Stop();
  return 0;
}
