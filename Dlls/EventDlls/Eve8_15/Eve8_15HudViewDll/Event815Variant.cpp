// The August-15 record: the private-combat view with the two sides shown,
// every player on the radar in his side's colour and the arrival tab coloured
// by side before the normal tabs.
#include "HudVariant.h"

namespace hudview {

HudVariant Event815Variant() {
  HudVariant v = PrivateCombatVariant();
  v.userList = HudUserList::kEventTabs;
  v.radarDots = HudRadarDots::kAllByAlly;
  return v;
}

}  // namespace hudview
