// The rules of the matches that are the server's own: the stakes a room may
// be made or joined with, what the loser pays its winner, the numbers of the
// rooms, and who wins a match.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace server::modes {

// The most rooms the mission room lists (its list holds 400).
inline constexpr std::size_t kMaxMatchRooms = 400;

// A player with `money` on hand may make or join a room of `stake`: at
// least 1, and no more than it has.
bool CanStake(std::int64_t stake, std::int64_t money);

// What the loser pays the winner: the stake, as far as the loser's money
// goes and the winner's can still hold (the screens show at most 2^31-1).
std::int64_t StakePaid(std::int64_t stake, std::int64_t loserMoney, std::int64_t winnerMoney);

// The lowest room number not in `used`; none when the list is full.
std::optional<std::uint32_t> FreeRoomNumber(const std::vector<std::uint32_t>& used);

// Who wins a match that ends with `seat`'s defeat or departure: the other
// of the two seats (0 and 1).
inline int WinnerAgainst(int seat) { return 1 - seat; }

}  // namespace server::modes
