/*
 * Equips a fixed kit, item by item, on an account without items, all inside the caller's
 * transaction.
 */
#include "game/StartingCharacter.h"

#include "game/Catalogue.h"

namespace server {

bool GiveStartingCharacter(Transaction& t, AccountId account) {
  // One item in any of the three places ends it before anything is written.
  for (ItemPlace place : {ItemPlace::kEquipped, ItemPlace::kBag, ItemPlace::kStorage})
    if (!t.ListItems(account, place).empty()) return false;
  namespace kind = protocol::field::kind;
  const std::pair<std::uint8_t, std::uint16_t> kit[] = {
      {kind::kHead, 0},    {kind::kBody, 0}, {kind::kArms, 0},        {kind::kLegs, 0},
      {kind::kBooster, 0}, {kind::kBag, 0},  {kind::kRightWeapon, 5},
  };
  for (auto [itemKind, itemId] : kit) {
    const auto block = CatalogueItem(itemKind, itemId);
    Item item;
    item.place = ItemPlace::kEquipped;
    // An equipped item's slot is its kind.
    item.slot = itemKind;
    item.kind = itemKind;
    item.itemId = itemId;
    item.energy = block->energy;
    if (!t.AddItem(account, item)) return false;
  }
  const auto character = t.LoadCharacter(account);
  // Only an empty purse is filled, so money the character already has stays as it is.
  if (character && character->money == 0) t.AddMoney(account, Money::kMoney, kStartingMoney);
  return true;
}

}  // namespace server
