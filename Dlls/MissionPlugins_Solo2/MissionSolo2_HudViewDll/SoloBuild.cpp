// The solo mission 2 screen view: the solo record as it is; the entries
// every build exports and no others.
#include "HudBuild.h"

const hudview::HudVariant& HudBuildVariant() {
  static const hudview::HudVariant variant = hudview::SoloMissionVariant();
  return variant;
}
