#include "limits/LoginThrottle.h"

#include <algorithm>

namespace server {
namespace {

std::string AddressKey(std::string_view address) { return "address " + std::string(address); }

// Game ids match with ASCII case ignored, as the store finds them.
std::string GameIdKey(std::string_view gameId) {
  std::string key = "game id ";
  for (char c : gameId) key += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return key;
}

}  // namespace

std::int64_t LoginThrottle::ForgetAfterMs() const {
  return 4 * 1000 * static_cast<std::int64_t>(limits_.loginWaitSeconds);
}

std::int64_t LoginThrottle::Wait(const Count& count, std::int64_t nowMs) const {
  const int over = count.logins - limits_.loginTries;
  if (over < 0) return 0;
  const std::int64_t longest = 1000 * static_cast<std::int64_t>(limits_.loginWaitSeconds);
  const std::int64_t wait = over >= 30 ? longest : std::min(longest, std::int64_t{1000} << over);
  return std::max<std::int64_t>(0, count.lastMs + wait - nowMs);
}

LoginThrottle::Count* LoginThrottle::Find(const std::string& key, std::int64_t nowMs) {
  auto found = counts_.find(key);
  if (found != counts_.end()) {
    if (nowMs - found->second.lastMs >= ForgetAfterMs()) found->second = Count{0, nowMs};
    return &found->second;
  }
  if (counts_.size() >= maxKeys_)
    std::erase_if(counts_, [&](const auto& entry) { return nowMs - entry.second.lastMs >= ForgetAfterMs(); });
  if (counts_.size() >= maxKeys_) return nullptr;
  return &counts_.emplace(key, Count{0, nowMs}).first->second;
}

std::int64_t LoginThrottle::Begin(std::string_view address, std::string_view gameId, std::int64_t nowMs) {
  Count* byAddress = Find(AddressKey(address), nowMs);
  Count* byGameId = Find(GameIdKey(gameId), nowMs);
  // A table full of recent counts: nobody is checked until some are old.
  if (!byAddress || !byGameId) return 1000;
  const std::int64_t wait = std::max(Wait(*byAddress, nowMs), Wait(*byGameId, nowMs));
  if (wait > 0) return wait;
  for (Count* count : {byAddress, byGameId}) {
    ++count->logins;
    count->lastMs = nowMs;
  }
  return 0;
}

void LoginThrottle::Succeeded(std::string_view address, std::string_view gameId) {
  counts_.erase(AddressKey(address));
  counts_.erase(GameIdKey(gameId));
}

}  // namespace server
