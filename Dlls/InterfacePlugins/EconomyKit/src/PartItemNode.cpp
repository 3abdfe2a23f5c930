/*
 * Links a part category to its pictures, name and record. A part's record is built in two steps:
 * LoadPartRecord copies the table's values, then LayItemValues writes the server's values over
 * some of them. The order matters, because LoadPartRecord clears the whole record first and would
 * wipe out values laid earlier.
 */
#include "EconomyKit/PartItemNode.h"

#include <cstring>

#include "common/CharacterDataStore.h"

namespace {

// The rows follow PartCategory, and FindPartCategory takes row category - 1, so PartBooster (9)
// reads index 8. A new or moved category needs its row at the matching place. The special weapon
// has neither a robot-panel animation nor a name string.
constexpr PartCategoryInfo kCategories[kPartCategoryCount] = {
    {kPartHead, "MiniHead", "RawHead", "ComHead", 5100},
    {kPartBody, "MiniBody", "RawBody", "ComBody", 5101},
    {kPartArms, "MiniArms", "RawArms", "ComLeftArm", 5102},
    {kPartLeg, "MiniLeg", "RawLeg", "ComLeg", 5105},
    {kPartRW, "MiniRW", "RawRW", "ComRW", 5104},
    {kPartLW, "MiniLW", "RawLW", "ComLW", 5103},
    {kPartSW, "MiniSW", "RawSW", "ComSW", 5106},
    {kPartSpw, "MiniSpecialweapon", "RawSpecialweapon", nullptr, 0},
    {kPartBooster, "MiniBooster", "RawBooster", "ComBooster", 5107},
    {kPartBag, "MiniBag", "RawBag", "ComBag", 5110},
};

// The getter fills an entry of its own record type, whose bytes then go to the front of the common
// record. Clearing that record first leaves zeroes behind a shorter entry instead of remains of an
// earlier part. The copy relies on Record being no larger than PartItemRecord.
template <class Record, class Getter>
void LoadFrom(const CCharacterDataStore& store, Getter getter, WORD itemId, PartItemRecord* out) {
  Record entry;
  (store.*getter)(itemId, &entry, nullptr);
  *out = PartItemRecord{};
  std::memcpy(out->bytes, entry.bytes, sizeof entry.bytes);
}

}  // namespace

const PartCategoryInfo* FindPartCategory(BYTE category) {
  if (category < PartHead || category > PartBag) return nullptr;
  return &kCategories[category - 1];
}

bool HasPartTable(BYTE category) {
  return FindPartCategory(category) != nullptr && category != PartSpecialWeapon;
}

bool LoadPartRecord(const CCharacterDataStore& store, BYTE category, WORD itemId, PartItemRecord* record) {
  using Store = CCharacterDataStore;
  switch (category) {
    case PartHead: LoadFrom<HeadPartRecord>(store, &Store::GetHeadData, itemId, record); return true;
    case PartBody: LoadFrom<BodyPartRecord>(store, &Store::GetBodyData, itemId, record); return true;
    case PartArms: LoadFrom<ArmsPartRecord>(store, &Store::GetArmsData, itemId, record); return true;
    case PartLeg: LoadFrom<LegPartRecord>(store, &Store::GetLegData, itemId, record); return true;
    case PartRW: LoadFrom<RWPartRecord>(store, &Store::GetRWData, itemId, record); return true;
    case PartLW: LoadFrom<LWPartRecord>(store, &Store::GetLWData, itemId, record); return true;
    case PartSW: LoadFrom<SWPartRecord>(store, &Store::GetSWData, itemId, record); return true;
    case PartBooster: LoadFrom<BoosterPartRecord>(store, &Store::GetBoosterData, itemId, record); return true;
    case PartBag: LoadFrom<BagPartRecord>(store, &Store::GetBagData, itemId, record); return true;
    default: return false;
  }
}

// Fields not written here keep their table values. The common part needs 26 bytes of frame, the
// leg and booster 27, the head 28, the bag 30, and the right-hand and shoulder weapons 35, as
// their last read is byte 34.
void LayItemValues(const screenkit::FrameReader& frame, BYTE category, PartItemRecord* record) {
  PartItemRecord& r = *record;
  r.SetU32(part_field::kWeight, frame.U32(6));
  r.SetU32(part_field::kSecondValue, frame.U32(10));
  r.SetU32(part_field::kBoosterValue, frame.U32(14));
  r.SetU32(part_field::kEnergy, frame.U32(18));
  r.SetU16(part_field::kAttack, frame.U16(22));
  r.SetU16(part_field::kDefence, frame.U16(24));
  switch (category) {
    case PartHead:
      r.SetU8(part_field::kHeadRange, frame.U8(26));
      r.SetU8(part_field::kHeadLevel, frame.U8(27));
      break;
    case PartLeg: r.SetU8(part_field::kSpeedClass, frame.U8(26)); break;
    case PartBooster: r.SetU8(part_field::kAcceleration, frame.U8(26)); break;
    case PartBag: r.SetU32(part_field::kBagCapacity, frame.U32(26)); break;
    case PartRW:
    case PartSW:
      r.SetU8(part_field::kFireInterval, frame.U8(26));
      r.SetU8(part_field::kSpeedIndex, frame.U8(27));
      r.SetU8(part_field::kRange, frame.U8(28));
      r.SetU8(part_field::kFireKind, frame.U8(29));
      r.SetU32(part_field::kAmmunition, frame.U32(30));
      r.SetU8(part_field::kBurstSize, frame.U8(34));
      break;
    // Body, arms, left-hand weapon and special weapon take the common values alone.
    default: break;
  }
}
