/*
 * Works out prices and wear, hands out and resets the starting kit, and checks a storage layout
 * before anything is moved. The price functions only calculate. The kit functions write through
 * the caller's transaction and answer false at the first failure; earlier steps may have been
 * written by then, so the caller must drop the transaction. PlanLayout stores nothing itself: it
 * returns the placements for its caller, or a reason.
 */
#include "economy/Rules.h"

#include <algorithm>
#include <map>
#include <set>

namespace server::economy {
namespace {

namespace category = protocol::category;

bool IsWeapon(std::uint8_t c) { return c == category::kRightWeapon || c == category::kShoulderWeapon; }

std::nullopt_t Refuse(std::string* why, const char* reason) {
  *why = reason;
  return std::nullopt;
}

}  // namespace

// Clamped before the cast, so a sum past 32 bits shows as kMaxMoney and does not wrap.
std::int32_t ScreenAmount(std::int64_t amount) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(amount, 0, kMaxMoney));
}

std::vector<Item> OwnedItems(Transaction& t, AccountId account) {
  std::vector<Item> items;
  for (ItemPlace place : {ItemPlace::kEquipped, ItemPlace::kBag, ItemPlace::kStorage}) {
    std::vector<Item> here = t.ListItems(account, place);
    items.insert(items.end(), here.begin(), here.end());
  }
  return items;
}

// Widened before the subtraction and truncated at the end: 455 left of 500 lacks 45 points, and 45
// x 1 / 10 = 4 coren. Fewer than 10 missing points cost nothing.
std::int64_t RepairCost(std::int32_t maxDurability, std::int32_t durability) {
  if (durability >= maxDurability) return 0;
  return (static_cast<std::int64_t>(maxDurability) - durability) * kRepairPricePerUnit / kRepairUnit;
}

// A weapon of price 6000 with 60 rounds gives 6000 / 600 = 10 a round. Without a magazine the
// price is 1, which also keeps a zero out of the division.
std::int32_t RefillUnitPrice(const PartEntry& weapon) {
  const std::int64_t magazine = weapon.values.magazine;
  if (magazine <= 0) return 1;
  return static_cast<std::int32_t>(std::max<std::int64_t>(1, weapon.values.price / (10 * magazine)));
}

std::int64_t SellPrice(const Catalogue& catalogue, const Item& item) {
  const auto c = static_cast<std::uint8_t>(item.kind);
  const std::int64_t half = catalogue.Price(c, static_cast<std::uint16_t>(item.itemId)).value_or(0) / 2;
  const PartEntry* part = catalogue.Part(c, static_cast<std::uint16_t>(item.itemId));
  if (!part || part->values.durability <= 0) return half;
  const std::int64_t left = std::clamp<std::int64_t>(item.energy, 0, part->values.durability);
  // Multiplied before dividing, or the share left of a worn part would truncate to 0: price 6000
  // with 250 of 1000 left gives 3000 x 250 / 1000 = 750.
  return half * left / part->values.durability;
}

std::int64_t OreValue(std::int64_t ore) { return ore / 10; }

Item NewItem(const Catalogue& catalogue, std::uint8_t c, std::uint16_t itemId, ItemPlace place,
             std::int32_t slot) {
  Item item;
  item.place = place;
  item.slot = slot;
  item.kind = c;
  item.itemId = itemId;
  if (const PartEntry* part = catalogue.Part(c, itemId)) {
    item.energy = part->values.durability;
    if (IsWeapon(c)) item.magazine = std::max(0, part->values.magazine);
  }
  return item;
}

std::string MissingFromKit(const Catalogue& catalogue) {
  for (const KitItem& k : kStartingKit)
    if (!catalogue.Part(k.category, k.itemId))
      return "part " + std::to_string(k.itemId) + " of category " + std::to_string(k.category);
  return "";
}

bool GiveStartingKit(Transaction& t, AccountId account, const Catalogue& catalogue) {
  // The slot is the category number, the same rule PlanLayout keeps for mounted parts.
  for (const KitItem& k : kStartingKit)
    if (!t.AddItem(account, NewItem(catalogue, k.category, k.itemId, ItemPlace::kEquipped, k.category)))
      return false;
  if (!t.AddMoney(account, Money::kMoney, kStartingMoney)) return false;
  t.MarkStarted(account);
  return true;
}

bool StartIfNew(Transaction& t, AccountId account, const Catalogue& catalogue) {
  std::optional<Character> character = t.LoadCharacter(account);
  if (!character) return false;
  return character->started || GiveStartingKit(t, account, catalogue);
}

