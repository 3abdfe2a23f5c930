// The base build of the weapons: the defaults.
#include "MunitionsBuild.h"

const munitions::MunitionsVariant& munitions::BuildVariant() { return BaseVariant(); }
