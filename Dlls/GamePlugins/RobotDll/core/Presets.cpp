// The preset equipment of the event and solo builds, and the preset run.
#include <memory>

#include "LootDll/ItemBlock.h"
#include "PlayerRobot.h"
#include "tervalune/SharedGameContext.h"

namespace robot {

namespace {
// Puts fixed sets of parts on the robot. RunPreset walks a list's steps in order, fills a fresh
// record from the store's entry for each one, and hands it to Wear or IntoBag. PresetEnding then
// closes the run: it sums the abilities from the slots just filled, so it has to come after the
// last part. Depending on the ending, it also clears the item box, places the robot and sets the
// booster energy.
constexpr int kBoosterValueAt = static_cast<int>(part_field::kBoosterValue);
constexpr int kWeightAt = static_cast<int>(part_field::kWeight);
constexpr int kBagCapacityAt = static_cast<int>(part_field::kBagCapacity);

// An `at` of -1 means that the store's values stand; otherwise `value` replaces the field at that
// place.
constexpr PresetStep Step(BYTE kind, WORD itemId, int at = -1, std::int32_t value = 0, bool entered = false) {
  return PresetStep{kind, itemId, at, value, entered};
}

constexpr PresetStep IntoBag(BYTE kind, WORD itemId) {
  return PresetStep{.kind = kind, .itemId = itemId, .intoBag = true};
}

// The private-combat and Velka presets: the weapons and bag only while entered.
constexpr PresetEquipment EventPreset(PresetEnding ending) {
  // Before admission only the head, body, arms, legs and booster go on, five of the nine steps.
  // `count` is what RunPreset loops to, so it has to follow any change to the list.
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

// No step overwrites a field, so every value comes from the store. Body picture 0 is a real fixed
// id here; "unchanged" would be -1.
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

// The body picture must stay unchanged (-1), because the kAugust15 ending reads it as the team
// number that picks the starting place.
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
    .shoulderPicture = true,
    .at = PresetAt::kInitializeAfter,
    .ending = PresetEnding::kAbilities};

// A cell is 32 pixels wide, which gives (2272, 7456) for team 2 and (7968, 2048) for the others.
POINT TeamStart(int team) { return team == 2 ? POINT{71 * 32, 233 * 32} : POINT{249 * 32, 64 * 32}; }

// Does nothing without a context, the ending included. Steps skipped for want of admission do not
// stop the ending from running.
void CPlayerRobot::RunPreset(const PresetEquipment& preset) {
  if (!context_) return;
  SharedGameContext& c = *context_;
  // One rule serves all steps. The shoulder selection and the repaint stay off, so the selected
  // weapon is not changed by a preset and the box is repainted by the ending.
  const PartWriting writing{.legsAndBoosterPictures = true,
                            .shoulderPicture = preset.shoulderPicture,
                            .bagPicture = true,
                            .bodyPicture = preset.bodyPicture,
                            .boosterCapacity = true,
                            .boosterFactor = preset.boosterFactor};
  for (int i = 0; i < preset.count; ++i) {
    const PresetStep& step = preset.steps[i];
    // The weapons and the bag wait for the server's admission.
    if (step.onlyWhileEntered && entered_ == 0) continue;
    // Every record starts zero-filled: what the step does not write reads 0.
    auto item = std::make_unique<ItemRecord>();
    item->kind = step.kind;
    item->itemId = step.itemId;
    // The entry is loaded before the overwrite; the other way round the store's value would
    // replace the step's.
    LoadPartEntry(c.characterData, step.kind, step.itemId, item.get());
    if (step.overwriteAt >= 0)
      item->part.SetU32(static_cast<std::size_t>(step.overwriteAt), static_cast<DWORD>(step.overwrite));
    if (step.intoBag) {
      IntoBag(item.release());
      continue;
    }
    // The preset's own record: the store's entry gives both energies.
    const ItemPartEntry entry = item->part;
    // `entry` was copied after the overwrite, so the maximum and the current energy come from the
    // same data. The release gives the record to Wear.
    Wear(item.release(), entry, writing);
  }
  PresetEnding(preset);
}

// Relies on RunPreset having checked the context. The private-combat and Velka endings break out
// to the shared tail; the other two return by themselves.
void CPlayerRobot::PresetEnding(const PresetEquipment& preset) {
  SharedGameContext& c = *context_;
  ModuleState& m = Module();
  switch (preset.ending) {
    case PresetEnding::kAbilities: SetAbilities(); return;
    case PresetEnding::kPrivateCombat:
      // The chain is cut before the repaint, so that the box is drawn without the records behind
      // the first.
      if (itemBox_) itemBox_->next = nullptr;
      Call(links_.repaintItemBox);
      SetAbilities();
      Call(links_.bagWeight);
      break;
    case PresetEnding::kVelka:
      // Every slot of the box empties, the last three included.
      if (ItemRecord* box = Call(links_.itemBoxList))
        for (int i = 0; i < kItemBoxSlots; ++i) box[i].kind = 0;
      Call(links_.repaintItemBox);
      SetAbilities();
      Call(links_.bagWeight);
      break;
    case PresetEnding::kAugust15: {
      // The body picture holds the team here: 2 starts at one place, any other value at the other.
      const POINT start = TeamStart(own_.bodyPicture);
      own_.x = start.x, own_.y = start.y;
      // On the first preset after loading, the box keeps its chain and is not repainted; later
      // runs cut it.
      if (!m.firstPreset) {
        if (itemBox_) itemBox_->next = nullptr;
        Call(links_.repaintItemBox);
      }
      SetAbilities();
      // Set after SetAbilities, which would cut the energy to the capacity. The 1000 therefore
      // stands even above a smaller capacity until SetAbilities runs again.
      c.boosterEnergy = 1000;
      Call(links_.bagWeight);
      m.firstPreset = false;
      return;
    }
  }
  c.boosterEnergy = 1000;
  m.firstPreset = false;
}

}  // namespace robot
