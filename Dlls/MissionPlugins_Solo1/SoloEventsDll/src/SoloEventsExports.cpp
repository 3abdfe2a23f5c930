// The entries of the solo-mission event processor: one static object behind
// them, started again for every mission.
#include <type_traits>

#include "SoloEventProcessor.h"
#include "SoloEventsDll/SoloEventsEntries.h"

namespace {
// Forwards every exported call to one processor object, so the loaded events, the trigger grid and
// the component links persist between calls without a handle in the interface. Initialize comes
// first because it binds the components. The event file and map header follow, then cell changes,
// frames and drops work on that shared state until Destroy releases it.
soloevents::CSoloEventProcessor g_processor;
}  // namespace

PLUGIN_EXPORT void Event_SoloDllInitialize(SharedGameContext* context, HWND mainWindow,
                                           HINSTANCE hostModule) {
  g_processor.Initialize(context, mainWindow, hostModule);
}
PLUGIN_EXPORT void Event_SoloDllLoadEventFile(const char* path) { g_processor.LoadEventFile(path); }
// The cell and state arrays are accepted only to match the entry's pointer type; the header alone
// reaches the processor.
PLUGIN_EXPORT void Event_SoloDllSetMapInfo(MapHeader* header, MapCell*, MapCellState*) {
  g_processor.SetMapInfo(header);
}
PLUGIN_EXPORT void Event_SoloDllInitializeAfter() { g_processor.InitializeAfter(); }
PLUGIN_EXPORT void Event_SoloDllMytypeCellChange(std::int32_t cellX, std::int32_t cellY) {
  g_processor.CellChange(cellX, cellY);
}
PLUGIN_EXPORT void Event_SoloDllDoplay() { g_processor.DoPlay(); }
PLUGIN_EXPORT void Event_SoloDllDropItem(BYTE itemKind, std::uint16_t itemId, std::int32_t x,
                                         std::int32_t y) {
  g_processor.DropItem(itemKind, itemId, x, y);
}
PLUGIN_EXPORT void Event_SoloDllDestroy() { g_processor.Destroy(); }

// A caller that finds an entry by name at run time gets no type check, so a signature that drifts
// from the shared header has to stop the build here.
static_assert(std::is_same_v<decltype(&Event_SoloDllInitialize), Event_SoloDllInitializeFn>);
static_assert(std::is_same_v<decltype(&Event_SoloDllLoadEventFile), Event_SoloDllLoadEventFileFn>);
static_assert(std::is_same_v<decltype(&Event_SoloDllSetMapInfo), Event_SoloDllSetMapInfoFn>);
static_assert(std::is_same_v<decltype(&Event_SoloDllInitializeAfter), Event_SoloDllInitializeAfterFn>);
static_assert(std::is_same_v<decltype(&Event_SoloDllMytypeCellChange), Event_SoloDllMytypeCellChangeFn>);
static_assert(std::is_same_v<decltype(&Event_SoloDllDoplay), Event_SoloDllDoplayFn>);
static_assert(std::is_same_v<decltype(&Event_SoloDllDropItem), Event_SoloDllDropItemFn>);
static_assert(std::is_same_v<decltype(&Event_SoloDllDestroy), Event_SoloDllDestroyFn>);