bool ResetToStartingKit(Transaction& t, AccountId account, const Catalogue& catalogue) {
  for (const Item& item : OwnedItems(t, account))
    if (!t.RemoveItem(account, item.id)) return false;
  std::optional<Character> character = t.LoadCharacter(account);
  // Adding the negated balance brings it to 0, so the kit's money ends as exactly kStartingMoney.
  if (!character || !t.AddMoney(account, Money::kMoney, -character->money) ||
      !t.AddMoney(account, Money::kMinerals, -character->minerals))
    return false;
  return GiveStartingKit(t, account, catalogue);
}

std::optional<std::vector<ItemPlacement>> PlanLayout(const std::vector<Item>& owned,
                                                     const std::vector<LayoutPlace>& layout,
                                                     const Catalogue& catalogue, std::string* why) {
  // Where each owned item ends: from the layout, or where it is.
  struct Placed {
    const Item* item;
    ItemPlace place;
  };
  std::map<std::int64_t, Placed> placed;
  for (const Item& item : owned) placed[item.id] = Placed{&item, item.place};
  std::set<std::int64_t> named;
  std::vector<std::int64_t> order;  // the layout's order, then the others'
  for (const LayoutPlace& entry : layout) {
    auto found = placed.find(entry.serial);
    if (found == placed.end()) return Refuse(why, "an item the player does not own");
    const Item& item = *found->second.item;
    if (item.kind != entry.category || item.itemId != entry.itemId)
      return Refuse(why, "an item named as another");
    if (!named.insert(item.id).second) return Refuse(why, "an item named twice");
    if (entry.mounted && entry.inBag) return Refuse(why, "an item both mounted and in the bag");
    found->second.place = entry.mounted ? ItemPlace::kEquipped
                          : entry.inBag ? ItemPlace::kBag
                                        : ItemPlace::kStorage;
    order.push_back(item.id);
  }
  // Items the layout does not name go last, in their owned order. They keep their place, but their
  // slot in the bag or storage is numbered anew.
  for (const Item& item : owned)
    if (!named.count(item.id)) order.push_back(item.id);

  std::set<std::int32_t> mountedCategories;
  const PartEntry* bag = nullptr;
  // Mounted parts are settled first, since the bag may come later in the order than what it
  // carries. Unnamed mounted parts count as well: a layout that mounts a second head without
  // moving the old one is refused.
  for (std::int64_t id : order) {
    const Placed& p = placed[id];
    if (p.place != ItemPlace::kEquipped) continue;
    if (p.item->kind == category::kSpecialWeapon) return Refuse(why, "a special weapon mounted");
    if (!mountedCategories.insert(p.item->kind).second) return Refuse(why, "two parts of one kind mounted");
    if (p.item->kind == category::kBag)
      bag = catalogue.Part(category::kBag, static_cast<std::uint16_t>(p.item->itemId));
  }
  std::int64_t load = 0;
  std::size_t inBag = 0;
  for (std::int64_t id : order) {
    const Placed& p = placed[id];
    if (p.place != ItemPlace::kBag) continue;
    // Also refused when the mounted bag has no catalogue entry, as there is then no capacity to
    // check against.
    if (!bag) return Refuse(why, "an item in the bag without a bag mounted");
    const auto c = static_cast<std::uint8_t>(p.item->kind);
    const auto itemId = static_cast<std::uint16_t>(p.item->itemId);
    if (c == category::kSpecialWeapon)
      load += catalogue.Gadget(itemId) ? catalogue.Gadget(itemId)->values.weight : 0;
    else if (const PartEntry* part = catalogue.Part(c, itemId)) load += part->values.weight;
    ++inBag;
  }
  // Without a bag the loop above has let no item through, so load is 0 here.
  if (bag && load > bag->values.bagCapacity) return Refuse(why, "a bag loaded past its capacity");
  if (inBag > kMaxBagItems) return Refuse(why, "more items in the bag than it has places");

  std::vector<ItemPlacement> placements;
  std::int32_t bagSlot = 0, storageSlot = 0;
  for (std::int64_t id : order) {
    const Placed& p = placed[id];
    // Bag and storage count up separately from 0: a bag item, a storage item and a bag item get
    // slots 0, 0 and 1.
    std::int32_t slot = p.place == ItemPlace::kEquipped ? p.item->kind
                        : p.place == ItemPlace::kBag    ? bagSlot++
                                                        : storageSlot++;
    placements.push_back(ItemPlacement{id, p.place, slot});
  }
  return placements;
}

}  // namespace server::economy
