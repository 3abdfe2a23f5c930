// The Velka event's build of the other players. Every tag shows the event
// score (statS), which the host clears when the event starts; a defeated
// player stays listed and comes back at the map's corner; the body type
// follows the player's id; no levels and no ally marks.
#include "RivalsBuild.h"

namespace {

rivals::RivalsVariant Velka() {
  rivals::RivalsVariant v;
  // After the name: id, event score, attack, defence, right and left weapon.
  v.entry = {.headId = -1,
             .bodyId = -1,
             .rightWeaponId = 16,
             .leftWeaponId = 18,
             .statS = 4,
             .statS1 = -1,
             .statS2 = -1,
             .points = -1,
             .attack = 8,
             .defence = 12,
             .beginner = -1};
  v.entryBody = rivals::EntryBody::kIdModulo5;
  v.levels = false;
  v.allyMarks = false;
  v.defeat = rivals::DefeatRule::kRespawnAtCorner;
  v.tags = rivals::TagStyle::kEventScore;
  return v;
}

}  // namespace

const rivals::RivalsVariant& rivals::BuildVariant() {
  static const RivalsVariant variant = Velka();
  return variant;
}
