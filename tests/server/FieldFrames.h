// What the field's tests and the modes' tests share: the numbers of a
// payload, and the entry frame as the clients send it.
#pragma once

#include <cstdint>

#include "ServerTestKit.h"
#include "protocol/Field.h"

namespace servertest {

inline std::uint32_t U32(const Bytes& payload, std::size_t at) {
  return payload.at(at) | (payload.at(at + 1) << 8) | (payload.at(at + 2) << 16) |
         (static_cast<std::uint32_t>(payload.at(at + 3)) << 24);
}
inline std::uint16_t U16(const Bytes& payload, std::size_t at) {
  return static_cast<std::uint16_t>(payload.at(at) | (payload.at(at + 1) << 8));
}

inline Bytes EnterFrame(int zoneX, int zoneY, int cellX, int cellY) {
  return protocol::FrameWriter(protocol::field::id::kZoneEnter)
      .U16(static_cast<std::uint16_t>(zoneX))
      .U16(static_cast<std::uint16_t>(zoneY))
      .U16(static_cast<std::uint16_t>(cellX))
      .U16(static_cast<std::uint16_t>(cellY))
      .Finish();
}

}  // namespace servertest
