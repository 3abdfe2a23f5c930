/*
 * Pays solo mission rewards at a pace kept in memory per account. Reward bounds the claim by the
 * time passed, credits the money in one transaction and then updates the pace; Leave reopens the
 * account for its next mission.
 */
#include "game/modes/SoloMissions.h"

#include <algorithm>

#include "Log.h"
#include "economy/Rules.h"
#include "game/Session.h"

namespace server::modes {

std::int64_t SoloReward(std::uint32_t claimed, std::int64_t sinceLastMs) {
  // After 20 s the pace allows 20000 * 3000 / 60000 = 1000, so a claim of 1500 pays 1000. Negative
  // time counts as 0.
  const std::int64_t paced = std::max<std::int64_t>(0, sinceLastMs) * kSoloRewardPerMinute / 60000;
  return std::min({static_cast<std::int64_t>(claimed), kMaxSoloReward, paced});
}

void SoloMissions::Reward(Session& session, std::uint32_t claimed) {
  const std::int64_t now = clock_.NowMs();
  auto [entry, fresh] = paces_.try_emplace(session.account().value, Pace{startedAt_, false});
  Pace& pace = entry->second;
  if (pace.paidThisMission) return session.Refuse("a second reward in one solo mission");
  const std::int64_t reward = SoloReward(claimed, now - pace.lastPaidAt);
  std::int64_t paid = 0;
  const bool kept = storage_.Transact([&](Transaction& t) {
    auto character = t.LoadCharacter(session.account());
    if (!character) return false;
    paid = std::clamp<std::int64_t>(reward, 0, economy::kMaxMoney - character->money);
    return paid == 0 || t.AddMoney(session.account(), Money::kMoney, paid);
  });
  if (!kept) return Log("%s: a solo mission reward could not be kept", session.Describe().c_str());
  pace.paidThisMission = true;
  // A payment of 0 uses up the mission but not the time, which still counts towards the next
  // reward.
  if (paid > 0) pace.lastPaidAt = now;
  Log("%s: solo mission reward %lld (claimed %u)", session.Describe().c_str(), static_cast<long long>(paid),
      claimed);
}

void SoloMissions::Leave(Session& session) {
  auto found = paces_.find(session.account().value);
  if (found != paces_.end()) found->second.paidThisMission = false;
}

}  // namespace server::modes
