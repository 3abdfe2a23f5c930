// The economy's rules that the client leaves to the server: prices, limits,
// the starting character, and what a storage layout may be. Each is a small
// function of its own; the screens' rooms (game/rooms/) apply them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "economy/Catalogue.h"
#include "storage/Storage.h"

namespace server::economy {

// The screens read money, the bank and ore as 32-bit signed numbers.
inline constexpr std::int64_t kMaxMoney = INT32_MAX;
// The most items one player owns; a purchase past it is over capacity.
inline constexpr std::size_t kMaxItems = 200;
// The most parts the bag carries (the field's item box has 100 places).
inline constexpr std::size_t kMaxBagItems = 100;

// A sum as the screens show it (within 0 and kMaxMoney).
std::int32_t ScreenAmount(std::int64_t amount);

// Every item of the account: mounted, in the bag, in the storage, each by slot.
std::vector<Item> OwnedItems(Transaction& t, AccountId account);

// Repair, the same for every category: one coren per 10 points of durability.
inline constexpr std::int32_t kRepairUnit = 10;
inline constexpr std::int32_t kRepairPricePerUnit = 1;
// What repairing a part from `durability` to `maxDurability` costs, as the
// storage shows it ((max - current) x price / unit, truncated).
std::int64_t RepairCost(std::int32_t maxDurability, std::int32_t durability);

// The price of one round of a weapon: a full magazine costs about a tenth of
// the weapon's price, a round at least 1.
std::int32_t RefillUnitPrice(const PartEntry& weapon);

// What the shop pays for an item: half its price, less as a part wears
// (in proportion to its durability left). Special weapons: half the price.
std::int64_t SellPrice(const Catalogue& catalogue, const Item& item);

// The money an ore sale pays into the bank: 10 ore a coren, as the bank shows it.
std::int64_t OreValue(std::int64_t ore);

// A new item of the catalogue, whole: full durability and magazine.
Item NewItem(const Catalogue& catalogue, std::uint8_t category, std::uint16_t itemId, ItemPlace place,
             std::int32_t slot);

// The starting character: the first head, body, arms, legs, booster and
// bag and the gun of right weapon 5 (the solo missions' preset), mounted, and
// 5000 coren on hand; no ore, nothing in the bank.
struct KitItem {
  std::uint8_t category;
  std::uint16_t itemId;
};
inline constexpr KitItem kStartingKit[] = {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {9, 0}, {10, 0}, {5, 5}};
inline constexpr std::int64_t kStartingMoney = 5000;
// What the catalogue lacks of the kit (empty: nothing).
std::string MissingFromKit(const Catalogue& catalogue);
// Gives the account the kit and the money (its items and money on hand
// must be gone first) and notes the character as started.
bool GiveStartingKit(Transaction& t, AccountId account, const Catalogue& catalogue);
// Gives a character that has not started yet its kit; false only when that failed.
bool StartIfNew(Transaction& t, AccountId account, const Catalogue& catalogue);
// Takes every item, the money on hand and the ore, and gives the kit again:
// the storage's reset (the bank is kept).
bool ResetToStartingKit(Transaction& t, AccountId account, const Catalogue& catalogue);

// The storage's layout: one entry per item as the client has placed it.
// Returns where every item goes, or nothing with the reason in `why`:
// every entry must name an item of the player once, as it is; at most one
// mounted part per category (special weapons never); the bag's load within
// a mounted bag's capacity. Items the layout does not name keep their place.
struct LayoutPlace {
  std::uint32_t serial = 0;
  std::uint8_t category = 0;
  std::uint16_t itemId = 0;
  bool mounted = false;
  bool inBag = false;
};
std::optional<std::vector<ItemPlacement>> PlanLayout(const std::vector<Item>& owned,
                                                     const std::vector<LayoutPlace>& layout,
                                                     const Catalogue& catalogue, std::string* why);

}  // namespace server::economy
