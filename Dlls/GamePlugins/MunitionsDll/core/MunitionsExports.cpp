// The entries of the weapons plug-in, the same nine in every build: each
// forwards to the one manager.
#include <memory>
#include <type_traits>

#include "MunitionsBuild.h"
#include "common/ErrorLog.h"

namespace {
// Owns the one manager. It is null before MunitionsDllInitialize and after MunitionsDllDestroy,
// and the entries then do nothing or return null.
std::unique_ptr<munitions::CWeaponManager> g_manager;
}

PLUGIN_EXPORT void MunitionsDllInitialize(HWND mainWindow, SharedGameContext* context, HINSTANCE hostModule) {
  const munitions::MunitionsVariant& variant = munitions::BuildVariant();
  if (g_manager) CErrorLog::ShowError(variant.reinitializeError);
  // A repeated call shows the error box but still replaces the manager. The new one is constructed
  // before the old one is destroyed, so both exist for a moment.
  g_manager = std::make_unique<munitions::CWeaponManager>(variant);
  g_manager->Initialize(mainWindow, context, hostModule);
}
PLUGIN_EXPORT void MunitionsDllInitializeAfter() {
  if (g_manager) g_manager->InitializeAfter();
}
PLUGIN_EXPORT void MunitionsDllDrawWeapon() {
  if (g_manager) g_manager->Draw();
}
PLUGIN_EXPORT void MunitionsDllSCProtocol(const BYTE* frame) {
  if (g_manager) g_manager->OnFrame(frame);
}
PLUGIN_EXPORT void MunitionsDllSetMapInfo(MapHeader* header, MapCell* cells, MapCellState* states) {
  if (g_manager) g_manager->SetMapInfo(header, cells, states);
}
// Resetting an empty pointer does nothing, so a second call has no effect.
PLUGIN_EXPORT void MunitionsDllDestroy() { g_manager.reset(); }
// The test reads the record's cellX and cellY, not x and y, so the caller must have set the cell
// first. The result comes back in the record's `hit`, which is set on a hit but not cleared
// otherwise.
PLUGIN_EXPORT void MunitionsDllCrashCheckBombToMap(ProjectileRecord* record) {
  if (g_manager) g_manager->TestMapCell(record);
}
PLUGIN_EXPORT void MunitionsDllMobWeaponFire(MobFireRecord* request) {
  if (g_manager) g_manager->MobWeaponFire(request);
}
// Callers must be ready for null when no manager exists.
PLUGIN_EXPORT SpriteRecord* MunitionsDllGetBombExpireSprite() {
  return g_manager ? g_manager->BombExpireSprite() : nullptr;
}

// Ties each entry to its declared function pointer type, so a changed parameter fails here at
// compile time.
static_assert(std::is_same_v<decltype(&MunitionsDllInitialize), MunitionsDllInitializeFn>);
static_assert(std::is_same_v<decltype(&MunitionsDllInitializeAfter), MunitionsDllInitializeAfterFn>);
static_assert(std::is_same_v<decltype(&MunitionsDllDrawWeapon), MunitionsDllDrawWeaponFn>);
static_assert(std::is_same_v<decltype(&MunitionsDllSCProtocol), MunitionsDllSCProtocolFn>);
static_assert(std::is_same_v<decltype(&MunitionsDllSetMapInfo), MunitionsDllSetMapInfoFn>);
static_assert(std::is_same_v<decltype(&MunitionsDllDestroy), MunitionsDllDestroyFn>);
static_assert(std::is_same_v<decltype(&MunitionsDllCrashCheckBombToMap), MunitionsDllCrashCheckBombToMapFn>);
static_assert(std::is_same_v<decltype(&MunitionsDllMobWeaponFire), MunitionsDllMobWeaponFireFn>);
static_assert(std::is_same_v<decltype(&MunitionsDllGetBombExpireSprite), MunitionsDllGetBombExpireSpriteFn>);
