// What each build of the weapons supplies: its variant.
#pragma once

#include "WeaponManager.h"

namespace munitions {
// The build's variant, defined by the build's own source.
const MunitionsVariant& BuildVariant();
}  // namespace munitions
