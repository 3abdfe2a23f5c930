// The solo mission 1 screen view: the solo record with its own minimap and
// the Space key that shows or hides the gateway arrow.
#include "HudBuild.h"

namespace {

hudview::HudVariant Mission1() {
  hudview::HudVariant v = hudview::SoloMissionVariant();
  v.minimap.sheet = ".\\map\\MS_01_Minimap";
  v.minimap.animation = "MS_01_Minimap";
  v.keys[static_cast<std::size_t>(v.keyCount++)] =
      hudview::HudKey{32, 32, hudview::HudKeyAction::kGatewayArrow};
  return v;
}

}  // namespace

const hudview::HudVariant& HudBuildVariant() {
  static const hudview::HudVariant variant = Mission1();
  return variant;
}
