// Stand-in of the map: a 4x4-cell map whose header and cells it hands out,
// and the name of the loaded map file drawn as text each frame.
#include <string>
#include <type_traits>

#include "BlitDll/BlitDll.h"
#include "StandInLog.h"
#include "TerrainDll/TerrainEntries.h"
#include "platform/system.h"
#include "tervalune/SharedGameContext.h"

namespace {
// Keeps one fixed 4x4 map in static storage and hands out pointers to it while a map counts as
// loaded. MapMDllLoadMap sets that flag and the name, MapMDllGetMapInfo answers by the flag, and
// MapMDllDrawMap puts the name on the frame so that a picture shows which map was current. The map
// file's contents are not read.
MapLayerSize g_size{4, 4};
MapHeader g_header{"NuroMap", 0, 1, &g_size, 0};
MapCell g_cells[16]{};
MapCellState g_states[16]{};
bool g_loaded = false;
std::string g_name;
BlitDllDrawTextFn g_drawText = nullptr;
}  // namespace

// RigSetCellByte: byte 0 of cell `index` (row by row), kept across loads.
PLUGIN_EXPORT void RigSetCellByte(int index, BYTE value) {
  // Indexes outside the 16 cells are ignored. Cell x,y has index y*4+x, so 2,1 is 6.
  if (index >= 0 && index < 16) g_cells[index].bytes[0] = value;
}
PLUGIN_EXPORT void MapMDllInitialize(SharedGameContext* context, HINSTANCE) {
  // Destroy only logs, so the loaded flag is cleared here for the next game.
  g_loaded = false;
  // Without a context there is no drawing library to bind, and DrawMap then only logs.
  g_drawText = context ? BIND_EXPORT(context->hBlitDll, BlitDllDrawText) : nullptr;
  StandInLog("MapMDllInitialize");
}
PLUGIN_EXPORT void MapMDllLoadMap(const char* min, const char* bit, const char* map) {
  // Only the third path decides whether the map counts as loaded; the other two are just logged.
  g_loaded = plat::FileExists(map);
  g_name = map;
  StandInLog("MapMDllLoadMap %s %s %s", min, bit, map);
}
PLUGIN_EXPORT void MapMDllSetViewRect(const RECT* view) {
  StandInLog("MapMDllSetViewRect %d,%d", static_cast<int>(view->right), static_cast<int>(view->bottom));
}
PLUGIN_EXPORT void MapMDllDrawMap() {
  StandInLog("MapMDllDrawMap");
  if (g_drawText) g_drawText(20, 40, ("map " + g_name).c_str(), 0xFFFFFF, 2, 0);
}
PLUGIN_EXPORT void MapMDllDrawZoneMoveObjectAni(int x, int y, BYTE frame) {
  StandInLog("MapMDllDrawZoneMoveObjectAni %d,%d %d", x, y, frame);
}
// All three pointers come back null until an existing map file has been loaded, and again after a
// load of a missing one.
PLUGIN_EXPORT void MapMDllGetMapInfo(MapHeader** header, MapCell** cells, MapCellState** states) {
  *header = g_loaded ? &g_header : nullptr;
  *cells = g_loaded ? g_cells : nullptr;
  *states = g_loaded ? g_states : nullptr;
}
PLUGIN_EXPORT void MapMDllSCProtocol(const BYTE* frame) { StandInLog("MapMDllSCProtocol %02X", frame[2]); }
PLUGIN_EXPORT void MapMDllDestroy() { StandInLog("MapMDllDestroy"); }

static_assert(std::is_same_v<decltype(&MapMDllInitialize), MapMDllInitializeFn>);
static_assert(std::is_same_v<decltype(&MapMDllLoadMap), MapMDllLoadMapFn>);
static_assert(std::is_same_v<decltype(&MapMDllGetMapInfo), MapMDllGetMapInfoFn>);
static_assert(std::is_same_v<decltype(&MapMDllDrawZoneMoveObjectAni), MapMDllDrawZoneMoveObjectAniFn>);
