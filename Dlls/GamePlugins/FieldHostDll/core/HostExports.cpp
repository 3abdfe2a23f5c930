// The exports of a game host build. Each forwards to the single host object;
// the main program binds the first seven, the components the rest.
#include <memory>
#include <type_traits>

#include "FieldHost.h"
#include "common/ErrorLog.h"
#include "gamehost/HostEntries.h"
#include "tervalune/PluginEntries.h"

using fieldhost::CFieldHost;

namespace {

// Owns the one host object and exposes it through plain exported functions. GamesDllInitialize
// creates the host and GamesDllDestroy unloads and frees it; between the two, the other forwarding
// exports reach it through WithHost, which answers with an empty result when there is none. The
// asserts at the end tie each export's signature to the pointer type declared for it.
std::unique_ptr<CFieldHost> g_host;

// The exports that the main program and the components may call only while
// a host exists do nothing (or answer zero) outside that time.
template <class Fn>
auto WithHost(Fn fn) {
  using Result = decltype(fn(*g_host));
  // Result() is zero for numbers, null for handles and a value-initialised cell for the gateway;
  // it is also valid for void, so one template serves every export.
  if (!g_host) return Result();
  return fn(*g_host);
}

HINSTANCE ModuleOf(fieldhost::Component c) {
  return WithHost([c](CFieldHost& h) { return h.ComponentModule(c); });
}

}  // namespace

PLUGIN_EXPORT int GamesDllInitialize(HWND mainWindow, SharedGameContext* context, HINSTANCE module) {
  if (g_host) {
    CErrorLog::ShowError("game가 해지 되지 않았습니다");
    // The old object is not unloaded (its components stay as they are), but
    // its memory is not lost either.
    g_host.reset();
  }
  // The host keeps only a reference to its variant, so what BuildVariant returns must outlive it.
  // The pointer is set before Initialize runs, so a component that calls an export while it is
  // being started already reaches the host.
  g_host = std::make_unique<CFieldHost>(fieldhost::BuildVariant());
  g_host->Initialize(mainWindow, context, module);
  return 1;
}

PLUGIN_EXPORT int GamesDllDestroy() {
  // Unload runs while g_host is still set, so exports called by components during their release
  // still find the host. Without a host, the function just returns 1.
  if (g_host) g_host->Unload();
  g_host.reset();
  return 1;
}

// Neither this export nor the next touches the host; both hand lParam back unchanged.
PLUGIN_EXPORT LRESULT GamesLoad(WPARAM, LPARAM lParam) { return lParam; }
PLUGIN_EXPORT LRESULT GamesDestroy(WPARAM, LPARAM lParam) { return lParam; }

PLUGIN_EXPORT int GamesGetProtocol(BYTE* frame, int length) {
  WithHost([&](CFieldHost& h) { h.RouteProtocol(frame, length); });
  return 0;
}

PLUGIN_EXPORT int GamesDoPlay() {
  // The result of DoPlay is dropped: the caller gets 1 even when no host exists.
  WithHost([](CFieldHost& h) { return h.DoPlay(); });
  return 1;
}

PLUGIN_EXPORT LRESULT GamesGetWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  WithHost([&](CFieldHost& h) { h.OnWindowMessage(message, wParam, lParam); });
  return 0;
}

PLUGIN_EXPORT void GamesDllZoneMove(std::int32_t zoneX, std::int32_t zoneY, std::int32_t cellX,
                                    std::int32_t cellY) {
  WithHost([&](CFieldHost& h) { h.ZoneMove(zoneX, zoneY, cellX, cellY); });
}

PLUGIN_EXPORT void GamesDllSetShakeValue(std::int8_t amount) {
  WithHost([&](CFieldHost& h) { h.SetShakeValue(amount); });
}

PLUGIN_EXPORT std::int8_t GamesDllGetShakeValue() {
  return WithHost([](CFieldHost& h) { return h.GetShakeValue(); });
}

PLUGIN_EXPORT GatewayCell GamesDllGetGatewayLoc() {
  return WithHost([](CFieldHost& h) { return h.GetGatewayLoc(); });
}

