// The server-list service's answers and the settings.
#include <gtest/gtest.h>

#include "ManualClock.h"
#include "protocol/ServerList.h"
#include "serverlist/ServerListService.h"
#include "settings/Settings.h"

namespace {

using protocol::Bytes;

TEST(ServerListServiceTest, EachRequestGetsTheServerAndItsLineUnderANewBatch) {
  std::size_t online = 3;
  servertest::ManualClock clock;
  // The count is a callback holding `online` by reference, so the service can ask for it at each
  // request; raising the variable to 4 further down must show in the second answer without a new
  // service.
  server::ServerListService service("Tervalune", "", [&] { return online; }, clock, {10, 60});
  auto first = service.Answer(protocol::EncodeServerListRequest(77), "127.0.0.2", "127.0.0.1");
  ASSERT_EQ(first.size(), 2u);
  auto game = protocol::DecodeGameServerReply(first[0]);
  auto line = protocol::DecodeLineReply(first[1]);
  // Both replies are dereferenced below, so a failed decoding has to end the test here.
  ASSERT_TRUE(game && line);
  EXPECT_EQ(game->name, "Tervalune");
  EXPECT_EQ(game->address, "127.0.0.2");
  EXPECT_EQ(game->userCount, 3u);
  EXPECT_EQ(line->address, "127.0.0.2");
  // The two replies to one request carry the same batch, while the next request's batch must
  // differ from it.
  EXPECT_EQ(line->batch, game->batch);
  online = 4;
  auto second = service.Answer(protocol::EncodeServerListRequest(78), "127.0.0.2", "127.0.0.1");
  EXPECT_NE(protocol::DecodeLineReply(second[1])->batch, line->batch);
  EXPECT_EQ(protocol::DecodeGameServerReply(second[0])->userCount, 4u);
  // Anything but a request gets nothing.
  EXPECT_TRUE(service.Answer(Bytes{2, 0, 0, 0, 0, 0}, "127.0.0.2", "127.0.0.1").empty());
  EXPECT_TRUE(service.Answer(Bytes(600, 1), "127.0.0.2", "127.0.0.1").empty());
}

// An address given to the constructor wins over the one passed to Answer, which the test above
// gets back in its line reply. Only the line reply is checked here.
TEST(ServerListServiceTest, ANamedLineAddressIsTheOneGiven) {
  servertest::ManualClock clock;
  server::ServerListService service("Tervalune", "203.0.113.9", [] { return std::size_t{0}; }, clock,
                                    {10, 60});
  auto answer = service.Answer(protocol::EncodeServerListRequest(1), "10.0.0.2", "10.0.0.9");
  EXPECT_EQ(protocol::DecodeLineReply(answer[1])->address, "203.0.113.9");
}

// The list, sign-up and web ports lie 100, 200 and 300 above the first port, so --port 5000 moves
// the list to 5100.
TEST(SettingsTest, PortsFollowTheFirstPortAsTheGameFoldersSettingsSay) {
  server::Settings settings;
  EXPECT_EQ(settings.GamePort(), 4000);
  EXPECT_EQ(settings.ListPort(), 4100);
  EXPECT_EQ(settings.SignUpPort(), 4200);
  EXPECT_EQ(settings.WebPort(), 4300);
  const char* argv[] = {"tervalune-server", "--port", "5000", "--data", "/tmp/x", "--game", "/opt/game"};
  std::string error;
  bool help = false;
  // The count includes the program's name and must match the array: three options with their
  // values make 7.
  auto parsed = server::SettingsFromCommandLine(7, argv, &error, &help);
  ASSERT_TRUE(parsed) << error;
  EXPECT_EQ(parsed->ListPort(), 5100);
  EXPECT_EQ(parsed->DatabasePath(), "/tmp/x/tervalune.db");
  EXPECT_EQ(parsed->gameData, "/opt/game");
  // Port 0: every service on a free port of its own.
  const char* anyPort[] = {"tervalune-server", "--port", "0"};
  parsed = server::SettingsFromCommandLine(3, anyPort, &error, &help);
  ASSERT_TRUE(parsed) << error;
  // Zero is not shifted like other first ports: the web port stays 0 instead of becoming 300.
  EXPECT_EQ(parsed->WebPort(), 0);
}

// One text sets many keys, and each value is then looked up in the field it ends in, converted
// where the units differ. The second half feeds in lines that must be refused.
TEST(SettingsTest, AFileOverTheDefaultsAndItsMistakes) {
  server::Settings settings;
  std::string error;
  ASSERT_TRUE(
      server::ApplySettingsText("# a comment\n port = 4500 \nlist_addresses = 127.0.0.2 192.168.1.5\n"
                                "zones = 0,0 0,1\ndurability = full\npassword_kib = 8\n"
                                "frames_per_second = 50\nsignups_per_hour = 3\nlist_requests_per_minute = 6\n"
                                "connections_per_address = 4\nlogin_wait_seconds = 60\n"
                                "meeting_point = 1,0 64,110\nstorage = postgres\n"
                                "postgres_connection_file = /etc/tervalune/database\n",
                                &settings, &error))
      << error;
  EXPECT_EQ(settings.firstPort, 4500);
  EXPECT_EQ(settings.listAddresses, (std::vector<std::string>{"127.0.0.2", "192.168.1.5"}));
  // Spaces part the zones and a comma parts the two numbers of each, so "0,0 0,1" is two zones.
  EXPECT_EQ(settings.zones, (std::vector<server::ZoneId>{{0, 0}, {0, 1}}));
  ASSERT_TRUE(settings.meetingPoint);
  EXPECT_EQ(settings.meetingPoint->zone, (server::ZoneId{1, 0}));
  EXPECT_EQ(settings.meetingPoint->cellY, 110);
  EXPECT_TRUE(settings.synchronousFull);
  // The setting counts KiB and the field bytes: 8 becomes 8192.
  EXPECT_EQ(settings.passwordCost.memLimit, 8u * 1024);
  // A rate is a count and the seconds it covers, so the key's unit picks the second number: 1 for
  // a second, 3600 for an hour, 60 for a minute.
  EXPECT_EQ(settings.limits.frames, (server::Rate{50, 1}));
  EXPECT_EQ(settings.limits.signUps, (server::Rate{3, 3600}));
  EXPECT_EQ(settings.limits.listRequests, (server::Rate{6, 60}));
  EXPECT_EQ(settings.limits.connectionsPerAddress, 4);
  EXPECT_EQ(settings.limits.loginWaitSeconds, 60);
  EXPECT_EQ(settings.storage, server::StorageKind::kPostgres);
  EXPECT_EQ(settings.PostgresConnectionPath(), "/etc/tervalune/database");
  // The default connection file lies in the data folder.
  EXPECT_EQ(server::Settings{}.PostgresConnectionPath(), "tervalune-data/postgres-connection");
  // Port 65300 would fit by itself, but the web port 300 above it would be 65600, past the highest
  // port, 65535. Others have trailing letters, half a pair, a pair too many or no value at all.
  for (const char* bad :
       {"port = 65300", "port = 4000x", "colour = blue", "zones = 0", "database = ../x", "just words",
        "frames_per_second = 0", "connections = -1", "login_tries = many", "meeting_point = 0,0",
        "meeting_point = 0,0 1,2 3,4", "storage = postgresql", "postgres_connection_file ="}) {
    // Fresh settings for each line, so that nothing set by one can affect the next.
    server::Settings s;
    EXPECT_FALSE(server::ApplySettingsText(bad, &s, &error)) << bad;
  }
  const char* argv[] = {"tervalune-server", "--bogus"};
  bool help = false;
  // An option the program does not know fails the whole command line.
  EXPECT_FALSE(server::SettingsFromCommandLine(2, argv, &error, &help));
}

}  // namespace
