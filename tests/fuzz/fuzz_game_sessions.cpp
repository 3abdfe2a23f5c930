// Whole game-server sessions over the real Session and World, with a store in
// memory and a manual clock: three players log in, then the input drives
// them with any frames (every row of the route table and every frame id
// without one), raw bytes, pauses, closes and new logins, and takes them into
// the field, whose own table then reads their frames. Whatever comes, every
// answer is a frame the client can cut, a player's identity never changes by
// a frame, a wrong password never lets anyone in (a right one may follow it on
// its connection), and a connection that is closed is in no room and not
// online or in the field. A handler added to either route table is fuzzed
// here without new code.
//
// The input, operation by operation (the first byte's remainder by 3 is the
// player, the quotient by 3 the operation):
//   frame      length byte, id byte, payload: one well-formed frame
//   frames     count byte, then as many (length, id, payload): one read
//   raw        length byte, bytes: as they are, lying or cut
//   pause      byte: that many fifths of a second
//   reconnect  byte: a new connection logs in (as the player, with a wrong
//              password, or as another player)
//   close      the connection is gone
//   field      byte: the player enters the field as its client does
//              (location 3, then the entry request): a zone of the game
//              and one of its start cells, chosen by the byte
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "ServerFuzz.h"
#include "ServerHarness.h"
#include "game/Session.h"
#include "game/field/ZonePlans.h"
#include "protocol/Field.h"
#include "protocol/Messages.h"

namespace {

constexpr int kPlayers = 3;
const char* const kNames[kPlayers] = {"kim", "lee", "park"};

std::string PasswordOf(int player) { return std::string("pw-") + kNames[player]; }

struct Connection {
  servertest::RecordingOutbox out;
  std::unique_ptr<server::Session> session;
  bool admitted = false;
  bool wrongPassword = false;  // its login was with a wrong password
  std::string name;
  server::AccountId account;
};

class Run {
 public:
  Run() {
    // The field counts time and chance as the run says, so that a run replays.
    memory_.world.field().SetClock([this] { return memory_.clock.NowMs(); });
    memory_.world.field().SeedChance(1);
    for (int player = 0; player < kPlayers; ++player)
      Require(memory_.MakeAccount(kNames[player], PasswordOf(player)), "an account");
    for (int player = 0; player < kPlayers; ++player) Connect(player, player, true);
  }

  void Connect(int slot, int as, bool rightPassword) {
    Connection& old = connections_[slot];
    if (old.session) old.session->OnClosed();
    old.session.reset();
    connections_[slot] = Connection();
    Connection& c = connections_[slot];
    c.session =
        std::make_unique<server::Session>(memory_.world, c.out, ++number_, "10.0.0." + std::to_string(slot));
    c.wrongPassword = !rightPassword;
    c.session->OnBytes(servertest::LoginBytes(kNames[as], rightPassword ? PasswordOf(as) : "guess"));
  }

  void Operate(InputReader& input) {
    const std::uint8_t op = input.Byte();
    Connection& c = connections_[op % kPlayers];
    switch (op / kPlayers % 7) {
      case 0: Send(c, Frame(input)); break;
      case 1: {
        protocol::Bytes read;
        for (int count = input.Byte() % 24; count > 0; --count) {
          const protocol::Bytes frame = Frame(input);
          read.insert(read.end(), frame.begin(), frame.end());
        }
        Send(c, read);
        break;
      }
      case 2: {
        const auto bytes = input.Bytes(input.Byte());
        Send(c, protocol::Bytes(bytes.begin(), bytes.end()));
        break;
      }
      case 3: memory_.clock.Advance(input.Byte() * 200); break;
      case 4: {
        const std::uint8_t how = input.Byte();
        Connect(op % kPlayers, how % kPlayers, how / kPlayers % 4 != 0);
        break;
      }
      case 5:
        if (c.session) c.session->OnClosed();
        break;
      case 6: EnterField(c, input.Byte()); break;
    }
    Check();
  }

 private:
  static protocol::Bytes Frame(InputReader& input) {
    const std::uint8_t length = input.Byte() % (protocol::kMaxPayload + 1);
    const std::uint8_t id = input.Byte();
    return protocol::FrameWriter(id).Raw(input.Bytes(length)).Finish();
  }

  static void EnterField(Connection& c, std::uint8_t how) {
    const auto plans = server::field::ZonePlans();
    const server::field::ZonePlan& plan = plans[how % plans.size()];
    const server::field::Cell cell = plan.startCells.empty()
                                         ? server::field::Cell{0, 0}
                                         : plan.startCells[how / 8 % plan.startCells.size()];
    protocol::Bytes frames = protocol::EncodeByte(protocol::id::kLocation, protocol::location::kField);
    const protocol::Bytes entry = protocol::FrameWriter(protocol::field::id::kZoneEnter)
                                      .U16(static_cast<std::uint16_t>(plan.id.x))
                                      .U16(static_cast<std::uint16_t>(plan.id.y))
                                      .U16(static_cast<std::uint16_t>(cell.x))
                                      .U16(static_cast<std::uint16_t>(cell.y))
                                      .Finish();
    frames.insert(frames.end(), entry.begin(), entry.end());
    Send(c, frames);
  }

  static void Send(Connection& c, const protocol::Bytes& bytes) {
    // A connection the server closed reads nothing more, as the network layer does.
    if (!c.session || c.out.closed) return;
    // A login may be tried again on its connection: a right one sent now may let it in.
    for (int player = 0; player < kPlayers; ++player) {
      const protocol::Bytes right = servertest::LoginBytes(kNames[player], PasswordOf(player));
      if (std::search(bytes.begin(), bytes.end(), right.begin(), right.end()) != bytes.end())
        c.wrongPassword = false;
    }
    c.session->OnBytes(bytes);
  }

  void Check() {
    server::World& world = memory_.world;
    for (Connection& c : connections_) {
      if (!c.session) continue;
      for (const protocol::Bytes& sent : c.out.sent)
        Require(IsWellFormedFrame(sent), "every answer is a frame");
      c.out.sent.clear();
      const server::Session& s = *c.session;
      if (s.state() == server::Session::State::kPlaying) {
        if (!c.admitted) {
          Require(!c.wrongPassword, "a wrong password lets nobody in");
          c.admitted = true;
          c.name = s.name();
          c.account = s.account();
        }
        Require(s.name() == c.name && s.account() == c.account, "a player's identity never changes");
        Require(world.FindOnline(c.name) == &s, "a player is online once");
        Require(!c.out.closed, "a player's connection is open");
      }
      if (s.state() == server::Session::State::kClosed) {
        Require(
            !world.interface().Contains(s) && !world.strategyRoom().Contains(s) && !world.field().Contains(s),
            "a closed one is in no room and not in the field");
        Require(s.name().empty() || world.FindOnline(s.name()) != &s, "a closed one is not online");
      }
      if (c.admitted) Require(s.state() != server::Session::State::kLogin, "no second login on a connection");
    }
  }

  servertest::WorldInMemory memory_;
  std::array<Connection, kPlayers> connections_;
  std::uint64_t number_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  servertest::QuietServerLog();
  static const bool secrets = server::InitSecrets();
  Require(secrets, "the cryptography library starts");
  Run run;
  InputReader input(data, size);
  while (!input.Empty()) run.Operate(input);
  return 0;
}
