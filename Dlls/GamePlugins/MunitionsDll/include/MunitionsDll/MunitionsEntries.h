// Entries of the weapons plug-in (MunitionsDll and its mode builds).
#pragma once

#include "TerrainDll/MapInfo.h"
#include "platform/types.h"

struct SharedGameContext;
struct SpriteRecord;
struct MobFireRecord;

using MunitionsDllInitializeFn = void (*)(HWND mainWindow, SharedGameContext* context, HINSTANCE hostModule);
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
// "MunitionsDllMobWeaponFire": a monster's shot.
using MunitionsDllMobWeaponFireFn = void (*)(MobFireRecord* request);
// "MunitionsDllGetBombExpireSprite": the first of the 23 records of the bomb
// explosion, at one address for the manager's whole life; the special
// weapons draw them for their sub-explosions.
using MunitionsDllGetBombExpireSpriteFn = SpriteRecord* (*)();
inline constexpr int kBombExpireFrames = 23;

// The MsgUserAction id that the standard match build accepts in place of 4.
constexpr BYTE kMsgMatchUserAction = 0x35;

// The fire payload of MsgUserAction, by byte of the frame.
namespace fire_field {
inline constexpr int kKind = 13;      // 5 shot, 7 bomb, 8 special weapon
inline constexpr int kPartId = 14;    // u16
inline constexpr int kTargetId = 16;  // u32
inline constexpr int kDamage = 20;    // i32
inline constexpr int kSpeedIndex = 25;
inline constexpr int kRange = 26;  // 100 ms units
inline constexpr int kPatternGroup = 27;
// The relayed frame: the header, the payload to [27] and the end byte.
inline constexpr int kFrameLength = 29;
}  // namespace fire_field

constexpr BYTE kFireShot = 5;
constexpr BYTE kFireBomb = 7;
constexpr BYTE kFireSpecial = 8;
