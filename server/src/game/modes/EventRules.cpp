/*
 * Decides event teams, contest results and admission from the counts it is given; it keeps no
 * state, so the caller does the counting.
 */
#include "game/modes/EventRules.h"

#include "protocol/Event.h"

namespace server::modes {

std::uint8_t TeamFor(int team2Players, int team3Players) {
  return team2Players <= team3Players ? protocol::event::kTeam2 : protocol::event::kTeam3;
}

ContestResult ContestOf(int team2Kills, int team3Kills) {
  if (team2Kills == team3Kills) return {protocol::event::kNoResult, 0};
  // The lead is a positive number either way: 3 kills to 5 give 2, so 20 points.
  const int lead = team2Kills > team3Kills ? team2Kills - team3Kills : team3Kills - team2Kills;
  return {team2Kills > team3Kills ? protocol::event::kTeam2 : protocol::event::kTeam3,
          static_cast<std::int32_t>(lead) * kPointsPerKillOfLead};
}

bool Admitted(int admittedPlayers, int capacity) { return admittedPlayers < capacity; }

}  // namespace server::modes
