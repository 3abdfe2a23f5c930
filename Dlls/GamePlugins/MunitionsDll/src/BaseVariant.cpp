// The base build of the weapons.
#include "MunitionsVariant.h"

const munitions::MunitionsVariant& MunitionsBuildVariant() { return munitions::BaseVariant(); }
