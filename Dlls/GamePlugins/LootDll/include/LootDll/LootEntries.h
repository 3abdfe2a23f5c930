// Entries of the map-items plug-in (LootDll and its solo-mission build) that
// the game hosts bind.
#pragma once

#include "TerrainDll/MapInfo.h"
#include "platform/types.h"

struct SharedGameContext;

using LootDllInitializeFn = void (*)(SharedGameContext* context, HWND mainWindow,
                                     HINSTANCE hostModule);
// "LootDllInitializeAfter": keeps the own robot's record.
using LootDllInitializeAfterFn = void (*)();
using LootDllSetMapInfoFn = void (*)(MapHeader* header, MapCell* cells, MapCellState* states);
// "LootDllSCProtocol": the item messages.
using LootDllSCProtocolFn = void (*)(const BYTE* frame);
// "LootDllDraw": draws the map items.
using LootDllDrawFn = void (*)();
using LootDllDestroyFn = void (*)();

// Message ids of the map items.
constexpr BYTE kMsgDropAck = 0x05;
constexpr BYTE kMsgPickupResult = 0x06;
constexpr BYTE kMsgItemRemoved = 0x09;
constexpr BYTE kMsgItemDropped = 0x0C;
