// Entries of the map plug-in (every build of it). The game host binds them by
// name on the map module.
#pragma once

#include "TerrainDll/MapInfo.h"
#include "platform/types.h"

struct SharedGameContext;

// "MapMDllInitialize": creates (or replaces) the map manager.
using MapMDllInitializeFn = void (*)(SharedGameContext* context, HINSTANCE hostModule);
// "MapMDllLoadMap": loads the tile set (.min, .bit) and the map file.
using MapMDllLoadMapFn = void (*)(const char* minPath, const char* bitPath, const char* mapPath);
// "MapMDllSetViewRect": the view rectangle on the screen.
using MapMDllSetViewRectFn = void (*)(const RECT* view);
// "MapMDllDrawMap": draws the map layers of this frame.
using MapMDllDrawMapFn = void (*)();
// "MapMDllDrawZoneMoveObjectAni": frame 0-13 of the zone-entrance object
// near the map pixel (x, y).
using MapMDllDrawZoneMoveObjectAniFn = void (*)(int x, int y, BYTE frame);
// "MapMDllGetMapInfo": the header, cell array and cell-state array of the
// current map (null while no map is loaded).
using MapMDllGetMapInfoFn = void (*)(MapHeader** header, MapCell** cells, MapCellState** states);
// "MapMDllSCProtocol": a received frame (MsgMapObjectState).
using MapMDllSCProtocolFn = void (*)(const BYTE* frame);
// "MapMDllDestroy": releases surfaces and memory and deletes the manager.
using MapMDllDestroyFn = void (*)();

// MsgMapObjectState: [3] map object number, [4] state.
constexpr BYTE kMsgMapObjectState = 0x20;
