// The bank's side of the server, and the account figures every trading
// screen asks for: deposits and withdrawals between the money on hand and
// the account, and ore sold for money paid into the account at 10 ore a coren.
#pragma once

#include <cstdint>

#include "storage/Storage.h"

namespace server {

class Session;

class Bank {
 public:
  explicit Bank(Storage& storage) : storage_(storage) {}

  // Balance, money on hand and ore; then the money alone for the weapon
  // store, which reads only that (every other screen ignores it).
  void SendAccount(Session& session);
  // Answered with the money on hand (refused: unchanged).
  void Deposit(Session& session, std::int32_t amount);
  void Withdraw(Session& session, std::int32_t amount);
  // Not answered: the bank asks for the account next.
  void SellOre(Session& session, std::int32_t ore);

 private:
  // Moves `amount` from one sum to another (the target gets `paid`), and
  // gives the money on hand after it; false, with nothing moved, when the
  // amount is negative, the source lacks it or the target would pass the most.
  bool Move(Session& session, Money from, Money to, std::int64_t amount, std::int64_t paid,
            std::int32_t* money);

  Storage& storage_;
};

}  // namespace server
