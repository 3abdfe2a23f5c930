// The entries every build of the screen view exports: each forwards to the
// one view. A build's own source defines its variant; the entries only some
// builds have lie in entries/, and each build names those it exports.
#include <type_traits>

#include "CHudView.h"
#include "HudBuild.h"
#include "common/ErrorLog.h"

namespace hudview {
// Owns the single view behind the plugin's exported C-style entries. ScrDllInitialize creates it
// and ScrDllDestroy ends it; in between, the host's calls for input, drawing, frames, users and
// map data are passed on to it. While no view exists, those entries do nothing or return 0, so a
// call before initialization or after destruction has no effect. The assertions at the end tie
// each entry to its declared function type.
std::unique_ptr<CHudView> g_view;
}  // namespace hudview

using hudview::g_view;

// A second call without a destroy in between reports the build's error text and then replaces the
// old view. Destroy runs before the pointer is reset, and the new view is stored in g_view before
// its Initialize runs, so code that reaches the view through g_view already finds it.
PLUGIN_EXPORT void ScrDllInitialize(SharedGameContext* context, HWND mainWindow, HINSTANCE hostModule) {
  const hudview::HudVariant& variant = HudBuildVariant();
  if (g_view) {
    CErrorLog::ShowError(variant.texts.reinitializeError);
    // The old view is destroyed rather than left alive: its edit controls and
    // excluded present rectangle must not outlive it.
    g_view->Destroy();
    g_view.reset();
  }
  g_view = std::make_unique<hudview::CHudView>(variant);
  g_view->Initialize(context, mainWindow, hostModule);
}
PLUGIN_EXPORT void ScrDllInitializeAfter() {
  if (g_view) g_view->InitializeAfter();
}
// Destroy does its work while g_view still points to the view; the reset then frees it. A second
// call finds no view and does nothing.
PLUGIN_EXPORT void ScrDllDestroy() {
  if (g_view) g_view->Destroy();
  g_view.reset();
}
PLUGIN_EXPORT void ScrDllSCProtocol(const BYTE* frame) {
  if (g_view) g_view->SCProtocol(frame);
}
// Deliberately empty: the entry accepts the call and ignores both arguments.
PLUGIN_EXPORT void ScrDllSetOtherUserInfoView(int, int) {}
PLUGIN_EXPORT void ScrDllDraw() {
  if (g_view) g_view->Draw();
}
// For the four mouse entries, 0 is the answer when there is no view; otherwise the view's own
// result is returned unchanged.
PLUGIN_EXPORT std::int32_t ScrDllLButtonDown() { return g_view ? g_view->LButtonDown() : 0; }
PLUGIN_EXPORT std::int32_t ScrDllLButtonUp() { return g_view ? g_view->LButtonUp() : 0; }
PLUGIN_EXPORT std::int32_t ScrDllRButtonDown() { return g_view ? g_view->RButtonDown() : 0; }
PLUGIN_EXPORT std::int32_t ScrDllRButtonUp() { return g_view ? g_view->RButtonUp() : 0; }
PLUGIN_EXPORT void ScrDllChattingKeyDown(WPARAM key) {
  if (g_view) g_view->ChattingKeyDown(key);
}
PLUGIN_EXPORT void ScrDllChattingKeyUp(WPARAM key) {
  if (g_view) g_view->ChattingKeyUp(key);
}
PLUGIN_EXPORT void ScrDllItemBoxRepaint() {
  if (g_view) g_view->ItemBoxRepaint();
}
// A null record is dropped here, so SetNewUser and ReleaseUser can rely on a real one.
PLUGIN_EXPORT void ScrDllSetNewUser(UserRecord* record) {
  if (g_view && record) g_view->SetNewUser(record);
}
PLUGIN_EXPORT void ScrDllReleaseUser(UserRecord* record) {
  if (g_view && record) g_view->ReleaseUser(record);
}
PLUGIN_EXPORT void ScrDllDeleteUserListData() {
  if (g_view) g_view->DeleteUserListData();
}
PLUGIN_EXPORT void ScrDllSetMapInfo(MapHeader* header, MapCell* cells, MapCellState* states) {
  if (g_view) g_view->SetMapInfo(header, cells, states);
}
PLUGIN_EXPORT void ScrDllLoadMinimapSprite(int zoneX, int zoneY) {
  // A build whose minimap came with the view has nothing to load at a zone change.
  if (g_view && !g_view->variant_.minimap.loadedOnce) g_view->LoadMinimapSprite(zoneX, zoneY);
}
PLUGIN_EXPORT void ScrDllInitialize_AllyData() {
  if (g_view) g_view->Initialize_AllyData();
}
PLUGIN_EXPORT void ScrDllDrawRadarDataMob(int count, const std::int32_t* positions) {
  if (g_view) g_view->DrawRadarDataMob(count, positions);
}
// Returns 0 both without a view and for a null record, so a caller cannot tell these cases from a
// 0 given by the view itself.
PLUGIN_EXPORT BYTE ScrDllCheckBagWeight(ItemRecord* record) {
  return g_view && record ? g_view->CheckBagWeight(record) : 0;
}

