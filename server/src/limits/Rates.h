// Rates: a token bucket for one connection, and buckets by key (an address)
// in a table of bounded size.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "limits/Limits.h"

namespace server {

// Allows `rate.count` takes at once, and `rate.count` more every
// `rate.seconds`. Starts full.
class TokenBucket {
 public:
  // Takes one; false when none is left (nothing is taken then).
  bool Take(Rate rate, std::int64_t nowMs);
  // True when the bucket has filled up again: it is as good as a new one.
  bool Full(Rate rate, std::int64_t nowMs) const;

 private:
  std::int64_t Credit(Rate rate, std::int64_t nowMs) const;

  // One take costs rate.seconds * 1000; the bucket holds rate.count takes
  // and refills rate.count per millisecond. Negative: not used yet (full).
  std::int64_t credit_ = -1;
  std::int64_t lastMs_ = 0;
};

// A bucket per key. Buckets that have filled up are forgotten; when the
// table holds `maxKeys` buckets that have not, a new key is refused until
// some fill up again (so that many keys cannot take the memory).
class KeyedRate {
 public:
  explicit KeyedRate(Rate rate, std::size_t maxKeys = 65536) : rate_(rate), maxKeys_(maxKeys) {}
  bool Take(std::string_view key, std::int64_t nowMs);
  std::size_t Size() const { return buckets_.size(); }

 private:
  Rate rate_;
  std::size_t maxKeys_;
  std::int64_t nextSweepMs_ = 0;
  std::unordered_map<std::string, TokenBucket> buckets_;
};

}  // namespace server
