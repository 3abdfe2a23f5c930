// The normal build of the screen view: the default variant, and the
// information board over the radar that only the full builds export.
#include <type_traits>

#include "HudBuild.h"

const hudview::HudVariant& HudBuildVariant() { return hudview::NormalVariant(); }

PLUGIN_EXPORT void ScrDllDrawOtherUserInfo(UserRecord* record) {
  if (hudview::g_view) hudview::g_view->DrawOtherUserInfo(record);
}
static_assert(std::is_same_v<decltype(&ScrDllDrawOtherUserInfo), ScrDllDrawOtherUserInfoFn>);
