// Sword-fire waves: queued with the stroke, launched when the attacker's
// swing reaches its hit frame (or ends), then flown like a shot.
#include <cstring>

#include "WeaponManager.h"
#include "common/PartRecords.h"
#include "platform/system.h"

namespace munitions {

namespace {
// A queued wave is held while its attacker's swordFrame is below this, -1 excepted.
constexpr std::int32_t kSwingHitFrame = 7;
constexpr BYTE kShotState = kProjectileShot;
}  // namespace

void CWeaponManager::QueueSwordAttack(UserRecord* attacker, const BYTE (&weaponData)[64],
                                      std::uint16_t partId) {
  // The braces zero the node, so next is null and the new node can end the list.
  auto* node = new SwordAttackNode{};
  node->attacker = attacker;
  std::memcpy(node->weaponData, weaponData, sizeof node->weaponData);
  node->partId = partId;
  // swordAttacks_ is a head node held by value, so an empty list needs no case of its own. Adding
  // at the tail keeps waves in the order they were queued.
  SwordAttackNode* tail = &swordAttacks_;
  while (tail->next) tail = tail->next;
  tail->next = node;
}

// prev stays put after a removal, because its new next still has to be examined; it moves on past
// a node that keeps waiting.
void CWeaponManager::RunSwordAttacks() {
  for (SwordAttackNode* prev = &swordAttacks_; prev->next;) {
    SwordAttackNode* node = prev->next;
    const std::int32_t frame = node->attacker->swordFrame;
    // Frame 6 waits and frame 7 launches. -1 launches too, so a swing that ended before frame 7
    // was seen still throws its wave.
    if (frame < kSwingHitFrame && frame != -1) {
      prev = node;
      continue;
    }
    // The launch reads the weapon bytes stored inside the node, so it has to come before the
    // delete.
    LaunchSwordFire(node->attacker, node->weaponData, node->partId);
    prev->next = node->next;
    delete node;
  }
}

void CWeaponManager::LaunchSwordFire(UserRecord* attacker, const BYTE (&weaponData)[64],
                                     std::uint16_t partId) {
  const BYTE speed = weaponData[part_field::kSpeedIndex];
  // A speed index outside speedTable_ produces no projectile; RunSwordAttacks still removes the
  // queued node.
  if (!SpeedKnown(speed)) return;
  auto* p = new ProjectileRecord{};
  p->damage = common::LoadU16(weaponData + part_field::kAttack);
  p->speedIndex = speed;
  // The range byte counts units of 100 ms, so 12 becomes 1200.
  p->rangeMs = weaponData[part_field::kRange] * 100u;
  p->patternGroup = weaponData[part_field::kBurstSize];
  p->ownerId = attacker->id;
  p->startTick = plat::GetTickCount();
  p->type = partId;
  p->state = kShotState;
  p->kind = weaponData[part_field::kFireKind];
  Append(p);
  const bool left = attacker->turnFrame > 5;
  p->direction = left ? 18 : 0;
  p->sprite = left ? swordFireLeft_.data() : swordFireRight_.data();
  p->startX = p->x = attacker->x + (left ? -3 : 58);
  p->startY = p->y = attacker->y + 38;
  // Cells are 32 map units wide. An attacker at x = 100 with turnFrame 5 or less starts the wave
  // at 158, which is cell 4.
  p->cellX = p->startX >> 5;
  p->cellY = p->startY >> 5;
}

// Frees waiting waves without launching them and without touching their attackers, whose records
// may already be gone.
void CWeaponManager::DropSwordAttacks() {
  for (SwordAttackNode* node = swordAttacks_.next; node;) {
    SwordAttackNode* next = node->next;
    delete node;
    node = next;
  }
  swordAttacks_.next = nullptr;
}

}  // namespace munitions
