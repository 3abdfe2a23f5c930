// The server's readers of a connection's byte stream: the login text, then
// the frame cutter. Bytes arrive in any chunks; what the readers make of
// them must not depend on where the stream was cut, every frame they give
// must be whole, and what they take must be what the client's encoder writes.
#include <cstdint>
#include <optional>
#include <vector>

#include "ServerFuzz.h"
#include "protocol/LoginText.h"

namespace {

struct Reading {
  std::optional<protocol::Login> login;
  bool loginBroken = false;
  std::size_t loginLength = 0;  // the bytes the login text took
  std::vector<protocol::Bytes> frames;
  bool broken = false;
  bool midway = false;
};

// Reads `stream` cut into chunks whose sizes cycle through `cuts` (0: the rest at once).
Reading Read(std::span<const std::uint8_t> stream, std::span<const std::uint8_t> cuts) {
  Reading reading;
  protocol::LoginTextReader login;
  protocol::FrameCutter cutter;
  std::size_t at = 0, cut = 0;
  while (at < stream.size() && !reading.loginBroken && !reading.broken) {
    std::size_t size = cuts.empty() ? 0 : cuts[cut++ % cuts.size()];
    if (size == 0 || size > stream.size() - at) size = stream.size() - at;
    std::span<const std::uint8_t> chunk = stream.subspan(at, size);
    at += size;
    if (!reading.login) {
      protocol::Login made;
      const std::size_t before = chunk.size();
      switch (login.Next(&chunk, &made)) {
        case protocol::LoginTextReader::Result::kNeedMore: reading.loginLength += before; continue;
        case protocol::LoginTextReader::Result::kBroken: reading.loginBroken = true; continue;
        case protocol::LoginTextReader::Result::kLogin:
          reading.loginLength += before - chunk.size();
          reading.login = made;
          break;
      }
    }
    protocol::Bytes frame;
    for (;;) {
      const auto result = cutter.Next(&chunk, &frame);
      if (result == protocol::FrameCutter::Result::kFrame) {
        Require(IsWellFormedFrame(frame), "a frame the cutter gives is whole");
        reading.frames.push_back(frame);
        continue;
      }
      reading.broken = result == protocol::FrameCutter::Result::kBroken;
      Require(reading.broken || chunk.empty(), "a cutter that needs more took everything");
      break;
    }
    reading.midway = cutter.Midway();
  }
  return reading;
}

bool Same(const Reading& a, const Reading& b) {
  auto logins = [](const std::optional<protocol::Login>& x, const std::optional<protocol::Login>& y) {
    return x.has_value() == y.has_value() && (!x || (x->gameId == y->gameId && x->password == y->password));
  };
  return logins(a.login, b.login) && a.loginBroken == b.loginBroken && a.frames == b.frames &&
         a.broken == b.broken && a.midway == b.midway;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte says how many next bytes are chunk sizes; the rest is the stream.
  InputReader input(data, size);
  const std::span<const std::uint8_t> cuts = input.Bytes(input.Byte() % 8);
  const std::span<const std::uint8_t> stream = input.Bytes(size);
  const Reading whole = Read(stream, {});
  static const std::uint8_t kOneByte = 1;
  Require(Same(whole, Read(stream, cuts)), "the same whatever the chunks");
  Require(Same(whole, Read(stream, std::span<const std::uint8_t>(&kOneByte, 1))), "the same byte by byte");
  if (whole.login) {
    const protocol::Login& login = *whole.login;
    Require(!login.gameId.empty() && login.gameId.find('|') == std::string::npos, "a game id");
    Require(login.gameId.size() + login.password.size() + 1 <= protocol::kMaxLoginText, "within the limit");
    const protocol::Bytes encoded = protocol::EncodeLoginText(login.gameId, login.password);
    Require(encoded.size() == whole.loginLength && std::equal(encoded.begin(), encoded.end(), stream.begin()),
            "the login text is what the client writes");
  }
  return 0;
}
