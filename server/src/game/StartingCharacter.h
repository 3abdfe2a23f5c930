// What a new player starts with, so that its robot can enter the field: a
// head, body, arms, legs, booster and bag (item 0 of each) and right weapon
// 5 (a burst gun), all equipped at full energy, and 3000 money. A stand-in
// until sign-up gives a new character its kit: it is given to a character
// that owns no item at all.
#pragma once

#include "storage/Storage.h"

namespace server {

inline constexpr std::int64_t kStartingMoney = 3000;

// Gives the kit when the account owns nothing; true when it did. Part of
// the caller's transaction.
bool GiveStartingCharacter(Transaction& transaction, AccountId account);

}  // namespace server
