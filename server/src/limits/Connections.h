// The connections open at once, by address and in all, against their limits.
#pragma once

#include <map>
#include <string>

#include "limits/Limits.h"

namespace server {

class ConnectionCounter {
 public:
  enum class Verdict { kAdmitted, kTooManyFromAddress, kTooMany };

  explicit ConnectionCounter(const Limits& limits) : limits_(limits) {}
  // Counts a new connection from `address` when the limits allow it.
  Verdict Admit(const std::string& address);
  // An admitted connection has ended.
  void Release(const std::string& address);
  int Total() const { return total_; }

 private:
  const Limits& limits_;
  std::map<std::string, int, std::less<>> byAddress_;
  int total_ = 0;
};

}  // namespace server
