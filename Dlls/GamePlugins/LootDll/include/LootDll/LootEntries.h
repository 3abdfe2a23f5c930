// Entries of the map-items plug-in (LootDll and its solo-mission build) that
// the game hosts bind.
#pragma once

#include "LootDll/ItemRecord.h"
#include "TerrainDll/MapInfo.h"
#include "platform/types.h"

struct SharedGameContext;

using LootDllInitializeFn = void (*)(SharedGameContext* context, HWND mainWindow, HINSTANCE hostModule);
// "LootDllInitializeAfter": keeps the own robot's record.
using LootDllInitializeAfterFn = void (*)();
using LootDllSetMapInfoFn = void (*)(MapHeader* header, MapCell* cells, MapCellState* states);
// "LootDllSCProtocol": the item messages.
using LootDllSCProtocolFn = void (*)(const BYTE* frame);
// "LootDllDraw": draws the map items.
using LootDllDrawFn = void (*)();
using LootDllDestroyFn = void (*)();

// ---- The item box (both builds unless said otherwise) ----
// "LootDllGetItemBoxList": slot 0 of the 100 slots; the solo build: the
// anchor record of its chain (follow `next`).
using LootDllGetItemBoxListFn = ItemRecord* (*)();
// "LootDllSerchBoxItem": the slot of `index`; the solo build: the record at
// that position of the chain, or null.
using LootDllSerchBoxItemFn = ItemRecord* (*)(int index);
// "LootDllAddItemBoxList": a copy into the first free slot; the solo build
// takes the caller's heap record itself into its chain.
using LootDllAddItemBoxListFn = void (*)(ItemRecord* record);
// "LootDllRemoveBoxItem": copies slot `index` to `out` and frees the slot.
using LootDllRemoveBoxItemFn = void (*)(ItemRecord* out, int index);
// "LootDllRemoveBoxItem" of the solo build: unlinks the record at `position`
// and hands it (a heap record) to the caller; null past the chain's end.
using SoloLootDllRemoveBoxItemFn = ItemRecord* (*)(int position);
// "LootDllSet_Trunk_AddItem" (not in the solo build): `out` receives the
// slot's old record (kind 0 when it was free), the slot a copy of `in`.
using LootDllSet_Trunk_AddItemFn = void (*)(ItemRecord* out, const ItemRecord* in, int index);
using LootDllRemoveAllItemFn = void (*)();
// "LootDllCalculateBagWeight": SharedGameContext::bagWeight from the box.
using LootDllCalculateBagWeightFn = void (*)();
// "LootDllChangeRightWeapon": 1, nothing else.
using LootDllChangeRightWeaponFn = int (*)(int a, int b);

// ---- Dropping and picking up ----
// "LootDllItemTrash": drops the box item of `index` at (x, y) in map pixels.
using LootDllItemTrashFn = void (*)(int index, int x, int y);
// "LootDllItemTrashBoxlist": drops a heap record at (x, y); the plug-in owns
// the record from then on.
using LootDllItemTrashBoxlistFn = void (*)(ItemRecord* record, int x, int y);
// "LootDllItemPicup": picks up the map item of an object id.
using LootDllItemPicupFn = void (*)(DWORD objectId);

// Object id of a map item: this base plus its serial (wrapping).
constexpr DWORD kMapItemIdBase = 0xFF199999u;

// Message ids of the map items.
constexpr BYTE kMsgDropAck = 0x05;
constexpr BYTE kMsgPickupResult = 0x06;
constexpr BYTE kMsgItemRemoved = 0x09;
constexpr BYTE kMsgItemDropped = 0x0C;
