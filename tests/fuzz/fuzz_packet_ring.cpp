// The frame cutter: the input is cut into chunks whose sizes come from the
// input itself, and every frame handed on must be a whole frame.
#include <cstdint>
#include <cstdlib>

#include "PacketRing.h"

namespace {

struct Checker : IFrameReceiver {
  void OnPacketReceived(BYTE* frame, int length) override {
    if (length < 4 || length > 255 || frame[0] != 0xF1 || frame[1] != length) std::abort();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  CPacketRing ring;
  Checker checker;
  // The first byte picks the chunk size (1 to 256 bytes).
  std::size_t chunk = static_cast<std::size_t>(data[0]) + 1;
  for (std::size_t at = 1; at < size; at += chunk) {
    std::size_t n = size - at < chunk ? size - at : chunk;
    ring.AssemblePackets(data + at, static_cast<int>(n), checker);
  }
  return 0;
}
