// The Velka record: the normal view with the best score of the map under the
// last-kill line, the event's one minimap (clipped at the map's own size), no
// ally file and a user list board without the ally page.
#include "HudVariant.h"

namespace hudview {

HudVariant VelkaEventVariant() {
  HudVariant v;
  v.topScoreLine = true;
  v.minimap = HudMinimap{".\\map\\Event815_Minimap", "Event_Minimap", 1, false};
  v.allyFile = false;
  v.userList = HudUserList::kNoTeamButton;
  DropKey(v, HudKeyAction::kTeamTab);
  return v;
}

}  // namespace hudview
