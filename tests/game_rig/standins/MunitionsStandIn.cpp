// Stand-in of the weapons: records its calls.
#include "MunitionsDll/MunitionsEntries.h"
#include "StandInLog.h"
#include "MunitionsDll/ProjectileRecord.h"

PLUGIN_EXPORT void MunitionsDllInitialize(HWND, SharedGameContext*, HINSTANCE) { StandInLog("MunitionsDllInitialize"); }
PLUGIN_EXPORT void MunitionsDllInitializeAfter() { StandInLog("MunitionsDllInitializeAfter"); }
PLUGIN_EXPORT void MunitionsDllSetMapInfo(MapHeader*, MapCell*, MapCellState*) { StandInLog("MunitionsDllSetMapInfo"); }
PLUGIN_EXPORT void MunitionsDllSCProtocol(const BYTE* frame) { StandInLog("MunitionsDllSCProtocol %02X", frame[2]); }
PLUGIN_EXPORT void MunitionsDllDrawWeapon() { StandInLog("MunitionsDllDrawWeapon"); }
PLUGIN_EXPORT void MunitionsDllDestroy() { StandInLog("MunitionsDllDestroy"); }
PLUGIN_EXPORT void MunitionsDllCrashCheckBombToMap(ProjectileRecord* r) {
  StandInLog("MunitionsDllCrashCheckBombToMap %d,%d", r ? r->cellX : -1, r ? r->cellY : -1);
}
