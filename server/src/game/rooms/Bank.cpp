/*
 * Moves sums between a character's money, minerals and bank account and reports the balances.
 * Deposit, Withdraw and SellOre differ in the sums and amounts they pass to Move, which does the
 * checks and both changes in one transaction. Deposit and Withdraw then answer with the money that
 * Move reports, whether it was moved or not.
 */
#include "game/rooms/Bank.h"

#include "Log.h"
#include "economy/Rules.h"
#include "game/Session.h"
#include "protocol/Economy.h"

namespace server {
namespace {

std::int64_t Sum(const Character& c, Money which) {
  switch (which) {
    case Money::kMoney: return c.money;
    case Money::kMinerals: return c.minerals;
    case Money::kBank: return c.bank;
  }
  return 0;
}

}  // namespace

void Bank::SendAccount(Session& session) {
  std::optional<Character> character;
  storage_.Transact([&](Transaction& t) {
    character = t.LoadCharacter(session.account());
    return true;
  });
  // The character itself tells whether the read worked, as the body returns true either way.
  if (!character) return session.Refuse("an account the store could not read");
  session.Send(protocol::EncodeAccountStatus({economy::ScreenAmount(character->bank),
                                              economy::ScreenAmount(character->money),
                                              economy::ScreenAmount(character->minerals)}));
  session.Send(protocol::EncodeAmount(protocol::id::kStoreMoney, economy::ScreenAmount(character->money)));
}

// The amount taken and the amount paid are separate because ore changes its value on the way: at
// 10 ore a coren, 40 ore leave the minerals and 4 enter the bank.
bool Bank::Move(Session& session, Money from, Money to, std::int64_t amount, std::int64_t paid,
                std::int32_t* money) {
  std::int64_t onHand = 0;
  const bool kept = storage_.Transact([&](Transaction& t) {
    std::optional<Character> c = t.LoadCharacter(session.account());
    if (!c) return false;
    onHand = c->money;
    // All conditions are tested before the first change. A target that would end exactly at
    // kMaxMoney is still accepted.
    if (amount < 0 || Sum(*c, from) < amount || Sum(*c, to) + paid > economy::kMaxMoney) return false;
    if (!t.AddMoney(session.account(), from, -amount) || !t.AddMoney(session.account(), to, paid))
      return false;
    // Reckoned from the figure loaded above, without a second read: a deposit of 500 from 2000
    // gives 1500, a withdrawal of 500 gives 2500, and an ore sale leaves it alone.
    onHand += (to == Money::kMoney ? paid : 0) - (from == Money::kMoney ? amount : 0);
    return true;
  });
  *money = economy::ScreenAmount(onHand);
  return kept;
}

void Bank::Deposit(Session& session, std::int32_t amount) {
  std::int32_t money = 0;
  if (Move(session, Money::kMoney, Money::kBank, amount, amount, &money))
    Log("%s: deposited %d", session.Describe().c_str(), amount);
  else session.Refuse("a deposit of %d", amount);
  session.Send(protocol::EncodeAmount(protocol::id::kBankDeposit, money));
}

void Bank::Withdraw(Session& session, std::int32_t amount) {
  std::int32_t money = 0;
  if (Move(session, Money::kBank, Money::kMoney, amount, amount, &money))
    Log("%s: withdrew %d", session.Describe().c_str(), amount);
  else session.Refuse("a withdrawal of %d", amount);
  session.Send(protocol::EncodeAmount(protocol::id::kBankWithdrawal, money));
}

void Bank::SellOre(Session& session, std::int32_t ore) {
  std::int32_t money = 0;
  // The money on hand that Move gives back is not used, since neither side of this move touches
  // it.
  if (Move(session, Money::kMinerals, Money::kBank, ore, economy::OreValue(ore), &money))
    Log("%s: sold %d ore", session.Describe().c_str(), ore);
  else session.Refuse("an ore sale of %d", ore);
}

}  // namespace server
