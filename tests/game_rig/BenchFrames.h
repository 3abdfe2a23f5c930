// The server's frames of the other players, as the benchmarks send them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ServerFrame.h"
#include "platform/types.h"

namespace game_rig::bench {

using Bytes = std::vector<BYTE>;

inline void Put(Bytes& b, std::uint32_t v, int size) {
  for (int i = 0; i < size; ++i) b.push_back(static_cast<BYTE>(v >> (8 * i)));
}
inline Bytes Frame(BYTE id, const Bytes& payload) { return test_support::ServerFrame(id, payload); }
// MsgUserEnter of "rival<id>" with body `id` % 5 and the given weapons.
inline Bytes Enter(std::uint32_t id, std::uint16_t rightWeapon, std::uint16_t leftWeapon, std::int32_t points,
                   bool beginner) {
  const std::string name = "rival" + std::to_string(id);
  Bytes p(name.begin(), name.end());
  p.push_back(0);
  Put(p, id, 4);
  Put(p, 0, 2);
  Put(p, id % 5, 2);  // body
  Put(p, rightWeapon, 2);
  Put(p, leftWeapon, 2);
  for (int i = 0; i < 3; ++i) Put(p, 0, 4);
  Put(p, static_cast<std::uint32_t>(points), 4);
  Put(p, 10, 4);
  Put(p, 10, 4);
  p.push_back(0);
  p.push_back(beginner ? 1 : 0);
  return Frame(3, p);
}
// MsgUserAction: a move of `id` to (x, y) facing `direction`.
inline Bytes Move(std::uint32_t id, int x, int y, int direction) {
  Bytes p;
  Put(p, id, 4);
  Put(p, static_cast<std::uint32_t>(x), 2);
  Put(p, static_cast<std::uint32_t>(y), 2);
  p.push_back(static_cast<BYTE>(direction));
  p.push_back(0);
  return Frame(4, p);
}

}  // namespace game_rig::bench
