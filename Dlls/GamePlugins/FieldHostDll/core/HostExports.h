// The exports of the game host builds. The core exports nothing by itself:
// each build's source names its list with these macros, one per export, and
// each forwards to the single host object. The main program binds the first
// seven, the components the rest.
#pragma once

#include <cstdint>
#include <type_traits>

#include "HostVariant.h"
#include "gamehost/HostEntries.h"
#include "platform/types.h"
#include "tervalune/PluginEntries.h"

// Gives a build the exported functions that let the main program and the components reach the one
// host object. Each macro defines one function, and nearly all of them hand their arguments to the
// matching function in fieldhost::exports. Initialize creates the host and Destroy unloads it; the
// other forwarded calls act on the host between those two and otherwise do nothing or answer zero.
// Each definition ends in a compile-time check of its signature against the pointer type from the
// shared entry headers. A macro expands to a definition, so a build must expand each one in a
// single source file.
struct SharedGameContext;

namespace fieldhost::exports {

// Returns 1 whatever the components did. A host that still exists is reported and dropped without
// being unloaded, so call Destroy first; the new one is then built from BuildVariant().
int Initialize(HWND mainWindow, SharedGameContext* context, HINSTANCE module);
// Unloads the host before freeing it, since the unload still works on the object. With no host it
// only returns 1, so a second call changes nothing.
int Destroy();
// Without a host the frame is dropped, not kept for a later one.
void RouteProtocol(BYTE* frame, int length);
void DoPlay();
void WindowMessage(UINT message, WPARAM wParam, LPARAM lParam);
void ZoneMove(std::int32_t zoneX, std::int32_t zoneY, std::int32_t cellX, std::int32_t cellY);
void SetShakeValue(std::int8_t amount);
std::int8_t GetShakeValue();
// Without a host the answer is a value-initialised cell, which the caller cannot tell from a real
// cell with the same values.
GatewayCell GetGatewayLoc();
// A component's module; null when there is no host or the file was missing.
HINSTANCE Module(Component c);

}  // namespace fieldhost::exports

// The other side calls through a pointer looked up by name, where a changed parameter or return
// type would go unnoticed until run time; here it stops the build. The match must be exact, so
// even an int in place of an std::int8_t fails. The closing semicolon is left to the place of use,
// as in the export lists.
#define FIELDHOST_CHECKED_EXPORT(name, type) static_assert(std::is_same_v<decltype(&name), type>)

#define FIELDHOST_EXPORT_GamesDllInitialize                                         \
  PLUGIN_EXPORT int GamesDllInitialize(HWND w, SharedGameContext* c, HINSTANCE m) { \
    return fieldhost::exports::Initialize(w, c, m);                                 \
  }                                                                                 \
  FIELDHOST_CHECKED_EXPORT(GamesDllInitialize, PluginInitializeFn)
#define FIELDHOST_EXPORT_GamesDllDestroy                                        \
  PLUGIN_EXPORT int GamesDllDestroy() { return fieldhost::exports::Destroy(); } \
  FIELDHOST_CHECKED_EXPORT(GamesDllDestroy, PluginDllDestroyFn)
// Hands lParam back without touching the host, so it answers the same before Initialize and after
// Destroy.
#define FIELDHOST_EXPORT_GamesLoad                                          \
  PLUGIN_EXPORT LRESULT GamesLoad(WPARAM, LPARAM lParam) { return lParam; } \
  FIELDHOST_CHECKED_EXPORT(GamesLoad, PluginLoadFn)
// Releases nothing in spite of its name: the host goes down in GamesDllDestroy.
#define FIELDHOST_EXPORT_GamesDestroy                                          \
  PLUGIN_EXPORT LRESULT GamesDestroy(WPARAM, LPARAM lParam) { return lParam; } \
  FIELDHOST_CHECKED_EXPORT(GamesDestroy, PluginDestroyFn)
// The 0 is fixed: it does not tell whether a host was there or whether the frame was used.
#define FIELDHOST_EXPORT_GamesGetProtocol                       \
  PLUGIN_EXPORT int GamesGetProtocol(BYTE* frame, int length) { \
    fieldhost::exports::RouteProtocol(frame, length);           \
    return 0;                                                   \
  }                                                             \
  FIELDHOST_CHECKED_EXPORT(GamesGetProtocol, PluginGetProtocolFn)
// Answers 1 even when there is no host and no frame was drawn.
#define FIELDHOST_EXPORT_GamesDoPlay \
  PLUGIN_EXPORT int GamesDoPlay() {  \
    fieldhost::exports::DoPlay();    \
    return 1;                        \
  }                                  \
  FIELDHOST_CHECKED_EXPORT(GamesDoPlay, PluginDoPlayFn)
