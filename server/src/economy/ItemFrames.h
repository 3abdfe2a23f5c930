// What the screens' frames carry of an item: the catalogue's values with an
// owned item's own (its durability and rounds) laid over them.
#pragma once

#include "economy/Catalogue.h"
#include "protocol/Economy.h"
#include "storage/Storage.h"

namespace server::economy {

// An owned item in the storage's list; nothing when the catalogue has no such item.
std::optional<protocol::StoredPart> StoredPartOf(const Catalogue& catalogue, const Item& item);
// The shop's entry of an item of the catalogue.
std::optional<protocol::StoreEntry> ShopEntryOf(const Catalogue& catalogue, std::uint8_t category,
                                                std::uint16_t itemId);
// An owned item in the store's own list, priced at what the shop pays for
// it. A special weapon keeps the catalogue's price: the store keeps one
// record per type, which the shop's entry of that type shows as well.
std::optional<protocol::StoreEntry> OwnEntryOf(const Catalogue& catalogue, const Item& item);

}  // namespace server::economy
