// The frames of the screens that trade: the storage, the weapon store, the
// bank and the mission room's lists. The same ids mean other things in the
// field; these are what they mean in the screens.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/Frame.h"

namespace protocol {

namespace id {
// The storage: its list (to the server no payload; to the client one part
// per frame), the layout it sends when left (one frame per part), repair and
// refill with their prices, and the reset of the user data.
inline constexpr std::uint8_t kStoredPart = 1;
inline constexpr std::uint8_t kStorageLayout = 2;
inline constexpr std::uint8_t kRefillPrice = 33;
inline constexpr std::uint8_t kRefill = 34;
inline constexpr std::uint8_t kRepairPrice = 35;
inline constexpr std::uint8_t kRepair = 36;
inline constexpr std::uint8_t kResetUserData = 39;
// The weapon store: its lists (one item per frame), buying, selling, and the
// money it shows.
inline constexpr std::uint8_t kStoreList = 3;
inline constexpr std::uint8_t kStoreBuy = 4;
inline constexpr std::uint8_t kStoreSell = 5;
inline constexpr std::uint8_t kStoreMoney = 27;
// Balance, money on hand and ore (to the server no payload); the bank's trades.
inline constexpr std::uint8_t kAccountStatus = 21;
inline constexpr std::uint8_t kBankDeposit = 22;
inline constexpr std::uint8_t kBankOreSale = 23;
inline constexpr std::uint8_t kBankWithdrawal = 24;
// The mission room: its entry (no payload, no answer read) and the match rooms.
inline constexpr std::uint8_t kMissionRoomEnter = 40;
inline constexpr std::uint8_t kMatchRoomList = 64;
inline constexpr std::uint8_t kMatchJoin = 65;
inline constexpr std::uint8_t kMatchCreate = 66;
inline constexpr std::uint8_t kMatchStart = 67;
inline constexpr std::uint8_t kMatchLeave = 68;
}  // namespace id

// What a part is, as the screens number it.
namespace category {
inline constexpr std::uint8_t kHead = 1;
inline constexpr std::uint8_t kBody = 2;
inline constexpr std::uint8_t kArms = 3;
inline constexpr std::uint8_t kLegs = 4;
inline constexpr std::uint8_t kRightWeapon = 5;
inline constexpr std::uint8_t kLeftWeapon = 6;  // the shield
inline constexpr std::uint8_t kShoulderWeapon = 7;
inline constexpr std::uint8_t kSpecialWeapon = 8;
inline constexpr std::uint8_t kBooster = 9;
inline constexpr std::uint8_t kBag = 10;
inline constexpr std::uint8_t kFirst = kHead;
inline constexpr std::uint8_t kLast = kBag;
}  // namespace category

// The values a frame carries for a part (every category but 8): the common
// block, then the bytes of its category.
struct PartValues {
  std::uint8_t category = 0;
  std::uint16_t itemId = 0;
  std::int32_t weight = 0;  // legs: the weight they carry
  std::int32_t price = 0;
  std::int32_t output = 0;      // body: what its generator gives; others: what they draw
  std::int32_t durability = 0;  // current
  std::uint16_t attack = 0;
  std::uint16_t defence = 0;
  // Head: search range and level; legs: speed class; left weapon: its
  // shield value; booster: acceleration in percent.
  std::uint8_t first = 0;
  std::uint8_t second = 0;
  std::int32_t bagCapacity = 0;
  // Right and shoulder weapons.
  std::uint8_t fireInterval = 0;  // 100 ms units
  std::uint8_t bulletSpeed = 0;   // a speed index
  std::uint8_t duration = 0;      // flight in 100 ms units
  std::uint8_t fireKind = 0;
  std::int32_t magazine = 0;  // current
  std::uint8_t burst = 0;

  friend bool operator==(const PartValues&, const PartValues&) = default;
};

// Whether a shield's own byte is in the block: the field's pick-up result
// leaves it out.
enum class ShieldByte : bool { kWritten, kLeftOut };

// Writes a part's common block and its category's bytes (the storage's part,
// the store's entry and the field's item share them).
void WritePartValues(FrameWriter& writer, const PartValues& values, ShieldByte shield = ShieldByte::kWritten);
// Reads them back; false when the category is not a part's.
bool ReadPartValues(PayloadReader& reader, PartValues* values, ShieldByte shield = ShieldByte::kWritten);

// A special weapon's record as the frames carry it: its type, weight,
// price, and the type's values in the record's bytes 14 to 20.
struct GadgetValues {
  std::uint16_t type = 0;
  std::uint32_t weight = 0;
  std::uint32_t price = 0;
  std::uint8_t seconds = 0;  // byte 14
  std::uint16_t value15 = 0;
  std::uint16_t value17 = 0;
  std::uint16_t value19 = 0;

