// Stand-in of the solo-mission event processor: records its calls, and
// counts what it holds between Initialize and Destroy.
#include <type_traits>

#include "SoloEventsDll/SoloEventsEntries.h"
#include "StandInLog.h"

namespace {
// Logs the calls a host makes to the solo event module, with enough of the arguments to check
// their order and content. The live count goes up in Initialize and down in Destroy, and both log
// the new value, so a test can read from the log whether the two were paired.
int g_live = 0;  // Initialize calls not yet destroyed
}  // namespace

PLUGIN_EXPORT void Event_SoloDllInitialize(SharedGameContext*, HWND, HINSTANCE) {
  ++g_live;
  StandInLog("Event_SoloDllInitialize live %d", g_live);
}
PLUGIN_EXPORT void Event_SoloDllLoadEventFile(const char* path) {
  StandInLog("Event_SoloDllLoadEventFile %s", path);
}
PLUGIN_EXPORT void Event_SoloDllSetMapInfo(MapHeader* header, MapCell*, MapCellState*) {
  StandInLog("Event_SoloDllSetMapInfo %s", header ? "map" : "none");
}
PLUGIN_EXPORT void Event_SoloDllInitializeAfter() { StandInLog("Event_SoloDllInitializeAfter"); }
PLUGIN_EXPORT void Event_SoloDllMytypeCellChange(std::int32_t x, std::int32_t y) {
  StandInLog("Event_SoloDllMytypeCellChange %d,%d", x, y);
}
PLUGIN_EXPORT void Event_SoloDllDoplay() { StandInLog("Event_SoloDllDoplay"); }
PLUGIN_EXPORT void Event_SoloDllDropItem(BYTE, std::uint16_t, std::int32_t, std::int32_t) {}
PLUGIN_EXPORT void Event_SoloDllDestroy() {
  // The count stops at 0, so a Destroy without an Initialize logs "live 0". Two Initialize calls
  // in a row log 1 and then 2, which shows a missing Destroy.
  if (g_live > 0) --g_live;
  StandInLog("Event_SoloDllDestroy live %d", g_live);
}

static_assert(std::is_same_v<decltype(&Event_SoloDllInitialize), Event_SoloDllInitializeFn>);
static_assert(std::is_same_v<decltype(&Event_SoloDllLoadEventFile), Event_SoloDllLoadEventFileFn>);
static_assert(std::is_same_v<decltype(&Event_SoloDllSetMapInfo), Event_SoloDllSetMapInfoFn>);
static_assert(std::is_same_v<decltype(&Event_SoloDllDestroy), Event_SoloDllDestroyFn>);
