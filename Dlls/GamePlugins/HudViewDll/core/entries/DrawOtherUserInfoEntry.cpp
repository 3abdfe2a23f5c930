// The information board over the radar: the entry of the builds that have
// it (the normal, beginner and Velka event builds).
#include <type_traits>

#include "HudBuild.h"

PLUGIN_EXPORT void ScrDllDrawOtherUserInfo(UserRecord* record) {
  if (hudview::g_view) hudview::g_view->DrawOtherUserInfo(record);
}
static_assert(std::is_same_v<decltype(&ScrDllDrawOtherUserInfo), ScrDllDrawOtherUserInfoFn>);
