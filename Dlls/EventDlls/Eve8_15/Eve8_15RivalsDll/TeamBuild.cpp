// The August-15 team event's build of the other players: the team event's
// record of the family's core (RivalsVariant.h).
#include "RivalsBuild.h"

const rivals::RivalsVariant& rivals::BuildVariant() {
  static const RivalsVariant variant = TeamEventVariant();
  return variant;
}
