// Entries of the generic monster manager (CreepHostDll) that the multi
// mission host binds. The host relies on no result of these calls.
#pragma once

#include "TerrainDll/MapInfo.h"
#include "platform/types.h"

struct SharedGameContext;

using CreepHostDllInitializeFn = void (*)(SharedGameContext* context, HWND mainWindow, HINSTANCE hostModule);
using CreepHostDllInitializeAfterFn = void (*)();
using CreepHostDllDestroyFn = void (*)();
using CreepHostDllSetMapInfoFn = void (*)(MapHeader* header, MapCell* cells, MapCellState* states);
// "CreepHostDllSCProtocol": the monster messages 0x50 to 0x54.
using CreepHostDllSCProtocolFn = void (*)(const BYTE* frame);
// "CreepHostDllDraw": moves and draws the monsters as the server directs.
using CreepHostDllDrawFn = void (*)();
// "CreepHostDllRemoveAllMobs": forgets every monster before a new map.
using CreepHostDllRemoveAllMobsFn = void (*)();
