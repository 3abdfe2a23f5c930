// The screen view of the private-combat event: its record and the entries
// every build exports, without the radar's explain board.
#include "HudBuild.h"

const hudview::HudVariant& HudBuildVariant() {
  static const hudview::HudVariant variant = hudview::PrivateCombatVariant();
  return variant;
}
