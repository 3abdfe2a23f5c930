// The solo missions: played on the client alone, which sends the server two
// frames a mission: the reward its result counted (the mission's score / 50)
// when the robot leaves through the exit, then its leave frame (after a
// defeat only the leave frame). The server pays the reward into the money on
// hand, within the pace below, and keeps it in one transaction.
#pragma once

#include <cstdint>
#include <map>

#include "Clock.h"
#include "storage/Storage.h"

namespace server {
class Session;
}

namespace server::modes {

// The most one mission pays, and the most the missions of one account pay
// for each minute since its last reward (or since the server started): a
// client counts its own score, so what it claims is held to what a mission
// can plausibly have earned.
inline constexpr std::int64_t kMaxSoloReward = 3000;
inline constexpr std::int64_t kSoloRewardPerMinute = 3000;

// What a claimed reward pays after `sinceLastMs` since the account's last one.
std::int64_t SoloReward(std::uint32_t claimed, std::int64_t sinceLastMs);

class SoloMissions {
 public:
  SoloMissions(Storage& storage, Clock& clock)
      : storage_(storage), clock_(clock), startedAt_(clock.NowMs()) {}

  // The result's reward frame: paid once a mission (until its leave frame).
  void Reward(Session& session, std::uint32_t claimed);
  // The mission's leave frame.
  void Leave(Session& session);

 private:
  struct Pace {
    std::int64_t lastPaidAt = 0;
    bool paidThisMission = false;
  };

  Storage& storage_;
  Clock& clock_;
  std::int64_t startedAt_;
  std::map<std::int64_t, Pace> paces_;  // by account
};

}  // namespace server::modes
