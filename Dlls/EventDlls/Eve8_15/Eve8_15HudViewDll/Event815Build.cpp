// The screen view of the August-15 event: the August-15 record and the
// entries every build exports and no others.
#include "HudBuild.h"

const hudview::HudVariant& HudBuildVariant() {
  static const hudview::HudVariant variant = hudview::Event815Variant();
  return variant;
}
