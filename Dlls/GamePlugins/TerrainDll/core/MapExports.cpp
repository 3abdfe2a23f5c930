// The entries of every build of the map plug-in; each build supplies its
// profile (BuildProfile) and compiles this file.
#include <memory>
#include <type_traits>

#include "MapManager.h"
#include "TerrainDll/TerrainEntries.h"

namespace {
// Null until MapMDllInitialize and again after MapMDllDestroy; the entries test it, so calls
// outside that span load and draw nothing.
std::unique_ptr<terrain::CMapManager> g_manager;
}

PLUGIN_EXPORT void MapMDllInitialize(SharedGameContext* context, HINSTANCE hostModule) {
  // A manager left from an earlier initialisation is released, not leaked.
  g_manager.reset();
  // Without the reset before it, this assignment would build the new manager while the old one
  // still held its sprites.
  g_manager = std::make_unique<terrain::CMapManager>(terrain::BuildProfile());
  g_manager->Initialize(context, hostModule);
}

PLUGIN_EXPORT void MapMDllLoadMap(const char* minPath, const char* bitPath, const char* mapPath) {
  if (g_manager) g_manager->LoadMap(minPath, bitPath, mapPath);
}

PLUGIN_EXPORT void MapMDllSetViewRect(const RECT* view) {
  // The manager takes the rectangle by reference, so a null pointer has to stop here.
  if (g_manager && view) g_manager->SetViewRect(*view);
}

PLUGIN_EXPORT void MapMDllDrawMap() {
  if (g_manager) g_manager->Draw();
}

PLUGIN_EXPORT void MapMDllDrawZoneMoveObjectAni(int x, int y, BYTE frame) {
  if (g_manager) g_manager->DrawZoneMoveObject(x, y, frame);
}

PLUGIN_EXPORT void MapMDllGetMapInfo(MapHeader** header, MapCell** cells, MapCellState** states) {
  // With no manager or no loaded map the caller gets an empty MapInfo. Otherwise the pointers lead
  // into the manager's own storage: the next MapMDllLoadMap or MapMDllDestroy makes them stale, so
  // fetch them again after each load.
  const MapInfo info = g_manager ? g_manager->GetMapInfo() : MapInfo{};
  if (header) *header = info.header;
  if (cells) *cells = info.cells;
  if (states) *states = info.states;
}

PLUGIN_EXPORT void MapMDllSCProtocol(const BYTE* frame) {
  if (g_manager) g_manager->OnFrame(frame);
}

PLUGIN_EXPORT void MapMDllDestroy() { g_manager.reset(); }

// Callers reach these entries through the function types, so a changed signature has to stop the
// build here.
static_assert(std::is_same_v<decltype(&MapMDllInitialize), MapMDllInitializeFn>);
static_assert(std::is_same_v<decltype(&MapMDllLoadMap), MapMDllLoadMapFn>);
static_assert(std::is_same_v<decltype(&MapMDllSetViewRect), MapMDllSetViewRectFn>);
static_assert(std::is_same_v<decltype(&MapMDllDrawMap), MapMDllDrawMapFn>);
static_assert(std::is_same_v<decltype(&MapMDllDrawZoneMoveObjectAni), MapMDllDrawZoneMoveObjectAniFn>);
static_assert(std::is_same_v<decltype(&MapMDllGetMapInfo), MapMDllGetMapInfoFn>);
static_assert(std::is_same_v<decltype(&MapMDllSCProtocol), MapMDllSCProtocolFn>);
static_assert(std::is_same_v<decltype(&MapMDllDestroy), MapMDllDestroyFn>);