// Compares each entry's exact pointer type with the type declared for it. A changed parameter or
// return type then stops the build, where a caller that looks the function up by name would only
// fail at run time. A new entry needs its own line here.
static_assert(std::is_same_v<decltype(&ScrDllInitialize), ScrDllInitializeFn>);
static_assert(std::is_same_v<decltype(&ScrDllInitializeAfter), ScrDllInitializeAfterFn>);
static_assert(std::is_same_v<decltype(&ScrDllDestroy), ScrDllDestroyFn>);
static_assert(std::is_same_v<decltype(&ScrDllSCProtocol), ScrDllSCProtocolFn>);
static_assert(std::is_same_v<decltype(&ScrDllSetOtherUserInfoView), ScrDllSetOtherUserInfoViewFn>);
static_assert(std::is_same_v<decltype(&ScrDllDraw), ScrDllDrawFn>);
static_assert(std::is_same_v<decltype(&ScrDllLButtonDown), ScrDllLButtonDownFn>);
static_assert(std::is_same_v<decltype(&ScrDllLButtonUp), ScrDllLButtonUpFn>);
static_assert(std::is_same_v<decltype(&ScrDllRButtonDown), ScrDllRButtonDownFn>);
static_assert(std::is_same_v<decltype(&ScrDllRButtonUp), ScrDllRButtonUpFn>);
static_assert(std::is_same_v<decltype(&ScrDllChattingKeyDown), ScrDllChattingKeyDownFn>);
static_assert(std::is_same_v<decltype(&ScrDllChattingKeyUp), ScrDllChattingKeyUpFn>);
static_assert(std::is_same_v<decltype(&ScrDllItemBoxRepaint), ScrDllItemBoxRepaintFn>);
static_assert(std::is_same_v<decltype(&ScrDllSetNewUser), ScrDllSetNewUserFn>);
static_assert(std::is_same_v<decltype(&ScrDllReleaseUser), ScrDllReleaseUserFn>);
static_assert(std::is_same_v<decltype(&ScrDllDeleteUserListData), ScrDllDeleteUserListDataFn>);
static_assert(std::is_same_v<decltype(&ScrDllSetMapInfo), ScrDllSetMapInfoFn>);
static_assert(std::is_same_v<decltype(&ScrDllLoadMinimapSprite), ScrDllLoadMinimapSpriteFn>);
static_assert(std::is_same_v<decltype(&ScrDllInitialize_AllyData), ScrDllInitialize_AllyDataFn>);
static_assert(std::is_same_v<decltype(&ScrDllDrawRadarDataMob), ScrDllDrawRadarDataMobFn>);
static_assert(std::is_same_v<decltype(&ScrDllCheckBagWeight), ScrDllCheckBagWeightFn>);
