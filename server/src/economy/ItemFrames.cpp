/*
 * Turns catalogue entries and owned items into the records that the storage and shop screens are
 * sent. An owned item starts from the catalogue's values and gets its own durability and rounds
 * laid over them. OwnEntryOf builds on StoredPartOf, so both lists describe an item alike. Special
 * weapons take a separate path through the gadget table, and an item the catalogue lacks yields
 * nothing.
 */
#include "economy/ItemFrames.h"

#include <algorithm>

#include "economy/Rules.h"

namespace server::economy {
namespace {

namespace category = protocol::category;

// The catalogue's values of an owned item, with its own durability and rounds.
std::optional<protocol::PartValues> ValuesOf(const Catalogue& catalogue, const Item& item) {
  const PartEntry* part =
      catalogue.Part(static_cast<std::uint8_t>(item.kind), static_cast<std::uint16_t>(item.itemId));
  if (!part) return std::nullopt;
  protocol::PartValues values = part->values;
  // energy is what is left of the part, so the overlay shows its wear: 120 left of 500 goes out as
  // 120.
  values.durability = item.energy;
  values.magazine = item.magazine;
  return values;
}

}  // namespace

std::optional<protocol::StoredPart> StoredPartOf(const Catalogue& catalogue, const Item& item) {
  protocol::StoredPart stored;
  stored.place = item.place == ItemPlace::kEquipped ? protocol::StoredPlace::kMounted
                 : item.place == ItemPlace::kBag    ? protocol::StoredPlace::kBag
                                                    : protocol::StoredPlace::kStorage;
  stored.serial = static_cast<std::uint32_t>(item.id);
  // Gadgets have a table of their own, so this is settled before ValuesOf looks for a part.
  if (item.kind == category::kSpecialWeapon) {
    const GadgetEntry* gadget = catalogue.Gadget(static_cast<std::uint16_t>(item.itemId));
    if (!gadget) return std::nullopt;
    stored.values.category = category::kSpecialWeapon;
    stored.values.itemId = gadget->values.type;
    stored.gadget = gadget->values;
    stored.name = gadget->name;
    return stored;
  }
  std::optional<protocol::PartValues> values = ValuesOf(catalogue, item);
  if (!values) return std::nullopt;
  stored.values = *values;
  stored.name = catalogue.Part(values->category, values->itemId)->name;
  return stored;
}

std::optional<protocol::StoreEntry> ShopEntryOf(const Catalogue& catalogue, std::uint8_t c,
                                                std::uint16_t itemId) {
  // Only a priced item gets an entry. The lookups below are not tested for null: they count on a
  // priced item being in its table.
  if (!catalogue.Price(c, itemId)) return std::nullopt;
  protocol::StoreEntry entry;
  if (c == category::kSpecialWeapon) {
    const GadgetEntry* gadget = catalogue.Gadget(itemId);
    entry.values.category = c;
    entry.values.itemId = itemId;
    entry.gadget = gadget->values;
    entry.name = gadget->name;
    return entry;
  }
  const PartEntry* part = catalogue.Part(c, itemId);
  entry.values = part->values;
  entry.name = part->name;
  return entry;
}

std::optional<protocol::StoreEntry> OwnEntryOf(const Catalogue& catalogue, const Item& item) {
  std::optional<protocol::StoredPart> stored = StoredPartOf(catalogue, item);
  if (!stored) return std::nullopt;
  protocol::StoreEntry entry{stored->values, stored->gadget, stored->name, stored->serial};
  // The cap comes before the cast, so the amount fits the 32-bit price.
  if (item.kind != category::kSpecialWeapon)
    entry.values.price = static_cast<std::int32_t>(std::min(SellPrice(catalogue, item), kMaxMoney));
  return entry;
}

}  // namespace server::economy
