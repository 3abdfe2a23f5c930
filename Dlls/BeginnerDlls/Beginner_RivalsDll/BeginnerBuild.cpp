// The beginner-zone build of the other players: nobody can harm another
// player. Every player is an ally, players' bombs pass through robots and the
// own sword leaves players alone while it still hits monsters. A body part id
// above 5 is kept, and the gun flame sits behind the robot for fewer
// directions. Same entries as the normal build.
#include "RivalsBuild.h"

namespace {

rivals::RivalsVariant Beginner() {
  rivals::RivalsVariant v;
  v.bodyIdAbove5 = -1;
  v.allies = rivals::AllyRule::kEveryone;
  v.swordHitsPlayers = false;
  v.gunFlameBehindFrom = 9;
  v.gunFlameBehindTo = 29;
  return v;
}

}  // namespace

const rivals::RivalsVariant& rivals::BuildVariant() {
  static const RivalsVariant variant = Beginner();
  return variant;
}
