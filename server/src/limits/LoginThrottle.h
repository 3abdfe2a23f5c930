// Slows down the guessing of passwords without locking the owner out for
// ever: logins of one game id, and logins from one address, are counted
// from their last right one. Past `loginTries` the next one waits 1 s, then
// 2 s, 4 s ... up to `loginWaitSeconds`; a right login clears the count,
// and a game id or address left alone for four of the longest waits starts
// again from nothing. A login is counted when it is checked, before its
// answer, so that many at once count as many.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "limits/Limits.h"

namespace server {

class LoginThrottle {
 public:
  explicit LoginThrottle(const Limits& limits, std::size_t maxKeys = 65536)
      : limits_(limits), maxKeys_(maxKeys) {}

  // 0 when the login of `gameId` from `address` may be checked now (it is
  // counted); otherwise the milliseconds it must wait (it is not counted).
  std::int64_t Begin(std::string_view address, std::string_view gameId, std::int64_t nowMs);
  // The login was right: both counts start again.
  void Succeeded(std::string_view address, std::string_view gameId);

 private:
  struct Count {
    int logins = 0;
    std::int64_t lastMs = 0;
  };
  std::int64_t Wait(const Count& count, std::int64_t nowMs) const;
  std::int64_t ForgetAfterMs() const;
  Count* Find(const std::string& key, std::int64_t nowMs);

  const Limits& limits_;
  std::size_t maxKeys_;
  std::unordered_map<std::string, Count> counts_;
};

}  // namespace server
