// The solo-mission build of the other players: no points, levels, ally marks
// or beginners; plain name tags and the hovered robot's values written here;
// the own sword's hits on monsters go through the monster manager's
// projectile test. No search by name and no body picture entries.
#include "RivalsBuild.h"

namespace {

rivals::RivalsVariant Solo() {
  rivals::RivalsVariant v;
  // After the name: id, head, body, right, left, S, S1, S2, attack, defence.
  v.entry = {.headId = 4,
             .bodyId = 6,
             .rightWeaponId = 8,
             .leftWeaponId = 10,
             .statS = 12,
             .statS1 = 16,
             .statS2 = 20,
             .points = -1,
             .attack = 24,
             .defence = 28,
             .beginner = -1};
  v.bodyIdAbove5 = -1;
  v.bodyPictureBeforeListing = true;
  v.levels = false;
  v.allyMarks = false;
  v.beginnerShields = false;
  v.defeat = rivals::DefeatRule::kVictimOnly;
  v.hover = rivals::HoverInfo::kOwnLines;
  v.tags = rivals::TagStyle::kPlainName;
  v.monsterSwordHit = rivals::MonsterSwordHit::kProjectileTest;
  // The solo robots have no level entries; the solo screen view no panel.
  v.bindsLevelEntries = false;
  v.bindsUserInfo = false;
  v.gunFlameBehindFrom = 9;
  v.gunFlameBehindTo = 29;
  v.flameOnlyWhileBoosting = true;
  v.bareFlameSwapped = true;
  return v;
}

}  // namespace

const rivals::RivalsVariant& rivals::BuildVariant() {
  static const RivalsVariant variant = Solo();
  return variant;
}
