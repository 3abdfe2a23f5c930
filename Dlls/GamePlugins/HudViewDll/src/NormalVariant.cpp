// The normal build of the screen view.
#include "HudVariant.h"

const hudview::HudVariant& HudBuildVariant() { return hudview::NormalVariant(); }
