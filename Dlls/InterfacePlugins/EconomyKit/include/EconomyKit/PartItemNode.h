// A robot part as the economy screens hold it: its category, item id, name,
// serial, where it is, its part record with the server's values laid over
// it, and its small picture. The storage keeps them in a singly linked list;
// the weapon store fills the same node.
#pragma once

#include <cstddef>
#include <cstdint>

#include "BlitDll/SpriteRecord.h"
#include "ScreenKit/FrameReader.h"
#include "common/ByteOrder.h"
#include "common/PartRecords.h"
#include "platform/types.h"

class CCharacterDataStore;

enum PartCategory : BYTE {
  PartHead = 1,
  PartBody = 2,
  PartArms = 3,
  PartLeg = 4,
  PartRW = 5,
  PartLW = 6,
  PartSW = 7,
  PartSpecialWeapon = 8,
  PartBooster = 9,
  PartBag = 10,
};
inline constexpr int kPartCategoryCount = 10;

enum ItemPlace : BYTE {
  PlaceEquipped = 1,
  PlaceBag = 2,
  PlaceStorage = 3,
};

// Room for the largest part record (the arms record).
using PartItemRecord = ByteRecord<ArmsPartRecord::kSize>;

struct CPartItemNode {
  static constexpr std::size_t kNameSize = 140;

  BYTE category = 0;
  WORD itemId = 0;
  char name[kNameSize] = {};
  DWORD serial = 0;
  BYTE place = 0;
  PartItemRecord record;
  SpriteRecord smallPicture{};
  CPartItemNode* next = nullptr;
  std::int32_t repairPrice = -1;
  std::int32_t refillPrice = -1;
  std::int32_t maxDurability = 0;
  std::int32_t maxMagazine = 0;

  std::int32_t Weight() const { return record.I32(part_field::kWeight); }
  std::int32_t Price() const { return record.I32(part_field::kSecondValue); }
  std::int32_t OutputUse() const { return record.I32(part_field::kBoosterValue); }
  std::int32_t Durability() const { return record.I32(part_field::kEnergy); }
  WORD Attack() const { return record.U16(part_field::kAttack); }
  WORD Defence() const { return record.U16(part_field::kDefence); }
  BYTE WeaponKind() const { return record.U8(part_field::kFireKind); }
  std::int32_t Magazine() const { return record.I32(part_field::kAmmunition); }
  std::int32_t BagCapacity() const { return record.I32(part_field::kBagCapacity); }
};

// What the screens know of a category: the number of its picture sets, the
// animations of its small, large and robot-panel pictures, and the string of
// its name (0: none).
struct PartCategoryInfo {
  BYTE pictureSet;
  const char* smallAnimation;
  const char* largeAnimation;
  const char* composeAnimation;  // null: no robot-panel picture
  UINT nameString;
};

// Null for a category outside 1..10.
const PartCategoryInfo* FindPartCategory(BYTE category);

// True for the categories whose record comes from a part table (all but the
// special weapon).
bool HasPartTable(BYTE category);

// Fills `record` with the part table's record of `itemId` for the category
// (zeroes past the table's record size); false, record untouched, for a
// category without a table.
bool LoadPartRecord(const CCharacterDataStore& store, BYTE category, WORD itemId, PartItemRecord* record);

// Lays the values of a part entry of the storage's and the weapon store's
// frames over its record: weight, price, output use, durability (bytes 6 to
// 21), attack and defence (22 to 25), then the category's own bytes from 26
// (head, leg, booster, bag, the right-hand and shoulder weapons). The caller
// has checked that the frame reaches the category's bytes.
void LayItemValues(const screenkit::FrameReader& frame, BYTE category, PartItemRecord* record);
