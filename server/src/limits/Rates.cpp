#include "limits/Rates.h"

#include <algorithm>

namespace server {
namespace {

std::int64_t PeriodMs(Rate rate) { return static_cast<std::int64_t>(rate.seconds) * 1000; }
std::int64_t Capacity(Rate rate) { return PeriodMs(rate) * rate.count; }

}  // namespace

std::int64_t TokenBucket::Credit(Rate rate, std::int64_t nowMs) const {
  if (credit_ < 0) return Capacity(rate);
  // A long pause fills the bucket whatever the rate: capped before multiplying.
  const std::int64_t elapsed = std::clamp<std::int64_t>(nowMs - lastMs_, 0, PeriodMs(rate));
  return std::min(Capacity(rate), credit_ + elapsed * rate.count);
}

bool TokenBucket::Take(Rate rate, std::int64_t nowMs) {
  const std::int64_t credit = Credit(rate, nowMs);
  credit_ = credit;
  lastMs_ = std::max(lastMs_, nowMs);
  if (credit < PeriodMs(rate)) return false;
  credit_ -= PeriodMs(rate);
  return true;
}

bool TokenBucket::Full(Rate rate, std::int64_t nowMs) const { return Credit(rate, nowMs) >= Capacity(rate); }

bool KeyedRate::Take(std::string_view key, std::int64_t nowMs) {
  auto found = buckets_.find(std::string(key));
  if (found == buckets_.end()) {
    // Sweeps at most once a second: a stream of new keys costs no more.
    if (buckets_.size() >= maxKeys_ && nowMs >= nextSweepMs_) {
      nextSweepMs_ = nowMs + 1000;
      std::erase_if(buckets_, [&](const auto& entry) { return entry.second.Full(rate_, nowMs); });
    }
    if (buckets_.size() >= maxKeys_) return false;
    found = buckets_.emplace(std::string(key), TokenBucket()).first;
  }
  return found->second.Take(rate_, nowMs);
}

}  // namespace server
