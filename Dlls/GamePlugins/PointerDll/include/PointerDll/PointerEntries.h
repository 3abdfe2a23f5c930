// Entries of the cursor plug-in (PointerDll and its solo-mission build).
#pragma once

#include "TerrainDll/MapInfo.h"
#include "platform/types.h"

struct SharedGameContext;
struct SpriteRecord;

// "PointerDllInitiailize": creates the cursor manager (the window is unused).
using PointerDllInitiailizeFn = void (*)(SharedGameContext* context, HWND mainWindow, HINSTANCE hostModule);
// "PointerDllDestroy".
using PointerDllDestroyFn = void (*)();
// "PointerDllSCProtocol": a received frame; does nothing.
using PointerDllSCProtocolFn = void (*)(const BYTE* frame);
// "PointerDllSetMapInfo".
using PointerDllSetMapInfoFn = void (*)(MapHeader* header, MapCell* cells, MapCellState* states);
// "PointerDllDraw": draws the cursor at the mouse position.
using PointerDllDrawFn = void (*)();
// "PointerDllSetCursorKind": 1 or 3 target cross, 2 animated button cursor.
using PointerDllSetCursorKindFn = void (*)(BYTE kind);
// "PointerDllSetCurstomCursor": draws `record` in place of the cursor at the
// next draw; hot-spot mode 1 puts its corner at the mouse, 2 its centre.
using PointerDllSetCurstomCursorFn = void (*)(SpriteRecord* record, BYTE hotSpotMode);

constexpr BYTE kCursorTarget = 1;
constexpr BYTE kCursorButton = 2;
constexpr BYTE kCursorTargetAlt = 3;