  friend bool operator==(const GadgetValues&, const GadgetValues&) = default;
};

// Writes a special weapon's record from its category byte (8) on; reads it
// back after that byte.
void WriteGadgetValues(FrameWriter& writer, const GadgetValues& gadget);
void ReadGadgetValues(PayloadReader& reader, GadgetValues* gadget);

// Writes an owned item's block, as the storage's list and the field's robot
// data carry it: a part's values with its mounted and in-bag bytes, or a
// special weapon's record, five unused bytes and its in-bag byte; then its serial.
void WriteOwnedItem(FrameWriter& writer, const PartValues& values, const GadgetValues& gadget,
                    std::uint8_t mounted, std::uint8_t inBag, std::uint32_t serial,
                    ShieldByte shield = ShieldByte::kWritten);

// Where a stored part lies.
enum class StoredPlace : std::uint8_t { kMounted, kBag, kStorage };

// One part of the storage's list, with where it lies and its serial.
struct StoredPart {
  PartValues values;  // category 8: only category and item id
  GadgetValues gadget;
  StoredPlace place = StoredPlace::kStorage;
  std::uint32_t serial = 0;
  std::string name;
};
Bytes EncodeStoredPart(const StoredPart& part);
std::optional<StoredPart> DecodeStoredPart(const FrameView& frame);

// One part of the layout the storage sends when it is left.
struct LayoutEntry {
  std::uint8_t category = 0;
  std::uint16_t itemId = 0;
  std::uint8_t mounted = 0;
  std::uint8_t inBag = 0;
  std::uint32_t serial = 0;
};
Bytes EncodeLayoutEntry(const LayoutEntry& entry);
std::optional<LayoutEntry> DecodeLayoutEntry(const FrameView& frame);

// The store's list request: the shop's items (1) or the player's own (2) of a category.
inline constexpr std::uint8_t kShopList = 1;
inline constexpr std::uint8_t kOwnList = 2;
struct ListRequest {
  std::uint8_t list = 0;
  std::uint8_t category = 0;
};
Bytes EncodeListRequest(const ListRequest& request);
std::optional<ListRequest> DecodeListRequest(const FrameView& frame);

// One entry of the store's lists: an own item has its serial (after two
// bytes the store does not read), a shop item none.
struct StoreEntry {
  PartValues values;  // category 8: only category and item id
  GadgetValues gadget;
  std::string name;
  std::optional<std::uint32_t> serial;
};
Bytes EncodeStoreEntry(const StoreEntry& entry);
std::optional<StoreEntry> DecodeStoreEntry(const FrameView& frame);

// An item of the game's data by category and item id: the shop's item to
// buy (4), the weapon whose round's price the storage asks (33).
struct ItemKind {
  std::uint8_t category = 0;
  std::uint16_t itemId = 0;
};
Bytes EncodeItemKind(std::uint8_t id, const ItemKind& kind);
std::optional<ItemKind> DecodeItemKind(const FrameView& frame);

// Buying: the answer is the new money, or -1 with the reason.
inline constexpr std::int16_t kBuyRefused = -1;
inline constexpr std::int16_t kBought = 1;
inline constexpr std::uint32_t kBuyNoMoney = 0;
inline constexpr std::uint32_t kBuyOverCapacity = 1;
Bytes EncodeBuyResult(std::int16_t result, std::uint32_t moneyOrReason);

// Selling: one own item; the answer names the item id sold (another value:
// not sold) and the money on hand.
struct SellRequest {
  std::uint8_t category = 0;
  std::uint16_t itemId = 0;
  std::uint32_t serial = 0;
};
inline constexpr std::uint16_t kNotSold = 0xFFFF;
Bytes EncodeSellRequest(const SellRequest& request);
std::optional<SellRequest> DecodeSellRequest(const FrameView& frame);
Bytes EncodeSellResult(std::uint16_t itemId, std::uint32_t money);

// The account: bank balance, money on hand, ore.
struct AccountStatus {
  std::int32_t balance = 0;
  std::int32_t money = 0;
  std::int32_t ore = 0;
};
Bytes EncodeAccountStatus(const AccountStatus& status);
std::optional<AccountStatus> DecodeAccountStatus(const FrameView& frame);

// A 32-bit value alone: a bank trade's amount (to the server), the money on
// hand after one (22, 24) and the store's money (27).
Bytes EncodeAmount(std::uint8_t id, std::int32_t amount);
std::optional<std::int32_t> DecodeAmount(const FrameView& frame);

// Refill: the price of a round of a weapon (asked with its ItemKind), and the refill itself.
Bytes EncodeRefillPrice(std::uint8_t category, std::uint16_t itemId, std::int32_t unitPrice);
struct RefillRequest {
  std::uint8_t category = 0;
  std::uint16_t itemId = 0;
  std::uint32_t serial = 0;
  std::int32_t amount = 0;  // the client's count of the rounds missing
};
Bytes EncodeRefillRequest(const RefillRequest& request);
std::optional<RefillRequest> DecodeRefillRequest(const FrameView& frame);
// The first part with the category, item id and serial gets a full
// magazine; the money on hand is taken in any case.
Bytes EncodeRefillResult(std::uint8_t category, std::uint16_t itemId, std::uint32_t serial,
                         std::int32_t money);

// Repair: the price per durability unit of a category, and the repair.
Bytes EncodeRepairPriceRequest(std::uint8_t category);
std::optional<std::uint8_t> DecodeRepairPriceRequest(const FrameView& frame);
Bytes EncodeRepairPrice(std::uint8_t category, std::int32_t unit, std::int32_t pricePerUnit);
struct RepairRequest {
  std::uint8_t category = 0;
  std::uint16_t itemId = 0;
  std::uint32_t serial = 0;
  std::int32_t maxDurability = 0;  // the client's
  std::int32_t price = 0;          // the client's
};
Bytes EncodeRepairRequest(const RepairRequest& request);
std::optional<RepairRequest> DecodeRepairRequest(const FrameView& frame);
// Result 0: refused, nothing changes.
Bytes EncodeRepairResult(std::uint8_t category, std::uint16_t itemId, std::uint32_t serial,
                         std::uint8_t result, std::int32_t money);

}  // namespace protocol
