// Hits on the own robot, its abilities and its level.
#include <algorithm>
#include <cstdlib>

#include "Directions.h"
#include "LootDll/ItemBlock.h"
#include "PlayerRobot.h"
#include "common/CommonUtil.h"
#include "common/Directions.h"
#include "common/Saturating.h"
#include "gamehost/SpriteRecord.h"
#include "tervalune/SharedGameContext.h"

namespace robot {

namespace {

// Works out what a hit does to the own robot and what its equipment is worth. The hit checks first
// ask CanBeHit, then pass the attack through Damage, Knockback and AfterHit in that order; a
// damage cell skips the push. Damage lowers the shared energies in the context and calls
// SetAbilities, so the next hit meets the new defence. AfterHit looks at the body energy that
// Damage left and reports the defeat. CheckSwordCrashOtherUser works the other way round and finds
// a target near the own robot.
constexpr int kSoundHit = 406;
constexpr int kMaxShake = 10;

struct LevelRow {
  std::int32_t above, attack, defence;
};
// Row n - 1 belongs to level n, and the rows must rise, since Level searches from the top. `above`
// is exclusive: 100 points are still level 1, 101 are level 2. The bonuses are totals for the
// level, not added up over the rows.
constexpr LevelRow kLevelTable[10] = {
    {1, 0, 0},      {100, 0, 10},    {400, 10, 14},   {1000, 20, 20},  {2000, 20, 30},
    {5000, 30, 30}, {10000, 40, 35}, {20000, 50, 40}, {40000, 60, 50}, {100000, 100, 60},
};

// The shake byte is signed: a larger amount would turn into a calm or a negative one.
constexpr std::int32_t kShakeByteMax = 127;

// The item must not be null; callers test the slot first.
std::int32_t PartEnergy(const ItemRecord* item) { return item->part.I32(part_field::kEnergy); }

}  // namespace

// Adds the level's bonuses to what the caller has already summed. A negative score gives a
// negative level but the same bonuses: -500 passes the row above 400, returns -3 and adds 10
// attack and 14 defence. The magnitude is taken in 64 bits because the lowest 32-bit value has no
// positive counterpart.
std::int8_t CPlayerRobot::Level(std::int32_t score, std::int32_t* attack, std::int32_t* defence) {
  const long long magnitude = std::llabs(static_cast<long long>(score));
  for (int level = 10; level >= 1; --level) {
    const LevelRow& row = kLevelTable[level - 1];
    if (row.above < magnitude) {
      *attack += row.attack;
      *defence += row.defence;
      return static_cast<std::int8_t>(score < 0 ? -level : level);
    }
  }
  return 0;
}

std::int8_t CPlayerRobot::LevelOf(std::int32_t score) {
  std::int32_t attack = 0, defence = 0;
  return Level(score, &attack, &defence);
}

// Rebuilds attack, defence and booster capacity from the slots, so it has to run after any change
// to the equipment, the selected weapon or the points.
void CPlayerRobot::SetAbilities() {
  if (!context_) return;
  SharedGameContext& c = *context_;
  ItemRecord* const* parts = c.equippedParts;
  std::int32_t attack = 0, defence = 0;
  auto add = [&](int slot) {
    const ItemRecord* item = parts[slot];
    // A part whose own record has no energy left adds nothing, though it stays in its slot.
    if (!item || PartEnergy(item) <= 0) return;
    attack += item->part.U16(part_field::kAttack);
    defence += item->part.U16(part_field::kDefence);
  };
  for (int slot : {kSlotHead, kSlotBody, kSlotArms, kSlotLeftWeapon, kSlotLegs, kSlotBooster, kSlotBag})
    add(slot);
  // Of the right and the shoulder weapon only the selected one counts, while the left slot's
  // shield always does.
  if (c.selectedWeaponSlot == kWeaponSlotRight) add(kSlotRightWeapon);
  if (c.selectedWeaponSlot == kWeaponSlotShoulder) add(kSlotShoulderWeapon);

  if (const ItemRecord* body = parts[kSlotBody]) {
    // The server's values may be anything: summed in 64 bits, the capacity
    // stops at the ends of its range.
    std::int64_t capacity = body->part.I32(part_field::kBoosterValue);
    // Each worn part draws on the body's value, selected or not and whatever its energy: a body of
    // 2000 with parts totalling 600 leaves 1400.
    for (int slot : {kSlotHead, kSlotArms, kSlotLegs, kSlotBooster, kSlotBag, kSlotRightWeapon,
                     kSlotLeftWeapon, kSlotShoulderWeapon}) {
      if (parts[slot]) capacity -= parts[slot]->part.I32(part_field::kBoosterValue);
    }
    c.boosterCapacity = common::ClampToI32(capacity);
    // The two settings differ in whether the refill comes before or after the cut. An energy of -5
    // is cut to 0 and stays there under kFilledThenCut, but is then refilled under kCutThenFilled.
    const EmptyBooster empty = variant_.booster.empty;
    if (empty == EmptyBooster::kFilledThenCut && c.boosterEnergy == 0) c.boosterEnergy = c.boosterCapacity;
    c.boosterEnergy = std::max(0, std::min(c.boosterEnergy, c.boosterCapacity));
    if (empty == EmptyBooster::kCutThenFilled && c.boosterEnergy == 0) c.boosterEnergy = c.boosterCapacity;
  } else {
    c.boosterCapacity = c.boosterEnergy = 0;
  }
  if (variant_.combat.levels) own_.level = Level(own_.points, &attack, &defence);
  c.attackAbility = attack;
  c.defenceAbility = defence;
}

// Refreshes the shared energies from the worn parts: the maximum from the store's entry, the
// current value from the part's record. An empty slot leaves its pair as it was.
void CPlayerRobot::CalculateEnergy() {
  if (!context_) return;
  SharedGameContext& c = *context_;
  struct PartEnergies {
    int slot;
    BYTE kind;
    std::int32_t* maximum;
    std::int32_t* current;
  };
  const PartEnergies parts[] = {{kSlotHead, kItemHead, &c.headEnergyMax, &c.headEnergy},
                                {kSlotBody, kItemBody, &c.bodyEnergyMax, &c.bodyEnergy},
                                {kSlotArms, kItemArms, &c.armsEnergyMax, &c.armsEnergy},
                                {kSlotLegs, kItemLegs, &c.legsEnergyMax, &c.legsEnergy}};
  for (const PartEnergies& p : parts) {
    const ItemRecord* item = c.equippedParts[p.slot];
    if (!item) continue;
    // The entry goes into a scratch record, so the worn part's current energy is not overwritten.
    ItemRecord table{};
    table.kind = p.kind;
    LoadPartEntry(c.characterData, p.kind, item->itemId, &table);
    *p.maximum = table.part.I32(part_field::kEnergy);
    *p.current = PartEnergy(item);
  }
}

// A robot takes hits only while alive with its body on, and not once the
// player has chosen to quit.
bool CPlayerRobot::CanBeHit() const {
  return context_ && Admitted() && context_->bodyEnergy >= 0 && context_->equippedParts[kSlotBody] &&
         !context_->quitRequested;
}

// Returns the full damage before the shield and the parts share it, which is what callers scale
// into shake and push. For example, attack 200 against defence 40 gives 180. A shield halves that
// to 90 and loses 270 itself; head, arms and legs take 22 each and the body the remaining 24. The
// context must be set.
std::int32_t CPlayerRobot::Damage(std::int32_t attack) {
  if (OnNoFireCell()) return 0;
  SharedGameContext& c = *context_;
  // Attack values and energies come from the server: the rule runs in 64
  // bits, and the damage stops at 2^31 - 1.
  std::int64_t raw = std::int64_t{attack} - (c.defenceAbility >> 1);
  // The special weapon takes precedence, so the beginner shield's cut to 15 percent is not added
  // to it. With p = 30, 180 becomes 126.
  if (own_.specialWeapon) {
    const GadgetEntry* shield = c.gadgets.GetEntry(0);
    const std::int64_t p = shield && shield->params ? shield->params->U16(gadget_field::kValue8) : 0;
    raw = (100 - p) * raw / 100;
  } else if (variant_.combat.beginnerShield && own_.beginner == kBeginnerShieldActive) {
    raw = raw * 15 / 100;
  }
  // A hit costs at least 5, even when the defence outweighs the attack.
  const std::int32_t d = common::ClampToI32(std::max<std::int64_t>(raw, 5));

  std::int32_t carried = d;
  // The reference is to the slot itself, so clearing it takes the shield off. A shield that breaks
  // still halves this hit, and one left with exactly 0 stays on.
  if (ItemRecord*& shield = c.equippedParts[kSlotLeftWeapon]) {
    const std::int64_t energy = PartEnergy(shield) - std::int64_t{d >> 1} * 3;
    carried = d >> 1;
    if (energy < 0) {
      delete shield;
      shield = nullptr;
      own_.leftWeaponId = 0xFFFF;
      SendItemUsed(kItemShield, 0);  // the broken shield is reported, not left unsaid
    } else {
      shield->part.SetU32(part_field::kEnergy, static_cast<DWORD>(energy));
    }
  }
  // The shares come off the shared energies; the parts' own records keep
  // theirs, and with them their share of the abilities.
  const std::int32_t q = carried / 4;
  // A part that cannot pay its share drops to 0 and absorbs nothing, so the whole share stays in
  // `carried` for the body. In the example above, arms with 10 left would raise the body's loss
  // from 24 to 46.
  for (std::int32_t* energy : {&c.headEnergy, &c.armsEnergy, &c.legsEnergy}) {
    const std::int64_t left = std::int64_t{*energy} - q;
    if (left < 0) {
      *energy = 0;
      Call(links_.partExpire);
    } else {
      *energy = static_cast<std::int32_t>(left);
      carried -= q;
    }
  }
  // Stopping at exactly 0 matters, because AfterHit tests for that value.
  c.bodyEnergy = std::max(0, c.bodyEnergy - carried);
  SendItemUsed(kItemHead, c.headEnergy);
  SendItemUsed(kItemBody, c.bodyEnergy);
  SendItemUsed(kItemArms, c.armsEnergy);
  SendItemUsed(kItemLegs, c.legsEnergy);
  // The slot is read again, since the shield may have been broken and reported above.
  if (const ItemRecord* shield = c.equippedParts[kSlotLeftWeapon])
    SendItemUsed(kItemShield, PartEnergy(shield));
  SetAbilities();
  Call(links_.repaintItemBox);
  return d;
}

double CPlayerRobot::PushFactor() const {
  return variant_.booster.fixedFactor > 0 ? variant_.booster.fixedFactor : boosterFactor_;
}

// The push is added to the current velocity: with a push factor of 1 and k = 100, it is 1.5 times
// the direction's components.
void CPlayerRobot::Knockback(int direction, std::int32_t k) {
  const double f = 0.015 * PushFactor();
  velocityX_ -= f * DirectionX(direction) * k;
  velocityY_ -= f * DirectionY(direction) * k;
}

void CPlayerRobot::AfterHit(std::int32_t k, bool sound, bool capped) {
  Call(links_.setShake, static_cast<std::int8_t>(std::clamp(k, 0, capped ? kMaxShake : kShakeByteMax)));
  if (sound) PlaySound(kSoundHit);
  // The marker replaces the 0 before the report is sent, so a later call does not find 0 again and
  // report the same defeat twice.
  if (context_->bodyEnergy == 0) {
    context_->bodyEnergy = kBodyDestroyedReported;
    SendDefeat();
  }
}

// A damage cell of the matches: no knockback, no flash, no attacker.
void CPlayerRobot::DamageCell() {
  if (!context_ || context_->bodyEnergy < 0) return;
  const CombatRule& rule = variant_.combat;
  AfterHit(Damage(rule.damageCellAttack) >> rule.damageCellShakeShift, true, rule.damageCellShakeCapped);
}

void CPlayerRobot::CheckBombCrash(ProjectileRecord* projectile) {
  if (!projectile || !CanBeHit()) return;
  if (Call(links_.allyCheck, projectile->ownerId, own_.id)) return;
  // A shot without a sprite has no extent and is tested as a zero-size rectangle at its place.
  const int width = projectile->sprite ? projectile->sprite->GetWidth() : 0;
  const int height = projectile->sprite ? projectile->sprite->GetHeight() : 0;
  const RECT shot{projectile->x, projectile->y, projectile->x + width, projectile->y + height};
  const RECT self{own_.x, own_.y, own_.x + kSize, own_.y + kSize};
  if (!CCommonUtil::RectsOverlap(shot, self)) return;
  projectile->hit = 1;
  Call(links_.defeatUser, &own_);
  Module().hitFlash = variant_.combat.projectileFlash;
  context_->lastAttackerId = projectile->ownerId;
  const std::int32_t k = Damage(projectile->damage) / variant_.combat.projectileDivisor;
  Knockback(projectile->direction, k);
  AfterHit(k, true);
}

// Tests neither distance nor alliance, so the caller decides whom the blast reaches. The direction
// runs from the blast to the robot, and damage 640 gives k = 10.
void CPlayerRobot::CheckBombCrashNuclear(std::uint32_t attacker, std::int32_t attack, std::int32_t blastX,
                                         std::int32_t blastY) {
  if (!variant_.combat.blastHits || !CanBeHit()) return;
  // The blast's place comes from the server: the difference is taken in doubles.
  const int direction =
      common::DirectionOf(static_cast<double>(own_.x) - blastX, static_cast<double>(own_.y) - blastY);
  Call(links_.defeatUser, &own_);
  Module().hitFlash = 10;
  context_->lastAttackerId = attacker;
  const std::int32_t k = Damage(attack) >> 6;
  Knockback(direction, k);
  AfterHit(k, true);
}

// Returns 1 only when the blow landed. The sword reaches out only at turn frames 0 and 10: 24
// pixels past the right edge of the attacker's 96-pixel box, or 30 past its left edge.
BYTE CPlayerRobot::CheckSwordCrash(UserRecord* attacker) {
  if (!variant_.combat.swordHits || !attacker || !attacker->swordAttack || !CanBeHit()) return 0;
  if (Call(links_.allyCheck, attacker->id, own_.id)) return 0;
  RECT sword{};
  if (attacker->turnFrame == 0) {
    sword = {attacker->x + 48, attacker->y, attacker->x + 120, attacker->y + kSize};
  } else if (attacker->turnFrame == 10) {
    sword = {attacker->x - 30, attacker->y, attacker->x + 48, attacker->y + kSize};
  } else {
    return 0;
  }
  const RECT self{own_.x, own_.y, own_.x + kSize, own_.y + kSize};
  if (!CCommonUtil::RectsOverlap(sword, self)) return 0;
  const ProjectileRecord& blow = *attacker->swordAttack;
  Module().hitFlash = 10;
  context_->lastAttackerId = blow.ownerId;
  Call(links_.defeatUser, &own_);
  const std::int32_t k = Damage(blow.damage) / variant_.combat.swordDivisor;
  Knockback(blow.direction, k);
  AfterHit(k, false);
  return 1;
}

// Returns the first non-allied player or monster in the cells the sword covers, or 0 if there is
// none. The upper row is searched first.
std::uint32_t CPlayerRobot::CheckSwordCrashOtherUser() {
  int columns[3];
  // Column offsets count from the robot's left cell. The robot is three cells wide, so each side
  // covers two of its own columns and one beyond.
  if (own_.turnFrame == 10) {
    columns[0] = -1, columns[1] = 0, columns[2] = 1;
  } else if (own_.turnFrame == 0) {
    columns[0] = 1, columns[1] = 2, columns[2] = 3;
  } else {
    return 0;
  }
  const int cx = own_.x >> 5, cy = own_.y >> 5;
  for (int row = 0; row < 2; ++row) {
    for (int dx : columns) {
      // Cells outside the map give null and count as empty.
      const MapCellState* state = StateAt(cx + dx, cy + row);
      for (const MapCellNode* n = state ? state->first : nullptr; n; n = n->next) {
        const std::uint32_t id = n->objectId;
        const bool player = id <= kFirstNonPlayerId && id != own_.id && !Call(links_.allyCheck, own_.id, id);
        const bool monster = id >= kFirstMonsterId && id <= kLastMonsterId;
        if (player || monster) return id;
      }
    }
  }
  return 0;
}

}  // namespace robot
