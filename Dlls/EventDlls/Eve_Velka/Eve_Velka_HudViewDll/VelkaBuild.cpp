// The screen view of the Velka event: the Velka record and the 22 entries of
// the normal build.
#include "HudBuild.h"

const hudview::HudVariant& HudBuildVariant() {
  static const hudview::HudVariant variant = hudview::VelkaEventVariant();
  return variant;
}
