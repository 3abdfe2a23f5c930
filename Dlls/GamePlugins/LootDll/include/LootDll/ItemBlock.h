// Filling an item record: its part entry and picture from the character data
// store, then the server's per-item block over it, as the own robot's data
// and the pick-up answer carry it: the item id, four u32 and two u16 values
// over part bytes 32 to 51, the bytes of the item's kind, two flag bytes and
// the instance number.
#pragma once

#include <cstddef>
#include <cstring>

#include "LootDll/ItemRecord.h"
#include "common/ByteOrder.h"
#include "common/CharacterDataStore.h"

namespace item_block {

template <class Entry>
void FetchEntry(void (CCharacterDataStore::*get)(DWORD, Entry*, CharImageRecord*) const,
                const CCharacterDataStore& store, DWORD index, ItemRecord* item) {
  Entry entry{};
  (store.*get)(index, &entry, &item->image);
  static_assert(Entry::kSize <= ItemPartEntry::kSize);
  std::memcpy(item->part.bytes, entry.bytes, Entry::kSize);
}

}  // namespace item_block

// Fills the item's part entry and picture record from the store's table of
// the item kind (kinds 1 to 7, 9 and 10; other kinds are left alone).
inline void LoadPartEntry(const CCharacterDataStore& store, BYTE kind, DWORD index, ItemRecord* item) {
  using item_block::FetchEntry;
  using S = CCharacterDataStore;
  switch (kind) {
    case kItemHead: FetchEntry(&S::GetHeadData, store, index, item); break;
    case kItemBody: FetchEntry(&S::GetBodyData, store, index, item); break;
    case kItemArms: FetchEntry(&S::GetArmsData, store, index, item); break;
    case kItemLegs: FetchEntry(&S::GetLegData, store, index, item); break;
    case kItemRightWeapon: FetchEntry(&S::GetRWData, store, index, item); break;
    case kItemShield: FetchEntry(&S::GetLWData, store, index, item); break;
    case kItemShoulderWeapon: FetchEntry(&S::GetSWData, store, index, item); break;
    case kItemBooster: FetchEntry(&S::GetBoosterData, store, index, item); break;
    case kItemBag: FetchEntry(&S::GetBagData, store, index, item); break;
    default: break;
  }
}

// The two messages lay the shield out apart: the robot's data gives it one
// byte of its own, the pick-up answer none.
enum class ItemBlockForm { kRobotData, kPickup };

namespace item_block {

// A per-kind value: block offset (from the item id), part offset, width 1 or 4.
struct Placement {
  int from;
  std::size_t to;
  int size;
};
struct KindLayout {
  int flagsAt;  // block offset of the two flag bytes; the instance number follows them
  int count;
  Placement values[6];
};

inline const KindLayout* LayoutOf(BYTE kind, ItemBlockForm form) {
  static constexpr KindLayout kHead{
      24, 2, {{22, part_field::kHeadRange, 1}, {23, part_field::kHeadLevel, 1}}};
  static constexpr KindLayout kPlain{22, 0, {}};
  static constexpr KindLayout kOneByte{23, 1, {{22, part_field::kSpeedClass, 1}}};
  static constexpr KindLayout kShield{23, 1, {{22, part_field::kFireKind, 1}}};
  static constexpr KindLayout kWeapon{31,
                                      6,
                                      {{22, part_field::kFireInterval, 1},
                                       {23, part_field::kSpeedIndex, 1},
                                       {24, part_field::kRange, 1},
                                       {25, part_field::kFireKind, 1},
                                       {26, part_field::kAmmunition, 4},
                                       {30, part_field::kBurstSize, 1}}};
  static constexpr KindLayout kBag{26, 1, {{22, part_field::kBagCapacity, 4}}};
  switch (kind) {
    case kItemHead: return &kHead;
    case kItemBody:
    case kItemArms: return &kPlain;
    case kItemLegs:
    case kItemBooster: return &kOneByte;
    case kItemShield: return form == ItemBlockForm::kRobotData ? &kShield : &kPlain;
    case kItemRightWeapon:
    case kItemShoulderWeapon: return &kWeapon;
    case kItemBag: return &kBag;
    default: return nullptr;
  }
}

}  // namespace item_block

// Block offset of the two flag bytes of a `kind` block; -1 for kinds that
// have no such block (special weapons, amounts). A whole block is this plus
// six bytes long.
inline int ItemBlockFlagsAt(BYTE kind, ItemBlockForm form) {
  const item_block::KindLayout* layout = item_block::LayoutOf(kind, form);
  return layout ? layout->flagsAt : -1;
}

// Writes the values of a whole `kind` block over `item->part` and its
// instance number into `item->instanceId`; the caller has checked the length.
inline void ReadItemBlock(const BYTE* block, BYTE kind, ItemBlockForm form, ItemRecord* item) {
  const item_block::KindLayout* layout = item_block::LayoutOf(kind, form);
  if (!layout) return;
  for (int i = 0; i < 4; ++i)
    item->part.SetU32(part_field::kWeight + 4 * i, common::LoadU32(block + 2 + 4 * i));
  item->part.SetU16(part_field::kAttack, common::LoadU16(block + 18));
  item->part.SetU16(part_field::kDefence, common::LoadU16(block + 20));
  for (int i = 0; i < layout->count; ++i) {
    const item_block::Placement& p = layout->values[i];
    if (p.size == 4) item->part.SetU32(p.to, common::LoadU32(block + p.from));
    else item->part.SetU8(p.to, block[p.from]);
  }
  item->instanceId = common::LoadU32(block + layout->flagsAt + 2);
}
