// The server's readers of a connection's byte stream: the frame cutter, and
// the login its first frame must be. Bytes arrive in any chunks; what the
// readers make of them must not depend on where the stream was cut, every
// frame they give must be whole, and a login they take must be what the
// client's encoder writes.
#include <cstdint>
#include <optional>
#include <vector>

#include "ServerFuzz.h"
#include "protocol/Login.h"

namespace {

struct Reading {
  std::vector<protocol::Bytes> frames;
  bool broken = false;
  bool midway = false;
};

// Reads `stream` cut into chunks whose sizes cycle through `cuts` (0: the rest at once).
Reading Read(std::span<const std::uint8_t> stream, std::span<const std::uint8_t> cuts) {
  Reading reading;
  protocol::FrameCutter cutter;
  std::size_t at = 0, cut = 0;
  while (at < stream.size() && !reading.broken) {
    std::size_t size = cuts.empty() ? 0 : cuts[cut++ % cuts.size()];
    if (size == 0 || size > stream.size() - at) size = stream.size() - at;
    std::span<const std::uint8_t> chunk = stream.subspan(at, size);
    at += size;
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
  return a.frames == b.frames && a.broken == b.broken && a.midway == b.midway;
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
  if (!whole.frames.empty()) {
    protocol::FrameView first;
    Require(protocol::ViewFrame(whole.frames[0], &first), "a whole frame can be viewed");
    if (const std::optional<protocol::Login> login = protocol::DecodeLogin(first)) {
      Require(!login->gameId.empty() && login->gameId.size() <= protocol::kMaxLoginGameId &&
                  login->password.size() <= protocol::kMaxLoginPassword,
              "a login within its limits");
      Require(protocol::EncodeLogin(login->gameId, login->password) == whole.frames[0],
              "the login is what the client writes");
    }
  }
  return 0;
}
