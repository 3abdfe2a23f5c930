/*
 * Serves the storage screen: item lists, repairs, refills, the reset and the layout. Repair and
 * Refill find the named item inside economy::Pay, set the price from the server's data and change
 * the item along with the money. A layout arrives one entry at a time and gathers in layouts_, by
 * session, until Flush takes it out and KeepLayout plans and stores it in one transaction. That
 * map is keyed by the session's address, so an entry must not outlive its session.
 */
#include "game/rooms/Warehouse.h"

#include "Log.h"
#include "economy/ItemFrames.h"
#include "economy/Payment.h"
#include "game/Session.h"
#include "protocol/Messages.h"

namespace server {
namespace {

namespace category = protocol::category;

bool IsWeapon(std::uint8_t c) { return c == category::kRightWeapon || c == category::kShoulderWeapon; }

// The owned item a request names, when it is the player's and what the request says it is.
std::optional<Item> NamedItem(Transaction& t, AccountId account, std::uint32_t serial, std::uint8_t c,
                              std::uint16_t itemId) {
  std::optional<Item> item = t.FindItem(account, serial);
  // A serial that exists but belongs to another category or item id counts as not found.
  if (!item || item->kind != c || item->itemId != itemId) return std::nullopt;
  return item;
}

}  // namespace

void Warehouse::SendList(Session& session) {
  std::vector<Item> items;
  storage_.Transact([&](Transaction& t) {
    items = economy::OwnedItems(t, session.account());
    return true;
  });
  // Sent after the transaction, from the copy it filled. An item the catalogue cannot describe is
  // logged and skipped, and the rest still go out.
  for (const Item& item : items) {
    if (auto part = economy::StoredPartOf(catalogue_, item)) session.Send(protocol::EncodeStoredPart(*part));
    else
      Log("%s: item %lld is not in the game's data", session.Describe().c_str(),
          static_cast<long long>(item.id));
  }
}

void Warehouse::SendRepairPrice(Session& session, std::uint8_t c) {
  // Both bounds are inclusive: kFirst and kLast are themselves valid categories.
  if (c < category::kFirst || c > category::kLast) return session.Refuse("a repair price of category %d", c);
  session.Send(protocol::EncodeRepairPrice(c, economy::kRepairUnit, economy::kRepairPricePerUnit));
}

void Warehouse::Repair(Session& session, const protocol::RepairRequest& r) {
  // The cost, worked out from full durability and present energy, is passed as a negative change,
  // and the energy is then set to full. A refusal takes the text path and is still answered, with
  // 0 as the result and the money on hand.
  const economy::Payment paid =
      economy::Pay(storage_, session.account(), [&](Transaction& t, std::int64_t* change) -> const char* {
        std::optional<Item> item = NamedItem(t, session.account(), r.serial, r.category, r.itemId);
        // Looked up only when the item was found, so a non-null part also means that item may be
        // read below.
        const economy::PartEntry* part = item ? catalogue_.Part(r.category, r.itemId) : nullptr;
        if (!part) return "a repair of a part the player does not have";
        // The price is the server's own; what the client names is not taken.
        *change = -economy::RepairCost(part->values.durability, item->energy);
        return t.SetItemEnergy(session.account(), item->id, part->values.durability) ? nullptr
                                                                                     : economy::kStoreFailed;
      });
  if (!paid.kept) session.Refuse("a repair: %s", paid.refusal.c_str());
  session.Send(protocol::EncodeRepairResult(r.category, r.itemId, r.serial, paid.kept ? 1 : 0,
                                            economy::ScreenAmount(paid.money)));
}

void Warehouse::SendRefillPrice(Session& session, const protocol::ItemKind& r) {
  // Other categories give null without a lookup, so one test refuses both a non-weapon and an
  // unknown weapon.
  const economy::PartEntry* weapon = IsWeapon(r.category) ? catalogue_.Part(r.category, r.itemId) : nullptr;
  if (!weapon) return session.Refuse("a refill price of something that is no weapon");
  session.Send(protocol::EncodeRefillPrice(r.category, r.itemId, economy::RefillUnitPrice(*weapon)));
}

void Warehouse::Refill(Session& session, const protocol::RefillRequest& r) {
  const economy::Payment paid =
      economy::Pay(storage_, session.account(), [&](Transaction& t, std::int64_t* change) -> const char* {
        std::optional<Item> item = NamedItem(t, session.account(), r.serial, r.category, r.itemId);
        const economy::PartEntry* weapon =
            item && IsWeapon(r.category) ? catalogue_.Part(r.category, r.itemId) : nullptr;
        if (!weapon) return "a refill of a weapon the player does not have";
        // The rounds missing are counted here; the client's count is not taken.
        const std::int64_t missing = std::max<std::int64_t>(0, weapon->values.magazine - item->magazine);
        *change = -missing * economy::RefillUnitPrice(*weapon);
        return t.SetItemMagazine(session.account(), item->id, weapon->values.magazine)
                   ? nullptr
                   : economy::kStoreFailed;
      });
  if (!paid.kept) session.Refuse("a refill: %s", paid.refusal.c_str());
  // A refused refill names no item (serial 0), so that no magazine fills up on the screen.
  session.Send(protocol::EncodeRefillResult(r.category, r.itemId, paid.kept ? r.serial : 0,
                                            economy::ScreenAmount(paid.money)));
}

void Warehouse::Reset(Session& session) {
  // A half-gathered layout is dropped, not flushed: it names items from before the reset.
  layouts_.erase(&session);
  const bool kept = storage_.Transact(
      [&](Transaction& t) { return economy::ResetToStartingKit(t, session.account(), catalogue_); });
  if (kept) Log("%s: reset to the starting kit", session.Describe().c_str());
  else session.Refuse("a reset the store could not keep");
  session.Send(protocol::EncodeByte(protocol::id::kResetUserData, kept ? 1 : 0));
}

void Warehouse::TakeLayout(Session& session, const protocol::LayoutEntry& entry) {
  // The first entry of a layout creates the record and counts the owned items once; later entries
  // reuse that count.
  auto [at, first] = layouts_.try_emplace(&session);
  Layout& layout = at->second;
  if (first) {
    storage_.Transact([&](Transaction& t) {
      layout.owned = economy::OwnedItems(t, session.account()).size();
      return true;
    });
  }
  // A flag other than 0 or 1 reads as both, which the layout's check refuses.
  const bool odd = entry.mounted > 1 || entry.inBag > 1;
  layout.places.push_back(economy::LayoutPlace{entry.serial, entry.category, entry.itemId,
                                               odd || entry.mounted == 1, odd || entry.inBag == 1});
  // With five items owned, the fifth entry completes the layout. Flush erases the record that
  // `layout` refers to, so nothing here may use it afterwards.
  if (layout.places.size() >= layout.owned) Flush(session);
}

void Warehouse::Flush(Session& session) {
  auto at = layouts_.find(&session);
  // Nothing pending is the usual case when other actions call this, and it does nothing.
  if (at == layouts_.end()) return;
  // Moved out and erased before it is kept, so a layout is tried once, even if refused, and the
  // next entry starts a new one.
  const Layout layout = std::move(at->second);
  layouts_.erase(at);
  KeepLayout(session, layout);
}

void Warehouse::KeepLayout(Session& session, const Layout& layout) {
  // Stands as the reason unless PlanLayout writes its own, which covers a failure in the store.
  std::string why = "the store failed";
  const bool kept = storage_.Transact([&](Transaction& t) {
    // The items are read again here, in the transaction that arranges them, so the plan is checked
    // against what is owned now and not when the first entry came. Without a plan nothing is
    // arranged.
    std::optional<std::vector<ItemPlacement>> placements =
        economy::PlanLayout(economy::OwnedItems(t, session.account()), layout.places, catalogue_, &why);
    return placements && t.ArrangeItems(session.account(), *placements);
  });
  if (!kept) session.Refuse("a storage layout: %s", why.c_str());
}

}  // namespace server