// The host's handling yields no result for the caller, so the answer is 0 for every message.
#define FIELDHOST_EXPORT_GamesGetWindowMessage                                              \
  PLUGIN_EXPORT LRESULT GamesGetWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) { \
    fieldhost::exports::WindowMessage(message, wParam, lParam);                             \
    return 0;                                                                               \
  }                                                                                         \
  FIELDHOST_CHECKED_EXPORT(GamesGetWindowMessage, PluginGetWindowMessageFn)
// Zone before cell and x before y, in the order ZoneMove takes them. All four have the same type,
// so the signature check cannot catch two that are swapped.
#define FIELDHOST_EXPORT_GamesDllZoneMove                                                                   \
  PLUGIN_EXPORT void GamesDllZoneMove(std::int32_t zx, std::int32_t zy, std::int32_t cx, std::int32_t cy) { \
    fieldhost::exports::ZoneMove(zx, zy, cx, cy);                                                           \
  }                                                                                                         \
  FIELDHOST_CHECKED_EXPORT(GamesDllZoneMove, GamesDllZoneMoveFn)
// The amount is a signed byte, -128 to 127. A caller's wider value is narrowed on the way in: 200
// arrives as -56.
#define FIELDHOST_EXPORT_GamesDllSetShakeValue                   \
  PLUGIN_EXPORT void GamesDllSetShakeValue(std::int8_t amount) { \
    fieldhost::exports::SetShakeValue(amount);                   \
  }                                                              \
  FIELDHOST_CHECKED_EXPORT(GamesDllSetShakeValue, GamesDllSetShakeValueFn)
// A 0 can mean that the host's value is 0 or that there is no host.
#define FIELDHOST_EXPORT_GamesDllGetShakeValue                                                      \
  PLUGIN_EXPORT std::int8_t GamesDllGetShakeValue() { return fieldhost::exports::GetShakeValue(); } \
  FIELDHOST_CHECKED_EXPORT(GamesDllGetShakeValue, GamesDllGetShakeValueFn)
// Kept out of the common list, so a build that has a gateway getter adds this one itself. The cell
// is returned by value, so both sides must be built with the same GatewayCell layout.
#define FIELDHOST_EXPORT_GamesDllGetGatewayLoc                                                      \
  PLUGIN_EXPORT GatewayCell GamesDllGetGatewayLoc() { return fieldhost::exports::GetGatewayLoc(); } \
  FIELDHOST_CHECKED_EXPORT(GamesDllGetGatewayLoc, GamesDllGetGatewayLocFn)
// A handle getter: the module of `component`.
#define FIELDHOST_EXPORT_GETTER(name, component)                                              \
  PLUGIN_EXPORT HINSTANCE name() { return fieldhost::exports::Module(fieldhost::component); } \
  FIELDHOST_CHECKED_EXPORT(name, name##Fn)

// The nineteen exports every host build has: the main program's seven, the
// zone move, the shake and the handle getters of the ten components (without
// the gateway getter, which the multi mission lacks).
#define FIELDHOST_EXPORTS_COMMON                                  \
  FIELDHOST_EXPORT_GamesDllInitialize;                            \
  FIELDHOST_EXPORT_GamesDllDestroy;                               \
  FIELDHOST_EXPORT_GamesLoad;                                     \
  FIELDHOST_EXPORT_GamesDestroy;                                  \
  FIELDHOST_EXPORT_GamesGetProtocol;                              \
  FIELDHOST_EXPORT_GamesDoPlay;                                   \
  FIELDHOST_EXPORT_GamesGetWindowMessage;                         \
  FIELDHOST_EXPORT_GamesDllZoneMove;                              \
  FIELDHOST_EXPORT_GamesDllSetShakeValue;                         \
  FIELDHOST_EXPORT_GamesDllGetShakeValue;                         \
  FIELDHOST_EXPORT_GETTER(GamesDllGetMapHandle, kMap);            \
  FIELDHOST_EXPORT_GETTER(GamesDllGetMyTypeHandle, kRobot);       \
  FIELDHOST_EXPORT_GETTER(GamesDllGetWeaponHandle, kWeapons);     \
  FIELDHOST_EXPORT_GETTER(GamesDllGetOtherUsersHandle, kRivals);  \
  FIELDHOST_EXPORT_GETTER(GamesDllGetScrViewHandle, kScreenView); \
  FIELDHOST_EXPORT_GETTER(GamesDllGetMobMHandle, kMonsters);      \
  FIELDHOST_EXPORT_GETTER(GamesDllGetCursorMHandle, kCursor);     \
  FIELDHOST_EXPORT_GETTER(GamesDllGetItemMHandle, kLoot);         \
  FIELDHOST_EXPORT_GETTER(GamesDllGetSpecialWeaponMHandle, kGadgets)

// Every export of the family: the solo mission hosts' list.
#define FIELDHOST_EXPORTS_SOLO            \
  FIELDHOST_EXPORTS_COMMON;               \
  FIELDHOST_EXPORT_GamesDllGetGatewayLoc; \
  FIELDHOST_EXPORT_GETTER(GamesDllGetEventM_SoloHandle, kEvents)
