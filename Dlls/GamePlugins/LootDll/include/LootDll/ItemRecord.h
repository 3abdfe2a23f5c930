// The item record: one item the player owns, equips, carries in the item box
// or sees lying on the map. Every plug-in that passes items to another uses
// this one declaration.
#pragma once

#include <cstdint>

#include "common/ByteOrder.h"
#include "common/PartRecords.h"
#include "platform/types.h"

// ItemRecord::kind.
enum ItemKind : BYTE {
  kItemNone = 0,  // a free box slot
  kItemHead = 1,
  kItemBody = 2,
  kItemArms = 3,
  kItemLegs = 4,
  kItemRightWeapon = 5,
  kItemShield = 6,
  kItemShoulderWeapon = 7,
  kItemSpecialWeapon = 8,
  kItemBooster = 9,
  kItemBag = 10,
  kItemMinerals = 11,
  kItemMoney = 12,
};
inline constexpr int kItemKindCount = 12;

inline bool IsAmountKind(BYTE kind) { return kind == kItemMinerals || kind == kItemMoney; }

// The part-table entry of an item with the server's per-item values written
// over bytes 32 to 63 (offsets as in part_field). For minerals and money the
// first four bytes are the amount.
using ItemPartEntry = ByteRecord<68>;

struct ItemRecord {
  BYTE kind;
  BYTE unused;
  WORD itemId;            // entry of the kind's part table; special weapons: their type
  CharImageRecord image;  // special weapons: their name, zero-terminated
  DWORD instanceId;       // the server's number of this one item
  ItemPartEntry part;
  ItemRecord* next;  // chain link (pending drops, the solo item box)

  DWORD Amount() const { return part.U32(0); }
  std::int32_t Weight() const { return part.I32(part_field::kWeight); }
  std::int32_t Energy() const { return part.I32(part_field::kEnergy); }
  std::int32_t Ammunition() const { return part.I32(part_field::kAmmunition); }
  BYTE FireKind() const { return part.U8(part_field::kFireKind); }
  // Booster energy one shot of a weapon of fire kind 4 takes.
  std::int32_t ShotCost() const { return part.I32(part_field::kBoosterValue); }
  std::int32_t BagCapacity() const { return part.I32(part_field::kBagCapacity); }
};

// Slots of the item box of the normal build.
inline constexpr int kItemBoxSlots = 100;
