// Stand-in of the generic monster manager: records the calls the multi
// mission host makes.
#include <type_traits>

#include "CreepHostDll/CreepHostEntries.h"
#include "StandInLog.h"

PLUGIN_EXPORT void CreepHostDllInitialize(SharedGameContext*, HWND, HINSTANCE) {
  StandInLog("CreepHostDllInitialize");
}
PLUGIN_EXPORT void CreepHostDllInitializeAfter() { StandInLog("CreepHostDllInitializeAfter"); }
PLUGIN_EXPORT void CreepHostDllDestroy() { StandInLog("CreepHostDllDestroy"); }
PLUGIN_EXPORT void CreepHostDllSetMapInfo(MapHeader* header, MapCell*, MapCellState*) {
  StandInLog("CreepHostDllSetMapInfo %s", header ? "map" : "none");
}
PLUGIN_EXPORT void CreepHostDllSCProtocol(const BYTE* frame) {
  // Byte 2 is the message id, logged as two hex digits.
  StandInLog("CreepHostDllSCProtocol %02X", frame[2]);
}
PLUGIN_EXPORT void CreepHostDllDraw() { StandInLog("CreepHostDllDraw"); }
PLUGIN_EXPORT void CreepHostDllRemoveAllMobs() { StandInLog("CreepHostDllRemoveAllMobs"); }

// Exports are looked up by name, so only these checks tie the signatures to the declared function
// types.
static_assert(std::is_same_v<decltype(&CreepHostDllInitialize), CreepHostDllInitializeFn>);
static_assert(std::is_same_v<decltype(&CreepHostDllSetMapInfo), CreepHostDllSetMapInfoFn>);
static_assert(std::is_same_v<decltype(&CreepHostDllSCProtocol), CreepHostDllSCProtocolFn>);
