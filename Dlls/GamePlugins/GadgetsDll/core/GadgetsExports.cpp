// The entries of the special-weapons plug-in, the same five in every build:
// each forwards to the one manager.
#include <memory>
#include <type_traits>

#include "GadgetsBuild.h"
#include "common/ErrorLog.h"

namespace {
// The single instance behind the entries: null before the first GadgetsDllInitiailize and again
// after GadgetsDllDestroy, so the other entries test it and do nothing when it is null.
std::unique_ptr<gadgets::CSpecialWeaponManager> g_manager;
}

PLUGIN_EXPORT void GadgetsDllInitiailize(SharedGameContext* context, HWND mainWindow, HINSTANCE hostModule) {
  const gadgets::GadgetsVariant& variant = gadgets::BuildVariant();
  if (g_manager) {
    CErrorLog::ShowError(variant.reinitializeError);
    // The replaced manager's surfaces go back to the graphics library.
    g_manager->ReleaseSprites();
  }
  // The new manager is built before the assignment destroys the old one, whose destructor clears
  // the own robot's links; Initialize runs only after that.
  g_manager = std::make_unique<gadgets::CSpecialWeaponManager>(variant);
  g_manager->Initialize(context, mainWindow, hostModule);
}
PLUGIN_EXPORT void GadgetsDllDestroy() {
  if (!g_manager) return;
  // The manager's destructor undoes robot links but releases no surfaces, so this call has to come
  // before the reset.
  g_manager->ReleaseSprites();
  g_manager.reset();
}
PLUGIN_EXPORT void GadgetsDllSCProtocol(const BYTE* frame) {
  if (g_manager) g_manager->OnFrame(frame);
}
PLUGIN_EXPORT void GadgetsDllDraw() {
  if (g_manager) g_manager->Draw();
}
PLUGIN_EXPORT void GadgetsDllGetDefeatUser(UserRecord* record) {
  if (g_manager) g_manager->GetDefeatUser(record);
}

// These checks stop the build when an entry's signature drifts from the pointer type declared for
// it in GadgetsEntries.h.
static_assert(std::is_same_v<decltype(&GadgetsDllInitiailize), GadgetsDllInitiailizeFn>);
static_assert(std::is_same_v<decltype(&GadgetsDllDestroy), GadgetsDllDestroyFn>);
static_assert(std::is_same_v<decltype(&GadgetsDllSCProtocol), GadgetsDllSCProtocolFn>);
static_assert(std::is_same_v<decltype(&GadgetsDllDraw), GadgetsDllDrawFn>);
static_assert(std::is_same_v<decltype(&GadgetsDllGetDefeatUser), GadgetsDllGetDefeatUserFn>);
