// The match build of the other players, loaded by both match hosts. The
// messages travel under the match's ids, an entering opponent carries no
// head part and no beginner flag, the hovered opponent gets no information
// panel, and any defeat ends the match for this client: the component asks
// the game host to leave the field. No search by name and no body picture
// entry for other players.
#include "RivalsBuild.h"

namespace {

rivals::RivalsVariant Match() {
  rivals::RivalsVariant v;
  v.ids = {.enter = kMsgUserEnter,
           .action = 0x35,
           .leave = 0x3D,
           .defeat = 0x3A,
           .partChange = 0x39,
           .teamPoints = 0};
  // After the name: id, body, right, left, S, S1, S2, points, attack,
  // defence, then one byte the client does not read.
  v.entry = {.headId = -1,
             .bodyId = 4,
             .rightWeaponId = 6,
             .leftWeaponId = 8,
             .statS = 10,
             .statS1 = 14,
             .statS2 = 18,
             .points = 22,
             .attack = 26,
             .defence = 30,
             .beginner = -1};
  v.bodyIdAbove5 = 0;
  v.defeat = rivals::DefeatRule::kLeaveFieldAlways;
  v.hover = rivals::HoverInfo::kNothing;
  // The match screen view has no information panel.
  v.bindsUserInfo = false;
  v.bindsZoneMove = true;
  return v;
}

}  // namespace

const rivals::RivalsVariant& rivals::BuildVariant() {
  static const RivalsVariant variant = Match();
  return variant;
}
