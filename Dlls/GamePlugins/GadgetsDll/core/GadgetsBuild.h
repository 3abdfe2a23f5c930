// What each build of the special weapons supplies: its variant.
#pragma once

#include "GadgetsManager.h"

namespace gadgets {
// The build's variant, defined by the build's own source.
const GadgetsVariant& BuildVariant();
}  // namespace gadgets