// The exported names differ from the Component names: MyType is the robot, OtherUsers the rivals,
// ItemM the loot and SpecialWeaponM the gadgets. The prompt has no export of its own.
PLUGIN_EXPORT HINSTANCE GamesDllGetMapHandle() { return ModuleOf(fieldhost::kMap); }
PLUGIN_EXPORT HINSTANCE GamesDllGetMyTypeHandle() { return ModuleOf(fieldhost::kRobot); }
PLUGIN_EXPORT HINSTANCE GamesDllGetWeaponHandle() { return ModuleOf(fieldhost::kWeapons); }
PLUGIN_EXPORT HINSTANCE GamesDllGetOtherUsersHandle() { return ModuleOf(fieldhost::kRivals); }
PLUGIN_EXPORT HINSTANCE GamesDllGetScrViewHandle() { return ModuleOf(fieldhost::kScreenView); }
PLUGIN_EXPORT HINSTANCE GamesDllGetMobMHandle() { return ModuleOf(fieldhost::kMonsters); }
PLUGIN_EXPORT HINSTANCE GamesDllGetCursorMHandle() { return ModuleOf(fieldhost::kCursor); }
PLUGIN_EXPORT HINSTANCE GamesDllGetItemMHandle() { return ModuleOf(fieldhost::kLoot); }
PLUGIN_EXPORT HINSTANCE GamesDllGetSpecialWeaponMHandle() { return ModuleOf(fieldhost::kGadgets); }

// An address looked up by name carries no type, so a changed parameter would otherwise show only
// as a bad call at run time. These checks cover all twenty exports and stop the build instead; a
// new export needs its own line.
static_assert(std::is_same_v<decltype(&GamesDllInitialize), PluginInitializeFn>);
static_assert(std::is_same_v<decltype(&GamesDllDestroy), PluginDllDestroyFn>);
static_assert(std::is_same_v<decltype(&GamesLoad), PluginLoadFn>);
static_assert(std::is_same_v<decltype(&GamesDestroy), PluginDestroyFn>);
static_assert(std::is_same_v<decltype(&GamesGetProtocol), PluginGetProtocolFn>);
static_assert(std::is_same_v<decltype(&GamesDoPlay), PluginDoPlayFn>);
static_assert(std::is_same_v<decltype(&GamesGetWindowMessage), PluginGetWindowMessageFn>);
static_assert(std::is_same_v<decltype(&GamesDllZoneMove), GamesDllZoneMoveFn>);
static_assert(std::is_same_v<decltype(&GamesDllSetShakeValue), GamesDllSetShakeValueFn>);
static_assert(std::is_same_v<decltype(&GamesDllGetShakeValue), GamesDllGetShakeValueFn>);
static_assert(std::is_same_v<decltype(&GamesDllGetGatewayLoc), GamesDllGetGatewayLocFn>);
static_assert(std::is_same_v<decltype(&GamesDllGetMapHandle), GamesDllGetMapHandleFn>);
static_assert(std::is_same_v<decltype(&GamesDllGetMyTypeHandle), GamesDllGetMyTypeHandleFn>);
static_assert(std::is_same_v<decltype(&GamesDllGetWeaponHandle), GamesDllGetWeaponHandleFn>);
static_assert(std::is_same_v<decltype(&GamesDllGetOtherUsersHandle), GamesDllGetOtherUsersHandleFn>);
static_assert(std::is_same_v<decltype(&GamesDllGetScrViewHandle), GamesDllGetScrViewHandleFn>);
static_assert(std::is_same_v<decltype(&GamesDllGetMobMHandle), GamesDllGetMobMHandleFn>);
static_assert(std::is_same_v<decltype(&GamesDllGetCursorMHandle), GamesDllGetCursorMHandleFn>);
static_assert(std::is_same_v<decltype(&GamesDllGetItemMHandle), GamesDllGetItemMHandleFn>);
static_assert(std::is_same_v<decltype(&GamesDllGetSpecialWeaponMHandle), GamesDllGetSpecialWeaponMHandleFn>);
