// The normal build of the special weapons.
#include "GadgetsVariant.h"

const gadgets::GadgetsVariant& GadgetsBuildVariant() { return gadgets::NormalVariant(); }
