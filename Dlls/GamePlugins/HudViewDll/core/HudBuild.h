// What a build's own source gives the screen view's entries: its variant
// record; and the one view, for the entries only some builds export.
#pragma once

#include <memory>

#include "CHudView.h"

namespace hudview {
extern std::unique_ptr<CHudView> g_view;
}  // namespace hudview

// Each build defines the variant it runs with.
const hudview::HudVariant& HudBuildVariant();
