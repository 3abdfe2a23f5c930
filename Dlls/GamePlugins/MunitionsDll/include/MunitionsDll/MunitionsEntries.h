// Entries of the weapons plug-in (MunitionsDll and its mode builds).
#pragma once

#include "TerrainDll/MapInfo.h"
#include "platform/types.h"

struct SharedGameContext;

using MunitionsDllInitializeFn = void (*)(HWND mainWindow, SharedGameContext* context,
                                          HINSTANCE hostModule);
// "MunitionsDllInitializeAfter": second stage; also after each zone reload.
using MunitionsDllInitializeAfterFn = void (*)();
using MunitionsDllSetMapInfoFn = void (*)(MapHeader* header, MapCell* cells, MapCellState* states);
// "MunitionsDllSCProtocol": MsgUserAction frames of shots, bombs and special weapons.
using MunitionsDllSCProtocolFn = void (*)(const BYTE* frame);
// "MunitionsDllDrawWeapon": runs and draws swords, effects and projectiles.
using MunitionsDllDrawWeaponFn = void (*)();
using MunitionsDllDestroyFn = void (*)();

struct ProjectileRecord;
// "MunitionsDllCrashCheckBombToMap": tests the record's cell of the map and
// sets its hit flag when the cell stops it.
using MunitionsDllCrashCheckBombToMapFn = void (*)(ProjectileRecord* record);

struct SpriteRecord;
// "MunitionsDllGetBombExpireSprite": the weapons' 23 bomb-expiry picture
// records, which the special weapons draw for their sub-explosions.
using MunitionsDllGetBombExpireSpriteFn = SpriteRecord* (*)();
inline constexpr int kBombExpireFrames = 23;
