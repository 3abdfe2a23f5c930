// The private-combat event's build of the other players: the August-15
// team event's, but everyone against everyone. No allies, every bomb hits,
// every tag in the enemy colour, no level digits or ally marks; the body
// type from the player's id and the weapons from the entry; the points as
// received, a killer always gains, and the own kill is reported before the
// own points grow.
#include "RivalsBuild.h"

namespace {

rivals::RivalsVariant PrivateCombat() {
  rivals::RivalsVariant v = rivals::TeamEventVariant();
  // After the name: id, points, attack, defence, right and left weapon.
  v.entry = {.headId = -1,
             .bodyId = -1,
             .rightWeaponId = 16,
             .leftWeaponId = 18,
             .statS = -1,
             .statS1 = -1,
             .statS2 = -1,
             .points = 4,
             .attack = 8,
             .defence = 12,
             .beginner = -1};
  v.entryBody = rivals::EntryBody::kIdModulo5;
  v.entryWeapons = rivals::EntryWeapons::kMessage;
  v.levelDigits = false;
  v.allyMarks = false;
  v.defeat = rivals::DefeatRule::kFreeRespawn;
  v.allies = rivals::AllyRule::kNobody;
  v.hover = rivals::HoverInfo::kNothing;
  v.tags = rivals::TagStyle::kEnemy;
  return v;
}

}  // namespace

const rivals::RivalsVariant& rivals::BuildVariant() {
  static const RivalsVariant variant = PrivateCombat();
  return variant;
}
