/*
 * Works out stakes, payments and room numbers from the values passed in, and stores nothing.
 */
#include "game/modes/MatchRules.h"

#include <algorithm>

#include "economy/Rules.h"

namespace server::modes {

bool CanStake(std::int64_t stake, std::int64_t money) { return stake >= 1 && stake <= money; }

std::int64_t StakePaid(std::int64_t stake, std::int64_t loserMoney, std::int64_t winnerMoney) {
  // Negative winner money counts as 0. A stake of 500 against a loser's 300 pays 300, if the
  // winner can hold it.
  const std::int64_t room = economy::kMaxMoney - std::max<std::int64_t>(winnerMoney, 0);
  return std::max<std::int64_t>(0, std::min({stake, loserMoney, room}));
}

std::optional<std::uint32_t> FreeRoomNumber(const std::vector<std::uint32_t>& used) {
  for (std::uint32_t n = 0; n < kMaxMatchRooms; ++n)
    if (std::find(used.begin(), used.end(), n) == used.end()) return n;
  return std::nullopt;
}

}  // namespace server::modes
