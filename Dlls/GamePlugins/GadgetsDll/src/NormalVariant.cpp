// The normal build of the special weapons: the defaults.
#include "GadgetsBuild.h"

const gadgets::GadgetsVariant& gadgets::BuildVariant() { return NormalVariant(); }
