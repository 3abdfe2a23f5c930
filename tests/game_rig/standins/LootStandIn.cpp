// Stand-in of the map items: records its calls.
#include "LootDll/LootEntries.h"
#include "StandInLog.h"

PLUGIN_EXPORT void LootDllInitialize(SharedGameContext*, HWND, HINSTANCE) { StandInLog("LootDllInitialize"); }
PLUGIN_EXPORT void LootDllInitializeAfter() { StandInLog("LootDllInitializeAfter"); }
PLUGIN_EXPORT void LootDllSetMapInfo(MapHeader*, MapCell*, MapCellState*) { StandInLog("LootDllSetMapInfo"); }
PLUGIN_EXPORT void LootDllSCProtocol(const BYTE* frame) { StandInLog("LootDllSCProtocol %02X", frame[2]); }
PLUGIN_EXPORT void LootDllDraw() { StandInLog("LootDllDraw"); }
PLUGIN_EXPORT void LootDllDestroy() { StandInLog("LootDllDestroy"); }
