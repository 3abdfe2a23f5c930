// The server-list service's reading of datagrams: any datagram gets nothing
// or the two replies, each one the client reads back, never more than the
// source's rate allows. The input is a series of datagrams, each after a
// length byte and a source byte, and a pause byte.
#include <cstdint>
#include <string>

#include "ServerFuzz.h"
#include "ServerHarness.h"
#include "protocol/ServerList.h"
#include "serverlist/ServerListService.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  servertest::QuietServerLog();
  servertest::ManualClock clock;
  const server::Rate rate{3, 60};
  server::ServerListService service(
      "Tervalune", "", [] { return std::size_t{7}; }, clock, rate);
  InputReader input(data, size);
  int answered[4] = {};
  while (!input.Empty()) {
    const std::uint8_t length = input.Byte();
    const std::string source = "10.0.0." + std::to_string(input.Byte() % 4);
    const auto datagram = input.Bytes(length);
    clock.Advance(input.Byte() * 1000);
    const auto replies = service.Answer(datagram, "127.0.0.2", source);
    if (replies.empty()) continue;
    Require(protocol::DecodeServerListRequest(datagram).has_value(), "only a request is answered");
    Require(replies.size() == 2, "the server and its line");
    const auto game = protocol::DecodeGameServerReply(replies[0]);
    const auto line = protocol::DecodeLineReply(replies[1]);
    Require(game && line && game->name == "Tervalune" && line->address == "127.0.0.2" &&
                game->userCount == 7 && game->batch == line->batch,
            "replies the client reads");
    ++answered[source.back() - '0'];
  }
  // Within the rate: at most its burst plus what the time gone by refills.
  const std::int64_t refilled =
      (clock.NowMs() - servertest::ManualClock::kStartMs) * rate.count / (rate.seconds * 1000);
  for (int count : answered) Require(count <= rate.count + refilled, "within the source's rate");
  return 0;
}
