// The chat box's reading of received frames: texts bounded by the length byte.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "ChatFrames.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The frame as the receive ring hands it over: never more than 255 bytes,
  // its length byte whatever the peer sent.
  BYTE frame[256] = {};
  std::memcpy(frame, data, std::min<std::size_t>(size, sizeof frame - 1));
  for (std::size_t skip : {0, 1}) {
    std::string first, second;
    if (chatbox::ReadFrameTexts(frame, &first, &second, skip)) {
      if (chatbox::BoundName(first).size() > chatbox::kMaxNameLength) __builtin_trap();
    }
  }
  return 0;
}
