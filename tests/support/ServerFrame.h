// A frame as the game server sends it: 0xF1, its length, its id, the
// payload and 0xF2; the bytes that tests hand to the game's frame handlers.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace test_support {

inline std::vector<std::uint8_t> ServerFrame(std::uint8_t id, const std::vector<std::uint8_t>& payload = {}) {
  // Sized once and filled: appending to a three-byte vector makes GCC 12
  // warn of a copy beyond its end that never happens.
  std::vector<std::uint8_t> f(payload.size() + 4);
  f[0] = 0xF1;
  f[1] = static_cast<std::uint8_t>(payload.size() + 4);
  f[2] = id;
  std::copy(payload.begin(), payload.end(), f.begin() + 3);
  f.back() = 0xF2;
  return f;
}

}  // namespace test_support
