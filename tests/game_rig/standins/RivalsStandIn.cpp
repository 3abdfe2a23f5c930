// Stand-in of the other players: records its calls.
#include "StandInLog.h"
#include "RivalsDll/RivalsEntries.h"

PLUGIN_EXPORT void RivalsDllInitialize(SharedGameContext*, HWND, HINSTANCE) { StandInLog("RivalsDllInitialize"); }
PLUGIN_EXPORT void RivalsDllInitializeAfter() { StandInLog("RivalsDllInitializeAfter"); }
PLUGIN_EXPORT void RivalsDllSetMapInfo(MapHeader*, MapCell*, MapCellState*) { StandInLog("RivalsDllSetMapInfo"); }
PLUGIN_EXPORT void RivalsDllSCProtocol(const BYTE* frame) { StandInLog("RivalsDllSCProtocol %02X", frame[2]); }
PLUGIN_EXPORT void RivalsDllDraw() { StandInLog("RivalsDllDraw"); }
PLUGIN_EXPORT void RivalsDllDeleteAllUsers() { StandInLog("RivalsDllDeleteAllUsers"); }
PLUGIN_EXPORT void RivalsDllDestroy() { StandInLog("RivalsDllDestroy"); }
