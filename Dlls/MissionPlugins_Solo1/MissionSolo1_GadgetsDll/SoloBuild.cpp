// The solo-mission build of the special weapons: nothing goes to the server,
// a Yark is only shown, a teleport lands at the mission's fixed place, a
// hidden robot shows nothing and beginners get no shield hits from here.
#include "GadgetsBuild.h"

namespace {

gadgets::GadgetsVariant Solo() {
  gadgets::GadgetsVariant v;
  v.repairs = false;
  v.teleportToGateway = false;
  v.teleportX = 3456;  // cell 108, 134
  v.teleportY = 4288;
  v.lastShadowFrame = 5;
  v.beginnerShieldHits = false;
  return v;
}

}  // namespace

const gadgets::GadgetsVariant& gadgets::BuildVariant() {
  static const GadgetsVariant variant = Solo();
  return variant;
}
