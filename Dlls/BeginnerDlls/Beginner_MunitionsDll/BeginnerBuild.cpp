// The beginner zone's build of the weapons: the base build, whose beam shots
// leave from the beam muzzles and whose item-5 bomb flies at the speed the
// frame carries.
#include "MunitionsBuild.h"

namespace {

munitions::MunitionsVariant Beginner() {
  munitions::MunitionsVariant v;
  v.beamMuzzle = true;
  v.item5PayloadSpeed = true;
  return v;
}

}  // namespace

const munitions::MunitionsVariant& munitions::BuildVariant() {
  static const MunitionsVariant variant = Beginner();
  return variant;
}
