// The screen view of the beginner zone: the beginner record and the 22
// entries of the normal build.
#include "HudBuild.h"

const hudview::HudVariant& HudBuildVariant() {
  static const hudview::HudVariant variant = hudview::BeginnerVariant();
  return variant;
}
