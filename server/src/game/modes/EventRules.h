// The rules of the events that are the server's own: how long an event
// runs and when its team contest is decided, the teams, who is admitted,
// a contest's result, and the Velka rooms.
#pragma once

#include <cstdint>

namespace server::modes {

// An event runs this long from its first entry (the server's clock), unless
// the settings say otherwise; the August-15 contest is decided this long
// before the end, so that its result picture (5 s) ends before the event's.
inline constexpr int kEventSeconds = 600;
inline constexpr std::int64_t kContestLeadMs = 8000;

// The August-15 teams: a newcomer joins the smaller team, team 2 on a tie.
// Returns the team flag of the frames (1 team 2, 0 team 3).
std::uint8_t TeamFor(int team2Players, int team3Players);

// A contest's result: the team with more kills wins 10 points a kill of
// its lead (flag 1 team 2 gains, flag 0 team 3 "loses", counting down); a
// tie shows nothing.
struct ContestResult {
  std::uint8_t flag = 2;
  std::int32_t amount = 0;
};
ContestResult ContestOf(int team2Kills, int team3Kills);
inline constexpr std::int32_t kPointsPerKillOfLead = 10;

// The private combat admits its first players; those who come later watch.
inline constexpr int kPrivateCombatants = 16;
bool Admitted(int admittedPlayers, int capacity);

// The Velka rooms: numbered from 0, each for this many players.
inline constexpr std::uint32_t kVelkaRooms = 4;
inline constexpr int kVelkaCapacity = 20;

}  // namespace server::modes
