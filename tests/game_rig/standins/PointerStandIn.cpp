// Stand-in of the cursor: records its calls.
#include "PointerDll/PointerEntries.h"
#include "StandInLog.h"

// Logs the cursor's calls by name and draws nothing; no state is kept between them.
PLUGIN_EXPORT void PointerDllInitiailize(SharedGameContext*, HWND, HINSTANCE) {
  StandInLog("PointerDllInitiailize");
}
PLUGIN_EXPORT void PointerDllDestroy() { StandInLog("PointerDllDestroy"); }
// Protocol frames are taken silently, which keeps them out of the log.
PLUGIN_EXPORT void PointerDllSCProtocol(const BYTE*) {}
PLUGIN_EXPORT void PointerDllSetMapInfo(MapHeader*, MapCell*, MapCellState*) {
  StandInLog("PointerDllSetMapInfo");
}
PLUGIN_EXPORT void PointerDllDraw() { StandInLog("PointerDllDraw"); }
