// The screen view of both match modes: the match record; the entries every
// build exports and no others.
#include "HudBuild.h"

const hudview::HudVariant& HudBuildVariant() {
  static const hudview::HudVariant variant = hudview::MatchStandardVariant();
  return variant;
}
