/*
 * Lists, sells and buys back items for the weapon store. Buy and Sell each hand economy::Pay a
 * body that checks the request against the stored items, sets the signed change of money and
 * alters the items, so that money and goods move together. Once the payment is settled, its result
 * picks the frame that answers the client. Nothing is kept here between calls.
 */
#include "game/rooms/Armory.h"

#include <algorithm>

#include "Log.h"
#include "economy/ItemFrames.h"
#include "economy/Payment.h"
#include "economy/Rules.h"
#include "game/Session.h"

namespace server {
namespace {

namespace category = protocol::category;

// The answer to a purchase of something the shop does not sell: neither of
// the two reasons the store knows, so it shows no false one.
constexpr std::uint32_t kNotForSale = 2;

}  // namespace

// Both the list and the category are checked before either is used. The shop's list is read from
// the catalogue alone, while the player's own needs the store.
void Armory::SendList(Session& session, const protocol::ListRequest& r) {
  if ((r.list != protocol::kShopList && r.list != protocol::kOwnList) || r.category < category::kFirst ||
      r.category > category::kLast)
    return session.Refuse("a store list %d of category %d", r.list, r.category);
  if (r.list == protocol::kShopList) {
    // Positions for which ShopEntryOf gives nothing are skipped, so the client may get fewer
    // entries than the category counts.
    for (std::size_t i = 0; i < catalogue_.Count(r.category); ++i)
      if (auto entry = economy::ShopEntryOf(catalogue_, r.category, static_cast<std::uint16_t>(i)))
        session.Send(protocol::EncodeStoreEntry(*entry));
    return;
  }
  std::vector<Item> items;
  storage_.Transact([&](Transaction& t) {
    // The vector lives outside the body, so it is emptied first: were the body run again, no item
    // would be listed twice.
    items.clear();
    // Mounted parts are left out, in keeping with Sell, which refuses them.
    for (ItemPlace place : {ItemPlace::kBag, ItemPlace::kStorage}) {
      std::vector<Item> here = t.ListItems(session.account(), place);
      items.insert(items.end(), here.begin(), here.end());
    }
    return true;
  });
  for (const Item& item : items)
    if (item.kind == r.category)
      if (auto entry = economy::OwnEntryOf(catalogue_, item))
        session.Send(protocol::EncodeStoreEntry(*entry));
}

void Armory::Buy(Session& session, const protocol::ItemKind& r) {
  const std::optional<std::int32_t> price = catalogue_.Price(r.category, r.itemId);
  if (!price) {
    session.Refuse("a purchase of %d-%d, which the shop does not sell", r.category, r.itemId);
    return session.Send(protocol::EncodeBuyResult(protocol::kBuyRefused, kNotForSale));
  }
  // Set inside the body and read after it, since the refusal text alone does not tell the client's
  // reason code.
  bool full = false;
  // The body returns null to let the payment go through, or a text that refuses it and ends up in
  // paid.refusal. The change is negative here because the player pays.
  const economy::Payment paid =
      economy::Pay(storage_, session.account(), [&](Transaction& t, std::int64_t* change) -> const char* {
        const std::vector<Item> owned = economy::OwnedItems(t, session.account());
        if (owned.size() >= economy::kMaxItems) {
          full = true;
          return "as many items as one may own";
        }
        // Into the storage, after what lies there.
        std::int32_t slot = 0;
        // One past the highest storage slot in use, so gaps are not filled: with slots 0, 1 and 4
        // taken the new item gets 5, and in an empty storage 0.
        for (const Item& item : owned)
          if (item.place == ItemPlace::kStorage) slot = std::max(slot, item.slot + 1);
        *change = -*price;
        const Item item = economy::NewItem(catalogue_, r.category, r.itemId, ItemPlace::kStorage, slot);
        return t.AddItem(session.account(), item) ? nullptr : economy::kStoreFailed;
      });
  if (!paid.kept) {
    session.Refuse("a purchase of %d-%d: %s", r.category, r.itemId, paid.refusal.c_str());
    // A full inventory is named first, then a lack of money; a failure of the store itself falls
    // to kNotForSale.
    const std::uint32_t reason = full               ? protocol::kBuyOverCapacity
                                 : paid.lackedMoney ? protocol::kBuyNoMoney
                                                    : kNotForSale;
    return session.Send(protocol::EncodeBuyResult(protocol::kBuyRefused, reason));
  }
  Log("%s: bought %d-%d for %d", session.Describe().c_str(), r.category, r.itemId, *price);
  session.Send(protocol::EncodeBuyResult(protocol::kBought,
                                         static_cast<std::uint32_t>(economy::ScreenAmount(paid.money))));
}

void Armory::Sell(Session& session, const protocol::SellRequest& r) {
  std::int64_t price = 0;
  const economy::Payment paid =
      economy::Pay(storage_, session.account(), [&](Transaction& t, std::int64_t* change) -> const char* {
        std::optional<Item> item = t.FindItem(session.account(), r.serial);
        // The serial alone finds the item, but kind and id must match too, so a request that
        // describes another item sells nothing.
        if (!item || item->kind != r.category || item->itemId != r.itemId)
          return "a sale of an item the player does not have";
        if (item->place == ItemPlace::kEquipped) return "a sale of a mounted part";
        // The storage screen cannot be left while it shows nothing: the last item stays.
        if (economy::OwnedItems(t, session.account()).size() <= 1) return "a sale of the last item";
        *change = price = economy::SellPrice(catalogue_, *item);
        return t.RemoveItem(session.account(), item->id) ? nullptr : economy::kStoreFailed;
      });
  // Taken before the outcome is tested because both answers carry the money on hand.
  const std::uint32_t money = static_cast<std::uint32_t>(economy::ScreenAmount(paid.money));
  if (!paid.kept) {
    session.Refuse("%s", paid.refusal.c_str());
    return session.Send(protocol::EncodeSellResult(protocol::kNotSold, money));
  }
  Log("%s: sold %d-%d for %lld", session.Describe().c_str(), r.category, r.itemId,
      static_cast<long long>(price));
  session.Send(protocol::EncodeSellResult(r.itemId, money));
}

}  // namespace server
