// The solo-mission build of the weapons: the compact form, whose monster
// missiles start at the mouth, whose missile hold lasts while the own body
// lives, and whose projectiles hit one monster at most.
#include "MunitionsBuild.h"

namespace {

munitions::MunitionsVariant Solo() {
  munitions::MunitionsVariant v = munitions::CompactVariant();
  v.missileFromMouth = true;
  v.holdWhileOwnBodyLives = true;
  v.oneMonsterPerProjectile = true;
  return v;
}

}  // namespace

const munitions::MunitionsVariant& munitions::BuildVariant() {
  static const MunitionsVariant variant = Solo();
  return variant;
}
