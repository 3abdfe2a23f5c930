// The beginner record: the normal view with the beginner zone's one minimap
// (frame 1 of its sheet for the total map), a kill line that stays out of the
// last-kill line, and a user list board without the ally page.
#include "HudVariant.h"

namespace hudview {

HudVariant BeginnerVariant() {
  HudVariant v;
  v.minimap = HudMinimap{".\\map\\Beginner_map", "Beginner_map", 1, false};
  v.lastKillCopy = false;
  v.userList = HudUserList::kNoTeamButton;
  DropKey(v, HudKeyAction::kTeamTab);
  return v;
}

}  // namespace hudview
