/*
 * Runs an action and its money change in one transaction, so that a refusal or a failed write
 * returns false and neither is kept.
 */
#include "economy/Payment.h"

#include "economy/Rules.h"

namespace server::economy {

Payment Pay(Storage& storage, AccountId account, const PaidAction& act) {
  Payment payment;
  // Covers a missing character and a failed write. It stays set on success too, so read kept
  // before refusal.
  payment.refusal = kStoreFailed;
  std::int64_t after = 0;
  payment.kept = storage.Transact([&](Transaction& t) {
    std::optional<Character> character = t.LoadCharacter(account);
    if (!character) return false;
    payment.money = character->money;
    std::int64_t change = 0;
    if (const char* refusal = act(t, &change)) {
      payment.refusal = refusal;
      return false;
    }
    after = payment.money + change;
    if (after < 0) {
      payment.lackedMoney = true;
      payment.refusal = "not enough money";
      return false;
    }
    if (after > kMaxMoney) {
      payment.refusal = "more money than a screen shows";
      return false;
    }
    return t.AddMoney(account, Money::kMoney, change);
  });
  if (payment.kept) payment.money = after;
  return payment;
}

}  // namespace server::economy
