// The private-combat event's build of the other players: everyone against
// everyone. No allies, every bomb hits, every tag in the enemy colour, the
// body type from the player's id; the points as received, a killer always
// gains, and the own kill is reported before the own points grow. The team
// points message and the defeat at the corner with half the points are the
// August-15 event's.
#include "RivalsBuild.h"

namespace {

rivals::RivalsVariant PrivateCombat() {
  rivals::RivalsVariant v;
  v.ids.teamPoints = 41;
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
  v.allyMarkAtEntry = true;
  v.bodyPictureRule = rivals::BodyPictureRule::kTeamFromParts;
  v.levelDigits = false;
  v.levelAfterScreenView = true;
  v.allyMarks = false;
  v.defeat = rivals::DefeatRule::kFreeRespawn;
  v.allies = rivals::AllyRule::kNobody;
  v.hover = rivals::HoverInfo::kNothing;
  v.bindsUserInfo = false;
  v.tags = rivals::TagStyle::kEnemy;
  v.gunFlameBehindFrom = 9;
  v.gunFlameBehindTo = 29;
  v.flameOnlyWhileBoosting = true;
  v.sharedGunFlameRow = true;
  return v;
}

}  // namespace

const rivals::RivalsVariant& rivals::BuildVariant() {
  static const RivalsVariant variant = PrivateCombat();
  return variant;
}
