// The preset equipment of the event and solo builds, and the preset run.
#include <memory>

#include "LootDll/ItemBlock.h"
#include "PlayerRobot.h"
#include "tervalune/SharedGameContext.h"

namespace robot {

namespace {
constexpr int kBoosterValueAt = static_cast<int>(part_field::kBoosterValue);
constexpr int kWeightAt = static_cast<int>(part_field::kWeight);
constexpr int kBagCapacityAt = static_cast<int>(part_field::kBagCapacity);

constexpr PresetStep Step(BYTE kind, WORD itemId, int at = -1, std::int32_t value = 0, bool entered = false) {
  return PresetStep{kind, itemId, at, value, entered};
}

constexpr PresetStep IntoBag(BYTE kind, WORD itemId) {
  return PresetStep{.kind = kind, .itemId = itemId, .intoBag = true};
}

// The private-combat and Velka presets: the weapons and bag only while entered.
constexpr PresetEquipment EventPreset(PresetEnding ending) {
  return PresetEquipment{
      .steps = {Step(kItemHead, 0), Step(kItemBody, 0, kBoosterValueAt, 2000), Step(kItemArms, 0),
                Step(kItemLegs, 0, kWeightAt, 3000), Step(kItemBooster, 0),
                Step(kItemRightWeapon, 3, -1, 0, true), Step(kItemBag, 2, kBagCapacityAt, 2000, true),
                Step(kItemShield, 1, -1, 0, true), Step(kItemShoulderWeapon, 3, -1, 0, true)},
      .count = 9,
      .bodyPicture = -1,
      .boosterFactor = true,
      .at = PresetAt::kNewUserOnly,
      .ending = ending};
}
}  // namespace

const PresetEquipment kPresetSolo2{
    .steps = {Step(kItemHead, 0), Step(kItemBody, 0, kBoosterValueAt, 2000), Step(kItemArms, 0),
              Step(kItemRightWeapon, 5), Step(kItemLegs, 0, kWeightAt, 3000), Step(kItemBooster, 0),
              Step(kItemBag, 2, kBagCapacityAt, 1000)},
    .count = 7,
    .bodyPicture = 2,
    .boosterFactor = false,
    .at = PresetAt::kInitialize,
    .ending = PresetEnding::kAbilities};

const PresetEquipment kPresetSolo1{
    .steps = {Step(kItemHead, 0), Step(kItemBody, 0), Step(kItemArms, 0), Step(kItemRightWeapon, 5),
              Step(kItemLegs, 0), Step(kItemBooster, 0), Step(kItemBag, 2)},
    .count = 7,
    .bodyPicture = 0,
    .boosterFactor = false,
    .at = PresetAt::kInitialize,
    .ending = PresetEnding::kAbilities};

const PresetEquipment kPresetPrivateCombat = EventPreset(PresetEnding::kPrivateCombat);
const PresetEquipment kPresetVelka = EventPreset(PresetEnding::kVelka);

const PresetEquipment kPresetAugust15{
    .steps = {Step(kItemBag, 2, kBagCapacityAt, 2000), Step(kItemHead, 0),
              Step(kItemBody, 0, kBoosterValueAt, 2000), Step(kItemArms, 0), Step(kItemRightWeapon, 5),
              Step(kItemShoulderWeapon, 3), Step(kItemLegs, 0, kWeightAt, 3000), Step(kItemBooster, 0)},
    .count = 8,
    .bodyPicture = -1,
    .boosterFactor = true,
    .at = PresetAt::kInitializeAfter,
    .ending = PresetEnding::kAugust15};

// The standard match's robot equips itself when the field is ready, and
// carries a second right weapon in its bag.
const PresetEquipment kPresetStandardMatch{
    .steps = {Step(kItemHead, 0), Step(kItemBody, 0, kBoosterValueAt, 2000), Step(kItemArms, 0),
              Step(kItemRightWeapon, 5), IntoBag(kItemRightWeapon, 2), Step(kItemShield, 2),
              Step(kItemShoulderWeapon, 3), Step(kItemLegs, 0, kWeightAt, 3000), Step(kItemBooster, 0),
              Step(kItemBag, 2, kBagCapacityAt, 1000)},
    .count = 10,
    .bodyPicture = 1,
    .boosterFactor = true,
    .at = PresetAt::kInitializeAfter,
    .ending = PresetEnding::kAbilities};

void CPlayerRobot::RunPreset(const PresetEquipment& preset) {
  if (!context_) return;
  SharedGameContext& c = *context_;
  for (int i = 0; i < preset.count; ++i) {
    const PresetStep& step = preset.steps[i];
    // Later (event builds): the entered flag decides the steps marked for it.
    auto item = std::make_unique<ItemRecord>();
    item->kind = step.kind;
    item->itemId = step.itemId;
    LoadPartEntry(c.characterData, step.kind, step.itemId, item.get());
    if (step.overwriteAt >= 0)
      item->part.SetU32(static_cast<std::size_t>(step.overwriteAt), static_cast<DWORD>(step.overwrite));
    if (step.intoBag) {
      IntoBag(item.release());
      continue;
    }
    const ItemPartEntry& part = item->part;
    const std::int32_t energy = part.I32(part_field::kEnergy);
    const std::int16_t picture = part.I16(part_field::kPictureId);
    switch (step.kind) {
      case kItemHead:
        c.headEnergyMax = c.headEnergy = energy;
        own_.headId = step.itemId, own_.headPicture = static_cast<WORD>(picture);
        break;
      case kItemBody:
        c.bodyEnergyMax = c.bodyEnergy = energy;
        own_.bodyId = step.itemId;
        if (preset.bodyPicture >= 0) own_.bodyPicture = static_cast<WORD>(preset.bodyPicture);
        break;
      case kItemArms:
        c.armsEnergyMax = c.armsEnergy = energy;
        own_.armsId = step.itemId, own_.armsPicture = static_cast<WORD>(picture);
        own_.armsExtra = part.U16(part_field::kSecondArmsPicture);
        break;
      case kItemLegs: {
        c.legsEnergyMax = c.legsEnergy = energy;
        own_.legId = step.itemId;
        pictures_.legs = picture;
        const BYTE speedClass = part.U8(part_field::kSpeedClass);
        if (speedClass < speedTable_.size()) maxSpeedX_ = maxSpeedY_ = speedTable_[speedClass];
        break;
      }
      case kItemBooster:
        c.boosterCapacity = part.I32(part_field::kBoosterValue) >> 1;
        c.boosterEnergy = c.boosterCapacity >> 1;
        own_.boosterId = step.itemId;
        pictures_.booster = picture;
        if (preset.boosterFactor) boosterFactor_ = part.U8(part_field::kAcceleration) / 100.0f;
        break;
      case kItemRightWeapon:
        c.selectedWeaponSlot = kWeaponSlotRight;
        own_.rightWeaponId = step.itemId, own_.rightWeaponPicture = picture;
        own_.weaponKind = part.U8(part_field::kFireKind);
        break;
      case kItemBag:
        own_.bagId = step.itemId;
        own_.beginner = static_cast<WORD>(picture);
        break;
      case kItemShield: own_.leftWeaponId = step.itemId, own_.leftWeaponPicture = picture; break;
      case kItemShoulderWeapon:
        own_.shoulderWeaponId = step.itemId;
        pictures_.shoulderWeapon = picture;
        break;
      default: continue;
    }
    ItemRecord*& slot = c.equippedParts[SlotOf(step.kind)];
    delete slot;
    slot = item.release();
  }
  // Later: the endings of the event builds.
  if (preset.ending == PresetEnding::kAbilities) SetAbilities();
}

}  // namespace robot
