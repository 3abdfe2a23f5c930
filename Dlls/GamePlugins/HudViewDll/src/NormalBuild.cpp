// The normal build of the screen view: the default variant.
#include "HudBuild.h"

const hudview::HudVariant& HudBuildVariant() { return hudview::NormalVariant(); }
