// One player action that costs money on hand (or pays it), kept whole in
// one transaction: what the action does besides the money, and the money,
// checked, in the same go.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "storage/Storage.h"

namespace server::economy {

struct Payment {
  bool kept = false;
  bool lackedMoney = false;  // refused for want of money
  std::int64_t money = 0;    // on hand: after the action when kept, as before it when not
  std::string refusal;       // why not, for the log
};

// `act` checks the action, does what it does besides the money and names the
// change to the money on hand (negative: a cost); it answers why it refuses,
// or null. The change is refused when it would take the money below 0 or
// past the most a screen shows.
inline constexpr const char* kStoreFailed = "the store failed";
using PaidAction = std::function<const char*(Transaction& t, std::int64_t* change)>;
Payment Pay(Storage& storage, AccountId account, const PaidAction& act);

}  // namespace server::economy
